// Writes the picture reader's test set: published puzzles drawn in the
// window's style (tesuna-render), the book style (tesuna-cli print through
// pdftoppm) and the web players' style (drawn here), each harmed as a scan
// or a photo harms it. The same arguments give the same files:
//   scan_testset RENDER CLI PUZZLES_DIR OUTDIR [COUNT [FIRST_SEED]]
// A FIRST_SEED other than 0 draws other puzzles, sizes and harm, to show
// that what the reader learnt from one set holds on another.
// OUTDIR/manifest.txt then holds a line per picture: file, style, dpi (or
// cell pixels), the puzzle it shows.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "bench/scan_pictures.h"
#include "files/position.h"
#include "files/puzzle_reader.h"
#include "files/text_file.h"
#include "model/errors.h"

namespace fs = std::filesystem;
using namespace pictures;

namespace {

// Liberation Sans (Arial's shapes) is none of the fonts the digit
// classifier learns from, so the web players' figure says how the reader
// fares on a font it has never seen.
const char kTriangleFonts[2][64] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};

// The seed's harm: turned 0 to 5 degrees, up to 5 % slant, some blur and
// noise, and every other picture a JPEG of middling quality.
Harm HarmOf(uint64_t seed) {
  cv::RNG rng(seed * 7919 + 17);
  Harm harm;
  harm.Degrees = rng.uniform(0.0, 5.0) * (rng.uniform(0, 2) == 0 ? 1 : -1);
  harm.Slant = rng.uniform(0.0, 0.05);
  harm.Blur = rng.uniform(0.0, 1.2);
  harm.Noise = rng.uniform(0.0, 6.0);
  harm.JpegQuality = seed % 2 == 0 ? 0 : rng.uniform(60, 95);
  return harm;
}

bool LoadBoard(files::Position& game, const std::string& path) {
  try {
    files::Lines lines = files::ReadLines(path);
    files::LoadObserver quiet;
    files::LoadPuzzleFromLines(game, quiet, lines, false);
    return true;
  } catch (const model::TesunaError&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: scan_testset RENDER CLI PUZZLES_DIR OUTDIR [COUNT [FIRST_SEED]]\n");
    return 2;
  }
  const std::string render = argv[1], cli = argv[2], outDir = argv[4];
  const fs::path janko = fs::path(argv[3]) / "janko";
  const int count = argc > 5 ? std::atoi(argv[5]) : 40;
  const int first = argc > 6 ? std::atoi(argv[6]) : 0;
  std::vector<fs::path> all;
  for (const auto& entry : fs::directory_iterator(janko)) all.push_back(entry.path());
  std::sort(all.begin(), all.end());
  // An even spread over the collection, which runs from small to large,
  // and the largest board of all for the time it takes.
  std::vector<fs::path> chosen;
  // Another first seed moves every choice along by a share of the spread.
  for (int i = 0; i < count; ++i)
    chosen.push_back(all[(all.size() * i / count + size_t(first) * 7) % all.size()]);
  for (const fs::path& p : all)
    if (p.filename().string().find("31x46") != std::string::npos) chosen.push_back(p);
  fs::create_directories(outDir);
  const std::string work = outDir + "/work";
  fs::create_directories(work);
  std::ofstream manifest(outDir + "/manifest.txt");
  files::Position game;
  const int dpis[4] = {100, 150, 200, 300};
  for (size_t n = 0; n < chosen.size(); ++n) {
    const size_t i = n + size_t(first);
    const std::string puzzle = chosen[n].string();
    if (!LoadBoard(game, puzzle)) continue;
    const model::Board& b = *game.board;
    auto write = [&](const std::string& style, int size, const cv::Mat& picture, uint64_t seed,
                     bool harmed) {
      if (picture.empty()) {
        std::fprintf(stderr, "%s: no %s picture\n", puzzle.c_str(), style.c_str());
        return;
      }
      const Harm harm = harmed ? HarmOf(seed) : Harm{};
      const cv::Mat out = harmed ? DoHarm(picture, harm, seed) : picture;
      const std::string name = std::to_string(i) + "_" + style + "_" + std::to_string(size) +
                               (harmed ? "_harmed" : "") + (harm.JpegQuality > 0 ? ".jpg" : ".png");
      const std::vector<uint8_t> bytes = Encode(out, harm.JpegQuality);
      std::ofstream(outDir + "/" + name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      manifest << name << ' ' << style << (harmed ? "-harmed" : "") << ' ' << size << ' ' << puzzle
               << '\n';
    };
    // Our book at 150 dpi as printed, and at every resolution harmed.
    const cv::Mat print150 = DrawPrintStyle(cli, puzzle, 150, work);
    write("print", 150, print150, i, false);
    const int dpi = dpis[i % 4];
    write("print", dpi, dpi == 150 ? print150 : DrawPrintStyle(cli, puzzle, dpi, work), 1000 + i,
          true);
    const int unit = 14 + int(i % 5) * 2;
    const cv::Mat window = DrawWindowStyle(render, puzzle, b.Rows, b.Cols, unit, work);
    write("window", unit, window, i, false);
    write("window", unit, window, 2000 + i, true);
    const int cell = 24 + int(i % 4) * 8;
    const cv::Mat triangles = DrawTriangleStyle(b, cell, kTriangleFonts[i % 2]);
    write("triangles", cell, triangles, i, false);
    write("triangles", cell, triangles, 3000 + i, true);
  }
  fs::remove_all(work);
  return 0;
}
