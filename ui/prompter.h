// Every question and message the window puts to the user, and the one
// thing it does to the desktop (moving the mouse pointer), in one seam:
// the program shows real boxes, tests answer them.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include "ui/generate_dialog.h"

class QFileDialog;
class QWidget;

class QImage;
namespace model {
struct Board;
}
namespace scan {
struct PictureReading;
}

namespace ui {

// What a file dialog offers and what it remembers between uses.
struct FileDialogState {
  bool save = false;    // asks before overwriting
  QStringList filters;  // pairs: description, pattern, description, pattern, ...
  int filterIndex = 0;  // the pair shown first: the one chosen last time
  QString fileName;     // offered at the start; the chosen file's path afterwards
  QString defaultSuffix = QStringLiteral("txt");
  // Where the dialog starts when that folder is still there; empty, or gone:
  // the current folder.
  QString folder;
};

// The first lines of text and a line saying how many more, when it has more
// than maxLines lines (maxLines at least 2); else the text itself.
QString FirstLines(const QString& text, int maxLines);

// The name filters as the file dialog matches them: pairs of description and
// pattern as dialog.filters holds them, made case-blind ("Tesuna*.txt" also
// finds tesuna1.TXT) and with "*.*" finding names without a dot too.
QStringList DialogNameFilters(const FileDialogState& dialog);

// Puts name in the dialog's name field with its first wildcard ("*" of
// "Tesuna*") selected, so that what the user types replaces it and Enter
// alone is not refused. Precondition: box is shown and not native.
void OfferFileName(QFileDialog& box, const QString& name);

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Every box keeps within the screen: a text with more lines than fit shows
  // the first ones and how many more (see FirstLines).
  // A warning box with Yes (the default) and Cancel; true only for Yes.
  virtual bool Ask(QWidget* parent, const QString& text);
  // A plain box with OK.
  virtual void Tell(QWidget* parent, const QString& text);
  // An error box with OK.
  virtual void ShowError(QWidget* parent, const QString& text);
  virtual void MoveMouse(const QPoint& global);
  // Runs the dialog in dialog.folder or the current folder. On OK, dialog.fileName holds the
  // chosen file's absolute path and filterIndex the pair in use; false when
  // the user cancelled, and then nothing changes.
  virtual bool RunFileDialog(QWidget* parent, FileDialogState& dialog);
  // The size and grade of "自動作成" (see RunGenerateDialog); false on Cancel.
  virtual bool AskGenerate(QWidget* parent, GenerateRequest& request);
  // The review of a puzzle read from a picture (see RunPictureReview);
  // true when the user takes it.
  virtual bool ReviewPicture(QWidget* parent, const QImage& picture, const model::Board& board,
                             const scan::PictureReading& reading);
};

}  // namespace ui
