// tesuna-cli generate: the options, then one generated puzzle per file.
#include "tools/cli_generate.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "files/puzzle_writer.h"
#include "files/text_file.h"
#include "generate/batch.h"
#include "generate/generator.h"
#include "model/clock.h"
#include "model/errors.h"
#include "tools/cli_jobs.h"

using namespace model;
using namespace files;
using namespace solver;
using namespace generate;

namespace {

constexpr int kFailedExit = 1;
constexpr int kUsageExit = 2;
constexpr uint64_t kMaxCount = 100000;

// A whole decimal number from lo to hi, nothing else in the text.
bool ParseNumber(const char* text, uint64_t lo, uint64_t hi, uint64_t& value) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(text, &end, 10);
  if (*end != '\0' || errno != 0 || n < lo || n > hi) return false;
  value = n;
  return true;
}

struct GenerateArgs {
  uint64_t rows = 0, cols = 0, grade = 0, seed = 1, count = 1;
  int jobs = 0;  // 0: the machine's cores
  std::string outDir;
};

bool Parse(int argc, char** argv, GenerateArgs& args) {
  int positional = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--grade" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 5, args.grade)) return false;
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], 0, UINT64_MAX, args.seed)) return false;
    } else if (arg == "--count" && hasValue) {
      if (!ParseNumber(argv[++i], 1, kMaxCount, args.count)) return false;
    } else if (arg == "--jobs" && hasValue) {
      if (!ParseJobs(argv[++i], args.jobs)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return false;
    } else if (positional == 0) {
      if (!ParseNumber(argv[i], 3, kMaxBoardSize, args.rows)) return false;
      ++positional;
    } else if (positional == 1) {
      if (!ParseNumber(argv[i], 3, kMaxBoardSize, args.cols)) return false;
      ++positional;
    } else if (positional == 2 && !arg.empty()) {
      args.outDir = arg;
      ++positional;
    } else {
      return false;
    }
  }
  return positional == 3;
}

// One puzzle of the batch as it is to be written and told of.
struct Written {
  std::string path, text;
  int grade = 0, asked = 0;
  generate::GenerateOutcome outcome = generate::GenerateOutcome::Done;
};

// Writes the batch's files on a thread of its own, in order, each told of
// once it is on disk. A file is synced before its line is printed, 5 to
// 8 ms a file under load, which on the thread taking the puzzles held up
// the next one and the batch's threads with it.
class FileWriter {
 public:
  FileWriter() : thread_([this] { Run(); }) {}
  // A batch given up by an exception still joins the thread; its own error
  // then goes unsaid, as the batch's is thrown.
  ~FileWriter() { Join(); }
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Add(Written file) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(file));
    }
    changed_.notify_all();
  }
  // Whether a file has failed: nothing handed over after it is written.
  bool Failed() const { return failed_.load(); }

  // Writes what is left and gives the exit status; an error other than a
  // file's is thrown again here.
  int Finish() {
    Join();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return failed_ ? kFailedExit : 0;
  }

 private:
  void Join() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return done_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Written file = std::move(queue_.front());
      queue_.pop_front();
      if (failed_) continue;
      lock.unlock();
      try {
        Tell(file);
      } catch (...) {
        error_ = std::current_exception();
        failed_ = true;
      }
      lock.lock();
    }
  }

  void Tell(const Written& file) {
    if (file.outcome == generate::GenerateOutcome::Failed) {
      std::fprintf(stderr, "error: %s: no puzzle with one solution found\n", file.path.c_str());
      failed_ = true;
      return;
    }
    try {
      ReplaceFileBytes(file.path, file.text);
    } catch (const TesunaError& e) {
      std::fprintf(stderr, "error: %s\n", e.what());
      failed_ = true;
      return;
    }
    std::printf("%s grade %d\n", file.path.c_str(), file.grade);
    if (file.outcome == generate::GenerateOutcome::Nearest) {
      std::fprintf(stderr, "note: %s: grade %d asked, grade %d is the nearest found\n",
                   file.path.c_str(), file.asked, file.grade);
    }
    std::fflush(stdout);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Written> queue_;
  bool done_ = false;
  std::atomic<bool> failed_{false};
  std::exception_ptr error_;
  std::thread thread_;  // last: it starts on what is above
};

}  // namespace

int GenerateCommand(int argc, char** argv) {
  GenerateArgs args;
  if (!Parse(argc, argv, args)) return kUsageExit;
  std::string dir = args.outDir;
  if (dir.back() != '/') dir += '/';
  generate::GeneratorOptions options;
  options.Rows = static_cast<int>(args.rows);
  options.Cols = static_cast<int>(args.cols);
  options.Grade = static_cast<int>(args.grade);
  options.Seed = args.seed;
  FileWriter writer;
  generate::GenerateBatch(options, static_cast<size_t>(args.count), JobsOrCores(args.jobs),
                          [&](size_t i, Board& board, const generate::GenerateResult& result) {
                            // A file that could not be written ends the run: the puzzles taken
                            // meanwhile are neither written nor told of.
                            if (writer.Failed()) return false;
                            const std::string name = "Tesuna" + std::to_string(args.rows) + "x" +
                                                     std::to_string(args.cols) + "s" +
                                                     std::to_string(args.seed) + "n" +
                                                     std::to_string(i + 1);
                            Written file;
                            file.path = dir + name + ".txt";
                            file.grade = result.Grade;
                            file.outcome = result.Outcome;
                            file.asked = options.Grade;
                            if (result.Outcome == generate::GenerateOutcome::Failed) {
                              writer.Add(std::move(file));
                              return false;
                            }
                            file.text = PuzzleText(board);
                            writer.Add(std::move(file));
                            return true;
                          });
  return writer.Finish();
}
