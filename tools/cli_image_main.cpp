// tesuna-cli-image: tesuna-cli's from-image command in a program of its
// own, so that only reading a picture loads OpenCV. tesuna-cli hands its
// arguments on unchanged: tesuna-cli-image from-image IMAGE OUT.
#include <cstring>

#include "tools/cli_image.h"
#include "tools/cli_usage.h"

int main(int argc, char** argv) {
  if (argc != 4 || std::strcmp(argv[1], "from-image") != 0) return Usage();
  return WriteFromImage(argv[2], argv[3]);
}
