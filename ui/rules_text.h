// The rules and the operating notes shown while "説明表示" is held down.
#pragma once

#include <QString>

namespace ui {

// The lines of the overlay, joined by line feeds. Precondition: none.
QString RulesText();

}  // namespace ui
