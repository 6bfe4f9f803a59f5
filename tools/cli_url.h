// tesuna-cli's url and from-url commands: a problem to and from a puzz.link
// address.
#pragma once

#include <string>

// Prints the address of file's problem (file as LoadPuzzleSource takes it);
// sums the address cannot hold are named in a note on stderr. Returns the
// exit status: 0, or 1 with the error printed. Precondition: none.
int PrintPuzzLinkUrl(const std::string& file);

// Writes the problem of url in the puzzle format to out, or to stdout for
// "-". Returns 0, or 1 with the error printed. Precondition: none.
int WriteFromPuzzLinkUrl(const std::string& url, const std::string& out);
