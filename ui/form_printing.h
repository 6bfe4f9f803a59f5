// Ctrl+P in the window: the print dialog, then the board as a puzzle book
// prints it, with the same painter as tesuna-cli print.
#pragma once

#include <QString>
#include <string>
class QPrinter;

namespace ui {

class TFormMain;

// Gives form the shortcut: the print dialog for the board on show, one
// puzzle to a page without its solution. Precondition: none.
void AddPrintShortcut(TFormMain& form);

// The PDF file the print dialog offers: the puzzle's name, or "Tesuna" for
// a board not yet named, in the current folder (the puzzle's, since every
// file dialog moves there). Precondition: none.
QString PrintFileName(const std::string& puzzleName);

// Prints the board on show onto printer as the dialog left it: to a PDF
// file, when it names one, replaced whole or not at all. Precondition:
// none; a failure raises InOutError.
void PrintBoardOn(TFormMain& form, QPrinter& printer);

}  // namespace ui
