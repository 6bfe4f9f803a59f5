// A Prompter that answers questions from a script and writes down every box
// and pointer move, so window tests run without a person or a display.
#pragma once

#include <QDir>
#include <QStringList>
#include <deque>
#include <optional>

#include "ui/prompter.h"

class ScriptedPrompter : public ui::Prompter {
 public:
  std::deque<bool> answers;  // for Ask, in order; an unscripted question fails the test
  QStringList asked, told, errors;
  std::vector<QPoint> pointerMoves;
  // For the file dialogs, in order: a path chosen, or an empty string for
  // Cancel. What each dialog offered is written down.
  std::deque<QString> files;
  QStringList offered;
  // The pair of patterns chosen in each file dialog, in order; none left
  // keeps the one the dialog starts with.
  std::deque<int> filters;
  // For "自動作成", in order: the size, grade and seed asked for, or nothing
  // for Cancel.
  std::deque<std::optional<ui::GenerateRequest>> requests;
  // For the review of a picture's puzzle, in order: take it or not; the
  // rows of each board reviewed are written down.
  std::deque<bool> reviews;
  std::vector<int> reviewedRows;

  bool Ask(QWidget*, const QString& text) override {
    asked << text;
    if (answers.empty()) {
      errors << QStringLiteral("unscripted question: ") + text;
      return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Tell(QWidget*, const QString& text) override { told << text; }
  void ShowError(QWidget*, const QString& text) override { errors << text; }
  void MoveMouse(const QPoint& global) override { pointerMoves.push_back(global); }
  bool AskGenerate(QWidget*, ui::GenerateRequest& request) override {
    if (requests.empty()) {
      errors << QStringLiteral("unscripted generate dialog");
      return false;
    }
    const std::optional<ui::GenerateRequest> asked = requests.front();
    requests.pop_front();
    if (!asked) return false;
    request = *asked;
    return true;
  }
  bool ReviewPicture(QWidget*, const QImage&, const model::Board& board,
                     const scan::PictureReading&) override {
    reviewedRows.push_back(board.Rows);
    if (reviews.empty()) {
      errors << QStringLiteral("unscripted picture review");
      return false;
    }
    const bool take = reviews.front();
    reviews.pop_front();
    return take;
  }
  bool RunFileDialog(QWidget*, ui::FileDialogState& dialog) override {
    offered << dialog.fileName;
    if (files.empty()) {
      errors << QStringLiteral("unscripted file dialog");
      return false;
    }
    const QString chosen = files.front();
    files.pop_front();
    if (chosen.isEmpty()) return false;
    dialog.fileName = QDir::current().absoluteFilePath(chosen);
    if (!filters.empty()) {
      dialog.filterIndex = filters.front();
      filters.pop_front();
    }
    return true;
  }
};
