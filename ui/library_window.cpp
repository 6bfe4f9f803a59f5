// The library window: the list is made on the spot from the folder's quick
// listing, and a worker thread paints the pictures and grades what the
// cache does not know, posting each to the window as it comes.
#include "ui/library_window.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "game/file_commands.h"
#include "logic/logic_solver.h"
#include "ui/error_text.h"
#include "ui/solve_report_ja.h"
#include "ui/time_text.h"

namespace ui {

namespace {

// The settings keep the folders the player added; Folders() puts the collection in front at each
// call, so it need not be stored.
const char kFoldersKey[] = "LibraryFolders";
const char kShownKey[] = "LibraryShown";  // the folder on view when it was last closed
constexpr int kPicture = 64;              // the picture's longer side, in pixels
// Under this role data() gives raw numbers or names instead of the shown text, so that 9×9 sorts
// before 12×12 and a time sorts by its seconds.
constexpr int kSortRole = Qt::UserRole;
constexpr int kColumnCount = 6;
// The order here is the order of the columns on view; kHeads follows it and kColumnCount counts
// it, so a new column changes all three.
enum Column { kColPicture, kColName, kColSize, kColGrade, kColBest, kColState };

// 1 to 4: the smallest size of "新規" that holds the board; 5 beyond them.
int SizeClass(int rows, int cols) {
  // Takes the first size whose rows and columns both hold the board, so the table has to run from
  // small to large. By the labels of ComboSize a 13×13 board misses 12×12, fits 16×16 and gets 2.
  // A board is not turned to make it fit.
  for (int i = 0; i < game::kBoardSizeCount; ++i) {
    if (rows <= game::BoardSizes[i].Rows && cols <= game::BoardSizes[i].Cols) return i + 1;
  }
  return 5;
}

const char* StateText(game::PuzzleState state) {
  switch (state) {
    case game::PuzzleState::InProgress:
      return "途中";
    case game::PuzzleState::Solved:
      return "解いた";
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumeration.
    case game::PuzzleState::NotBegun:
      break;
  }
  return "未着手";
}

// One pixel a cell, then scaled without smoothing, so that each cell stays
// a crisp square at any size of board; in the screen's own pixels, so that
// a fine screen shows a large board's cells too.
QImage Picture(const game::LibraryEntry& e, qreal scale) {
  QImage cells(e.Cols, e.Rows, QImage::Format_RGB32);
  for (int row = 0; row < e.Rows; ++row) {
    for (int col = 0; col < e.Cols; ++col) {
      // Kinds is row by row, Cols to a row: with 10 columns, row 2 and column 3 is element 23.
      const bool white = e.Kinds[static_cast<size_t>(row * e.Cols + col)] == model::ckWhite;
      cells.setPixel(col, row, white ? 0xFFFFFFFFu : 0xFF303030u);
    }
  }
  // With a scale of 2 the side is 128 pixels: a board of 12 rows and 16 columns becomes 128×96,
  // and the ratio set below makes the view lay it out as 64×48.
  const int side = static_cast<int>(kPicture * scale);
  QImage picture = cells.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
  picture.setDevicePixelRatio(scale);
  return picture;
}

}  // namespace

QString CollectionFolder() {
  // A program in /usr/bin looks in /usr/share/tesuna/puzzles. The path is returned absolute and
  // without its "..", in the form AddFolder stores, because Folders() and ShowFolder compare
  // folders as plain strings.
  const QDir dir(QCoreApplication::applicationDirPath() +
                 QStringLiteral("/../share/tesuna/puzzles"));
  return dir.exists() ? QDir::cleanPath(dir.absolutePath()) : QString();
}

// The table behind the list, one row to an entry in the order of the listing. The worker names an
// entry by that row, so sorting and filtering are left to LibraryFilter and the rows here keep
// their places until the next Reset. Its methods belong to the window's thread.
class LibraryModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Both vectors change between the begin and the end of the reset, so that no view asks for a row
  // that one has and the other lacks. The empty images leave the picture cells blank until the
  // worker's arrive.
  void Reset(game::LibraryListing listing) {
    beginResetModel();
    listing_ = std::move(listing);
    pictures_.assign(listing_.Entries.size(), QImage());
    endResetModel();
  }
  const game::LibraryListing& listing() const { return listing_; }
  // Precondition: i is a row of the present listing. It is not checked here; StartWorker's
  // generation test keeps out the rows of an older one.
  void SetPicture(size_t i, QImage picture) {
    pictures_[i] = std::move(picture);
    Changed(i, kColPicture);
  }
  // The change reaches the filter as well, which by Qt's default sorts and filters again: with a
  // grade chosen, a row may appear as its grade comes in.
  void SetGrade(size_t i, int grade) {
    listing_.Entries[i].Grade = grade;
    Changed(i, kColGrade);
  }

  int rowCount(const QModelIndex& parent) const override {
    // A table has no rows below a cell, so a valid parent gets 0, as Qt's model rules ask.
    return parent.isValid() ? 0 : static_cast<int>(listing_.Entries.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kColumnCount;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    static const char* const kHeads[kColumnCount] = {"盤",     "名前",     "サイズ",
                                                     "難易度", "最高記録", "状態"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromUtf8(kHeads[section]);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const game::LibraryEntry& e = listing_.Entries[static_cast<size_t>(index.row())];
    // A best time of kNoBestTime or more stands for none: the cell is blank, but the number still
    // serves as the sort key, so in ascending order such puzzles come after those with a time.
    const bool solvedTime = e.BestSeconds < model::kNoBestTime;
    switch (index.column()) {
      case kColPicture:
        if (role == Qt::DecorationRole) return pictures_[static_cast<size_t>(index.row())];
        if (role == Qt::SizeHintRole) return QSize(kPicture + 8, kPicture + 8);
        break;
      case kColName:
        if (role == Qt::DisplayRole || role == kSortRole) return QString::fromStdString(e.Name);
        if (role == Qt::ToolTipRole) return QString::fromStdString(e.Path);
        break;
      case kColSize:
        if (role == Qt::DisplayRole && !e.Error)
          return QStringLiteral("%1×%2").arg(e.Rows).arg(e.Cols);
        // Rows first, then columns: 10×30 gives 10030 and comes before 12×12 with 12012. This
        // holds while a board has fewer than 1000 columns.
        if (role == kSortRole) return e.Rows * 1000 + e.Cols;
        break;
      case kColGrade:
        if (role == Qt::DisplayRole && !e.Error) {
          // A negative grade is one not yet known, 0 a puzzle graded without a result to name, and
          // from 1 up it has a name. Sorting takes the number as it is, so the unknown ones come
          // first in ascending order.
          if (e.Grade < 0) return QStringLiteral("…");
          return e.Grade == 0 ? QStringLiteral("難易度なし")
                              : QString::fromUtf8(GradeNameJa(e.Grade));
        }
        if (role == kSortRole) return e.Grade;
        break;
      case kColBest:
        if (role == Qt::DisplayRole && solvedTime) {
          return QString::fromStdString(TimeText(e.BestSeconds)).trimmed();
        }
        if (role == kSortRole) return e.BestSeconds;
        break;
      case kColState:
        if (role == Qt::DisplayRole) {
          if (e.Error) {
            // An error that belongs to no line of the file has a line of 0 or less, and then no
            // number is shown.
            return e.Error->line() > 0 ? QStringLiteral("読めません（%1行目）").arg(e.Error->line())
                                       : QStringLiteral("読めません");
          }
          return QString::fromUtf8(StateText(e.State));
        }
        if (role == Qt::ToolTipRole && e.Error) return ErrorText(*e.Error);
        // The states run from 0 to 2, as LibraryFilter's choices of 1 to 3 show, so 3 puts
        // unreadable files after the solved ones.
        if (role == kSortRole) return e.Error ? 3 : static_cast<int>(e.State);
        break;
      default:
        break;
    }
    return {};
  }

 private:
  // Without a list of roles the signal means that every role of the cell may have changed, the
  // sort key included.
  void Changed(size_t i, int column) {
    const QModelIndex at = index(static_cast<int>(i), column);
    emit dataChanged(at, at);
  }

  game::LibraryListing listing_;
  // One to each entry, at the same index; a null image until the worker's comes.
  std::vector<QImage> pictures_;
};

void LibraryFilter::SetFilters(int size, int grade, int state) {
  size_ = size;
  grade_ = grade;
  state_ = state;
  // The filter keeps its earlier answers until told otherwise; this makes it ask filterAcceptsRow
  // again for the new choices.
  invalidateFilter();
}

// The row counts in the source model, not in the list as sorted. The cast below relies on the
// constructor having set a LibraryModel as the source.
bool LibraryFilter::filterAcceptsRow(int row, const QModelIndex&) const {
  const auto* model = static_cast<const LibraryModel*>(sourceModel());
  const game::LibraryEntry& e = model->listing().Entries[static_cast<size_t>(row)];
  // A file that does not read has no size, grade or state to choose it by.
  if (e.Error) return size_ == 0 && grade_ == 0 && state_ == 0;
  if (size_ != 0 && SizeClass(e.Rows, e.Cols) != size_) return false;
  // A puzzle still without a grade holds a negative number and matches no choice, so it stays
  // hidden under a grade filter until SetGrade brings a match.
  if (grade_ != 0 && e.Grade != grade_) return false;
  // The states start at 0 but the choice 0 means any, hence the shift: not begun is 0 and answers
  // to choice 1.
  return state_ == 0 || static_cast<int>(e.State) + 1 == state_;
}

// Builds the widgets and loads the grades, but lists no folder: that waits for showEvent or for a
// call of AddFolder or ShowFolder. The widgets get this window as their parent, which deletes
// them.
LibraryWindow::LibraryWindow(QWidget* parent, std::string cacheFile, std::string journalFolder)
    : QDialog(parent), journalFolder_(std::move(journalFolder)), cache_(std::move(cacheFile)) {
  setObjectName(QStringLiteral("LibraryWindow"));
  setWindowTitle(QStringLiteral("ライブラリ"));
  // Read here while no worker exists, since a running worker has the cache to itself.
  cache_.Load();

  // The order of the items carries meaning: FiltersChanged hands the index of the chosen one to
  // SetFilters as it is, so item 0 must be the one that lets everything through.
  auto combo = [this](const char* name, const char* tip, std::initializer_list<const char*> items) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(QString::fromUtf8(tip));
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    return box;
  };
  auto button = [this](const char* name, const char* text, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(tip));
    // Enter belongs to the list: a default button would open a second time.
    b->setAutoDefault(false);
    return b;
  };

  ComboFolder = new QComboBox(this);
  ComboFolder->setObjectName(QStringLiteral("ComboFolder"));
  ComboFolder->setToolTip(QStringLiteral("一覧にするフォルダ"));
  // A folder's full path can be long; sized by its contents, the box would force the window wide.
  ComboFolder->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboFolder->setMinimumContentsLength(16);
  ButtonAddFolder = button("ButtonAddFolder", "フォルダを追加…",
                           "問題のフォルダを一覧に加えます（Ctrl+Shift+O）");
  ButtonRemoveFolder = button("ButtonRemoveFolder", "外す",
                              "このフォルダを一覧から外します（ファイルは消えません）");
  ComboSize = combo("ComboSize", "サイズで絞り込みます",
                    {"すべてのサイズ", "小　（12×12）", "中　（16×16）", "大　（22×32）",
                     "特大（32×42）", "それより大きい"});
  ComboGrade =
      combo("ComboGrade", "難易度で絞り込みます",
            {"すべての難易度", "やさしい", "ふつう", "むずかしい", "とてもむずかしい", "超難問"});
  ComboState =
      combo("ComboState", "状態で絞り込みます", {"すべての状態", "未着手", "途中", "解いた"});

  model_ = new LibraryModel(this);
  filter_ = new LibraryFilter(this);
  filter_->setSourceModel(model_);
  filter_->setSortRole(kSortRole);
  // Names as a reader sorts them: "bad" beside "Bad", not after every capital.
  filter_->setSortCaseSensitivity(Qt::CaseInsensitive);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("TableLibrary"));
  table_->setModel(filter_);
  table_->setSortingEnabled(true);
  // Sets the order at the start: turning sorting on has already sorted by whatever column the
  // header held.
  table_->sortByColumn(kColName, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setIconSize(QSize(kPicture, kPicture));
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->verticalHeader()->hide();
  // The rows are all of one height from the start, so a picture that comes late moves nothing.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(kPicture + 8);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(kColPicture, kPicture + 12);
  table_->setColumnWidth(kColName, 130);
  table_->setColumnWidth(kColSize, 80);
  table_->setColumnWidth(kColGrade, 130);
  table_->setColumnWidth(kColBest, 100);
  table_->setToolTip(
      QStringLiteral("Enter かダブルクリックで開きます。見出しをクリックすると並べ替えます"));

  ButtonOpen = button("ButtonOpen", "開く", "選んだ問題をパズル実行で開きます（Enter）");
  ButtonClose = button("ButtonClose", "閉じる", "ライブラリを閉じます（Esc）");
  LabelStatus = new QLabel(this);
  LabelStatus->setObjectName(QStringLiteral("LabelStatus"));

  auto* folders = new QHBoxLayout;
  folders->addWidget(ComboFolder, 1);
  folders->addWidget(ButtonAddFolder);
  folders->addWidget(ButtonRemoveFolder);
  auto* filters = new QHBoxLayout;
  filters->addWidget(ComboSize);
  filters->addWidget(ComboGrade);
  filters->addWidget(ComboState);
  filters->addStretch();
  auto* foot = new QHBoxLayout;
  foot->addWidget(LabelStatus, 1);
  foot->addWidget(ButtonOpen);
  foot->addWidget(ButtonClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(folders);
  layout->addLayout(filters);
  layout->addWidget(table_, 1);
  layout->addLayout(foot);
  resize(760, 560);

  connect(table_, &QTableView::activated, this, [this] { OpenCurrent(); });
  connect(ButtonOpen, &QPushButton::clicked, this, [this] { OpenCurrent(); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonAddFolder, &QPushButton::clicked, this, [this] {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("フォルダを追加"));
    if (!folder.isEmpty()) AddFolder(folder);
  });
  connect(ButtonRemoveFolder, &QPushButton::clicked, this, [this] { RemoveFolder(); });
  auto* addKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this);
  // Goes through the button, so that the key and the mouse take the same path.
  connect(addKey, &QShortcut::activated, ButtonAddFolder, &QPushButton::click);
  for (QComboBox* box : {ComboSize, ComboGrade, ComboState}) {
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { FiltersChanged(); });
  }
  // Unlike currentIndexChanged, activated comes from the player's choice alone. ShowFolder refills
  // this box and sets its index, and would otherwise call itself again.
  connect(ComboFolder, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { ShowFolder(ComboFolder->itemData(i).toString()); });
}

LibraryWindow::~LibraryWindow() {
  // The thread uses this window, its cache and its flags, so it must end before they do; a
  // std::thread destroyed while joinable would also end the program.
  StopWorker();
}

QStringList LibraryWindow::Folders() const {
  QStringList folders;
  const QString collection = CollectionFolder();
  if (!collection.isEmpty()) folders << collection;
  for (const QString& f : QSettings().value(QString::fromLatin1(kFoldersKey)).toStringList()) {
    // A folder saved twice, or one that is also the collection, is listed once.
    if (!folders.contains(f)) folders << f;
  }
  return folders;
}

void LibraryWindow::AddFolder(const QString& folder) {
  // Absolute and cleaned, so that "puzzles" and "puzzles/." become one string and the test for a
  // duplicate finds it. A folder already kept is not added again but is still shown.
  const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  QStringList kept = QSettings().value(QString::fromLatin1(kFoldersKey)).toStringList();
  if (!kept.contains(path)) kept << path;
  QSettings().setValue(QString::fromLatin1(kFoldersKey), kept);
  ShowFolder(path);
}

void LibraryWindow::RemoveFolder() {
  const QString current = ComboFolder->currentData().toString();
  QStringList kept = QSettings().value(QString::fromLatin1(kFoldersKey)).toStringList();
  kept.removeAll(current);
  QSettings().setValue(QString::fromLatin1(kFoldersKey), kept);
  const QStringList folders = Folders();
  // The folder on view is gone from the list, so the first one left takes its place; with none
  // left, the empty name clears the list.
  ShowFolder(folders.isEmpty() ? QString() : folders.first());
}

void LibraryWindow::ShowFolder(const QString& folder) {
  // Must come first: the scan below uses the cache, which a running worker has to itself, and
  // StartWorker may not assign over a thread that has not been joined.
  StopWorker();
  const QString collection = CollectionFolder();
  ComboFolder->clear();
  for (const QString& f : Folders()) {
    ComboFolder->addItem(f == collection ? QStringLiteral("コレクション") : f, f);
  }
  // A folder that is not found gives -1, and the first item is chosen instead.
  ComboFolder->setCurrentIndex(std::max(0, ComboFolder->findData(folder)));
  ButtonRemoveFolder->setEnabled(!folder.isEmpty() && folder != collection);
  QSettings().setValue(QString::fromLatin1(kShownKey), folder);
  // The old worker has ended, but pictures and grades it posted may still wait in the event queue.
  // They carry the old number, say 4 against 5 now, and are dropped instead of landing on rows of
  // the new listing.
  ++generation_;
  // Nobody may write beside an installed collection: it is played from copies.
  playFolder_ = !folder.isEmpty() && folder == collection
                    ? QString::fromStdString(game::CollectionPlayFolder())
                    : QString();
  model_->Reset(folder.isEmpty() ? game::LibraryListing{}
                                 : game::ScanLibraryFolder(folder.toStdString(),
                                                           game::JournaledFile(journalFolder_),
                                                           &cache_, playFolder_.toStdString()));
  if (filter_->rowCount() > 0) table_->selectRow(0);
  UpdateStatus();
  StartWorker();
}

const std::vector<game::LibraryEntry>& LibraryWindow::entries() const {
  return model_->listing().Entries;
}

void LibraryWindow::StartWorker() {
  // No thread for an empty list; StopWorker has left workerDone_ true, so Working() stays false.
  if (entries().empty()) return;
  // Cleared after the old worker was joined in ShowFolder; any earlier, that worker would miss its
  // order to stop.
  cancel_ = false;
  workerDone_ = false;
  // The worker has its own copy: the window's may be listed anew meanwhile.
  std::vector<game::LibraryEntry> entries = model_->listing().Entries;
  const uint64_t generation = generation_;
  // Read here because widgets belong to the window's thread; the worker gets the plain number.
  const qreal scale = devicePixelRatioF();
  worker_ = std::thread([this, entries = std::move(entries), generation, scale] {
    // Every picture is posted before the first grade is worked out, so the slow grading does not
    // hold the pictures up.
    for (size_t i = 0; i < entries.size() && !cancel_; ++i) {
      if (entries[i].Error) continue;
      QImage picture = Picture(entries[i], scale);
      // The model and the labels may be touched on the window's thread alone, so results go there
      // as queued calls. With this as their context, Qt drops those still waiting when the window
      // is destroyed.
      QMetaObject::invokeMethod(
          this,
          [this, i, generation, picture = std::move(picture)]() mutable {
            if (generation == generation_) model_->SetPicture(i, std::move(picture));
          },
          Qt::QueuedConnection);
    }
    // Closing the window or listing another folder stops a grading under
    // way too: a large puzzle's trials take longer than a window may wait.
    logic::LogicSolver logic;
    logic.SetCancel(&cancel_);
    game::GradeEntries(
        entries, cache_, [&logic](const model::Board& b) { return logic.Solve(b, false).Grade; },
        [this, generation](size_t i, int grade) {
          QMetaObject::invokeMethod(
              this,
              [this, i, grade, generation] {
                if (generation != generation_) return;
                model_->SetGrade(i, grade);
                UpdateStatus();
              },
              Qt::QueuedConnection);
        },
        &cancel_);
    // Reached after a cancel too. It comes before workerDone_, so whoever sees the flag set finds
    // the saving over.
    cache_.Save();
    // Set before the last update is posted, so that UpdateStatus finds it true and takes the
    // progress text away.
    workerDone_ = true;
    QMetaObject::invokeMethod(
        this, [this] { UpdateStatus(); }, Qt::QueuedConnection);
  });
}

void LibraryWindow::StopWorker() {
  // The order to stop goes first, or the join would last until the whole folder was graded.
  // Without a thread this does no harm.
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  workerDone_ = true;
}

void LibraryWindow::WaitForWorker() {
  if (worker_.joinable()) worker_.join();
  // The thread has ended but its results are still queued calls; this runs them, so that entries()
  // holds the grades on return.
  QCoreApplication::processEvents();
}

void LibraryWindow::OpenCurrent() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return;
  // The table's row is a place in the sorted and filtered list; without the mapping another puzzle
  // would open.
  const size_t row = static_cast<size_t>(filter_->mapToSource(current).row());
  const game::LibraryEntry& e = entries()[row];
  if (e.Error) return;
  emit OpenRequested(QString::fromStdString(e.Path), playFolder_);
}

void LibraryWindow::FiltersChanged() {
  filter_->SetFilters(ComboSize->currentIndex(), ComboGrade->currentIndex(),
                      ComboState->currentIndex());
  UpdateStatus();
}

void LibraryWindow::UpdateStatus() {
  int graded = 0, readable = 0;
  for (const game::LibraryEntry& e : entries()) {
    if (e.Error) continue;
    ++readable;
    if (e.Grade >= 0) ++graded;
  }
  QString text =
      QStringLiteral("%1 問を表示（全 %2 問）").arg(filter_->rowCount()).arg(entries().size());
  const game::LibraryListing& listing = model_->listing();
  if (listing.Error) text += QStringLiteral("　") + ErrorText(*listing.Error);
  // A worker told to stop leaves puzzles ungraded; once it is done the progress is no longer
  // shown. Unreadable files are not waited for: of 40 files with 2 unreadable and 10 graded, the
  // text says 10 / 38.
  if (graded < readable && !workerDone_) {
    text += QStringLiteral("　難易度を調べています（%1 / %2）").arg(graded).arg(readable);
  }
  LabelStatus->setText(text);
}

void LibraryWindow::showEvent(QShowEvent* e) {
  if (!placed_) {
    // On a low screen (900 x 501) the list shrinks, so that the buttons at
    // its foot stay on the screen, frame and title bar included.
    placed_ = true;
    // Leaves room for the frame: 900×501 gives 860×441, so the window's 760×560 becomes 760×441.
    const QRect room = screen()->availableGeometry().adjusted(0, 0, -40, -60);
    resize(std::min(width(), room.width()), std::min(height(), room.height()));
    if (parentWidget()) {
      // Centred on the parent, but never beyond the left or top edge of the screen, where the
      // title bar would be out of reach.
      move(std::max(room.left(), parentWidget()->geometry().center().x() - width() / 2),
           std::max(room.top(), parentWidget()->geometry().center().y() - height() / 2));
    }
  }
  QDialog::showEvent(e);
  // The states and best times of now: a game may have been played since.
  // The folder is the one last looked at, in this run or the last.
  const QString current = ComboFolder->count() > 0
                              ? ComboFolder->currentData().toString()
                              : QSettings().value(QString::fromLatin1(kShownKey)).toString();
  const QStringList folders = Folders();
  // The remembered folder may have left the list since; then the first one is shown, or an empty
  // list when there is none.
  ShowFolder(folders.contains(current) ? current
                                       : (folders.isEmpty() ? QString() : folders.first()));
}

void LibraryWindow::hideEvent(QHideEvent* e) {
  // Told to stop, not waited for: a grade under way on a large board may
  // take seconds, and closing must not. The next listing, or the end of
  // the window, waits for it.
  cancel_ = true;
  QDialog::hideEvent(e);
}

}  // namespace ui
