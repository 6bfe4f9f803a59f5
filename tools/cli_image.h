// tesuna-cli's from-image command: a puzzle read from a picture.
#pragma once

#include <string>

// Reads the picture file image (PNG or JPEG) and writes the problem in the
// puzzle format to out, or to stdout for "-"; the doubtful sums go to
// stderr as notes. Returns 0, or 1 with the error printed and nothing
// written. Precondition: none.
int WriteFromImage(const std::string& image, const std::string& out);
