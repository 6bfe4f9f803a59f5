// The rules and the operating notes shown while "説明表示" is held down.
#pragma once

#include <QString>

namespace ui {

QString RulesText();

}  // namespace ui
