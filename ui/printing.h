// Ctrl+P in the window: the print dialog, then the board as a puzzle book
// prints it, with the same painter as tesuna-cli print.
#pragma once

namespace ui {

class TFormMain;

// Gives form the shortcut: the print dialog for the board on show, one
// puzzle to a page without its solution. Precondition: none.
void AddPrintShortcut(TFormMain& form);

}  // namespace ui
