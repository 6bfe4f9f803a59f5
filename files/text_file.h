// Whole-file reading into lines, and replacing a file so that a failed write
// never leaves it cut short.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// One entry per line; CR LF, a lone CR and a lone LF each end a line, and
// the break that ends the last line adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// The number of entries SplitLines(text) has. Precondition: none.
size_t CountLines(std::string_view text);

// The most lines any file read can use: the largest position (header, 126
// rows, progress header, 65,535 moves). A record list stops at 65,536 lines,
// since its lines are found by a 16-bit index.
constexpr size_t kMaxTextLines = 1 + 126 + 1 + 65535;

// SplitLines for the text of the file named name. Precondition: none. More
// than kMaxTextLines lines raise InOutError naming the file; they are
// counted first, since millions of empty lines would take gigabytes.
std::vector<std::string> SplitFileLines(std::string_view text, const std::string& name);

// The largest file read: a puzzle text with a full undo stack is under
// 1 MiB, and a record file of 65,536 lines under 4 MiB.
constexpr int64_t kMaxTextFileSize = 64 << 20;

// The lines of a regular file of at most kMaxTextFileSize bytes and
// kMaxTextLines lines. Precondition: none. A file that cannot be read, a
// folder, a pipe, a device, a larger file or one of more lines raises
// InOutError naming the file; nothing waits.
std::vector<std::string> ReadLines(const std::string& path);

// The lines of a stream read to its end (standard input), named name in
// errors. Precondition: none. Past kMaxTextFileSize bytes it stops reading
// and raises InOutError, as for a file too large; more than kMaxTextLines
// lines, a failed read too.
std::vector<std::string> ReadStreamLines(std::FILE* in, const std::string& name);

// Who chose the file a write goes to. A file the user named (in a dialog,
// on the command line) is written through any link, as asked. The program's
// own files (the records, an answer) are written where nobody asked, so a
// link to them is followed only where the kernel's rule of protected
// symlinks would follow it: a link another user planted in a shared sticky
// folder must not redirect the write to a file of the user's choosing.
enum class Chosen { ByUser, ByProgram };

// Calls write on a new file and, when every write succeeded, renames it
// over the file path stands for: path itself or, when path is a symbolic
// link (or a chain of them), the file the last link names, so that the
// links stay links. The new file is made in that file's folder. A file the
// user may not write, going by its permission bits, is refused. Any failure
// removes the new file, leaves the old one as it was and raises InOutError
// naming path. write reports its own failure by returning false or by
// throwing. Precondition: none.
void ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write);
// ReplaceFile for a file the program chose (Chosen::ByProgram): a link to
// it that the rule of protected symlinks would not follow is refused
// (LinkNotFollowed), and so is a folder the user may not write going by its
// bits, which a read-only file's rule extends to root. Precondition: none.
void ReplaceProgramFile(const std::string& path, const std::function<bool(std::FILE*)>& write);

// Holds an advisory lock (flock) on the folder of the file path stands for,
// as ReplaceFile resolves it, while it lives, so that two programs that
// read, change and replace that file take turns. The folder, not the file,
// is locked: replacing the file gives it a new inode, which a lock on the
// old one would not cover. Precondition: none. A folder that cannot be
// opened raises InOutError naming path; a lock the system refuses (a file
// system without locks) is done without, since the write itself is atomic.
class FolderLock {
 public:
  FolderLock(const std::string& path, Chosen chosen);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// ReplaceFile with bytes for the new file's content: output the user
// asked for (a printed PDF, an SVG page), whole or not at all.
// Precondition: none.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

// Writes each line followed by CR LF; false when a write failed.
bool WriteCrLfLines(std::FILE* out, const std::vector<std::string>& lines);

}  // namespace files
