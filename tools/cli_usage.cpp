// The usage text of tesuna-cli, shared with its print helper, which
// answers a usage error of print as tesuna-cli would.
#include "tools/cli_usage.h"

#include <cstdio>

// Holds the one help text that tesuna-cli and its helpers share, and the way out on a usage error.
// Help in tesuna-cli sends the text to standard output as the result asked for, while Usage sends
// it to standard error and returns kUsageExit. The text repeats by hand what the code decides
// elsewhere, such as exit statuses 3 and 4 of logic and hint or the default of --jobs, so a change
// there needs one here. A const at namespace scope is local to its file by default; the extern
// declaration in cli_usage.h gives this one external linkage, so that Help can use it.
const char kUsage[] =
    "usage: tesuna-cli info FILE\n"
    "       tesuna-cli replay FILE\n"
    "       tesuna-cli write [--with-progress | --pzprv3] FILE\n"
    "       tesuna-cli solve [--limit N] [--jobs N] [--write OUT] FILE\n"
    "       tesuna-cli solve [--limit N] [--jobs N] FILE FILE...\n"
    "       tesuna-cli url FILE\n"
    "       tesuna-cli from-url URL OUT\n"
    "       tesuna-cli from-image IMAGE OUT\n"
    "       tesuna-cli logic FILE\n"
    "       tesuna-cli hint FILE\n"
    "       tesuna-cli check [--sizes RxC,RxC... | --any-size] FILE\n"
    "       tesuna-cli repair [--symmetric] FILE OUT\n"
    "       tesuna-cli print [--pdf OUT | --svg OUT] [--per-page N] [--paper A4|A3]\n"
    "                        [--landscape] [--with-solutions] FILE...\n"
    "       tesuna-cli generate ROWS COLS [--grade G] [--seed S] [--count K]\n"
    "                           [--jobs N] OUTDIR\n"
    "       tesuna-cli stats [--csv] [--history FILE] [--today YYYY-MM-DD]\n"
    "       tesuna-cli --help | --version\n"
    "FILE is a puzzle text, - for standard input, or --builtin.\n"
    "FILE may also be a puzz.link (pzprv3) file; write --pzprv3 writes one, with\n"
    "the digits of a position as its answers.\n"
    "from-url writes to the file OUT, or to standard output for -; it reads the\n"
    "player's, the editor's (kakuro_edit) and kakuro_play links, and a link\n"
    "holding a whole pzprv3 file, whose answers it writes as a position.\n"
    "from-image reads a PNG or JPEG picture to the file OUT or to standard output\n"
    "for -, and names doubtful sums in notes; it runs tesuna-cli-image, found\n"
    "as tesuna-cli-print is.\n"
    "solve exits 0 for one solution, 1 for none, 3 for several, 5 when N search\n"
    "nodes ran out, 4 when a file does not load; with several files, the worst\n"
    "of them in the order 4, 1, 3, 5, 0.\n"
    "logic and hint exit 0, 3 when stuck, 4 when the file does not load.\n"
    "check lists the house rules FILE breaks and, for a unique puzzle, where\n"
    "the logic solver stalls; sizes taken by default: 12x12,16x16,22x32,32x42.\n"
    "It exits 0 when every rule holds, 1 when one does not, 4 when FILE does\n"
    "not load. repair writes to OUT (- for standard output) the first repair\n"
    "that gives FILE one solution and prints its changes; it exits 0, 1 when\n"
    "none was found, 4 when FILE does not load or OUT is not written.\n"
    "print draws N puzzles (1, 2, 4 or 6, default 1) to an A4 or A3 page, as PDF\n"
    "on standard output, into the PDF file OUT, or into one SVG file a page (OUT,\n"
    "then OUT with -2, -3... before its extension); the solutions follow on\n"
    "pages of their own. OUT - is standard output (one page only for SVG).\n"
    "No sum prints below 6 pt: fewer puzzles go to a page, or the page is\n"
    "turned, and a note says so.\n"
    "print runs tesuna-cli-print, found beside tesuna-cli or in ../lib/tesuna;\n"
    "it alone loads Qt, so the other commands start in a millisecond or two.\n"
    "generate writes OUTDIR/TesunaROWSxCOLSsSnN.txt for N = 1..K; exit 1 when one fails.\n"
    "stats prints per grade the games, best and median times and the games of the\n"
    "last 7 and 30 days up to today (UTC), then the games of each week, from the\n"
    "history of finished games ($XDG_DATA_HOME/tesuna/history.txt); --csv prints\n"
    "its lines as CSV instead. Exit 1 when the history cannot be read.\n"
    "--jobs N works on N threads (default: every core); the output is the same.\n"
    "--NAME=VALUE is read as --NAME VALUE. --help (also after a command) prints\n"
    "this text, --version the version. Usage errors exit 2.\n";

// A usage error: the text goes to standard error, beside the error output.
int Usage() {
  // fputs writes the text as it stands, so a percent sign in it would need no escaping, and adds
  // no line break, so the text ends with its own. The result is not checked: the status is
  // kUsageExit even when the write fails, whereas Help reports a failed write.
  std::fputs(kUsage, stderr);
  // Callers return this as the exit status of the program. For check, repair and generate, main
  // takes a returned kUsageExit as the request to print the text, so the value must stay apart
  // from their other statuses; 2 is also unused by solve, logic and hint, which exit with 0, 1, 3,
  // 4 or 5.
  return kUsageExit;
}
