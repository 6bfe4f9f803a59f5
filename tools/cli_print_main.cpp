// tesuna-cli-print: tesuna-cli's print command in a program of its own, so
// that only printing loads Qt. tesuna-cli hands its arguments on unchanged.
#include "tools/cli_print.h"
#include "tools/cli_usage.h"

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  return PrintCommand(argc, argv, Usage);
}
