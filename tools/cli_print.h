// tesuna-cli's print command: puzzle files drawn as a puzzle book's pages.
#pragma once

// `print [--pdf OUT | --svg OUT] [--per-page N] [--with-solutions] FILE...`:
// writes the puzzles, N to an A4 page, as a PDF file (standard output
// without --pdf or --svg, or for OUT -) or as SVG files, one a page; with
// the solutions after them. Each file is replaced whole or left as it was.
// Starts Qt off-screen for the drawing. Exit 0, 1 when a file does not
// load, an output is one of the inputs or cannot be written.
// Bad arguments return usage()'s status. Precondition: argv[1] is "print".
int PrintCommand(int argc, char** argv, int (*usage)());
