// "ライブラリ": the puzzles of the bundled collection and of the folders the
// player adds, each with a small picture, its size, grade, best time and
// state, sorted and filtered at will; one chosen opens as "開く" opens it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "files/grade_cache.h"
#include "game/library.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace ui {

// The collection installed with the program: share/tesuna/puzzles beside
// its bin/ (a build tree has a link there too); empty when there is none.
// Precondition: a QCoreApplication exists.
QString CollectionFolder();

class LibraryModel;

// What the list shows, by the choices of the three filters.
class LibraryFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  // 0: any; else the size (1 to 4 the sizes of "新規", 5 larger), the
  // grade (1 to 5) or the state (1 not begun, 2 in progress, 3 solved).
  void SetFilters(int size, int grade, int state);

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

 private:
  int size_ = 0, grade_ = 0, state_ = 0;
};

class LibraryWindow : public QDialog {
  Q_OBJECT
 public:
  // cacheFile: the grade cache (empty keeps grades for this run only);
  // journalFolder: where the game in play is kept, for the state.
  LibraryWindow(QWidget* parent, std::string cacheFile, std::string journalFolder);
  ~LibraryWindow() override;

  // The collection first, then the folders added, as the settings keep them.
  QStringList Folders() const;
  // Adds folder to the list kept in the settings and shows it.
  // Precondition: none.
  void AddFolder(const QString& folder);
  // Lists folder (one of Folders()) anew: the list at once, then the
  // pictures and the grades from the worker.
  void ShowFolder(const QString& folder);
  const std::vector<game::LibraryEntry>& entries() const;
  // Pictures and grades still to come; closing the window stops them.
  bool Working() const { return worker_.joinable() && !workerDone_; }
  // Waits for the worker (tests and benchmarks): every picture and grade is then in.
  void WaitForWorker();
  QTableView* table() const { return table_; }
  LibraryFilter* filter() const { return filter_; }
  QComboBox *ComboFolder, *ComboSize, *ComboGrade, *ComboState;
  QPushButton *ButtonOpen, *ButtonAddFolder, *ButtonRemoveFolder, *ButtonClose;
  QLabel* LabelStatus;

 signals:
  // The puzzle chosen, to be opened as "開く" opens a file: path itself, or
  // with a playFolder its copy there (game::PlayCopy).
  void OpenRequested(const QString& path, const QString& playFolder);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void OpenCurrent();
  void RemoveFolder();
  void FiltersChanged();
  void UpdateStatus();
  // Stops the worker and waits for it: at most one grade to finish.
  void StopWorker();
  void StartWorker();

  LibraryModel* model_;
  LibraryFilter* filter_;
  QTableView* table_;
  std::string journalFolder_;
  QString playFolder_;       // of the folder on view: the collection's, else none
  files::GradeCache cache_;  // the worker's alone while it runs
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> workerDone_{true};
  uint64_t generation_ = 0;  // a result of an older listing is dropped
  bool placed_ = false;      // sized for the screen at the first show
};

}  // namespace ui
