// The Japanese wording of the error boxes.
#pragma once

#include <QString>
#include <exception>

namespace ui {

// The box's text: the file and the line when known, then what went wrong.
// A failure that is not the program's own (such as no memory) gets a
// general sentence. Pre: none.
QString ErrorText(const std::exception& e);

// The system's reason for an errno value: a Japanese phrase for the common
// ones, the system's own text for the rest. Pre: none.
QString SystemReasonText(int err);

}  // namespace ui
