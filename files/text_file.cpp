// Text files: reading lines and atomic replacement.
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "model/errors.h"

using namespace model;
namespace files {

size_t CountLines(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++count;
    }
  }
  // The last line needs no break.
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++count;
  return count;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  lines.reserve(CountLines(text));
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {

[[noreturn]] void Refuse(Fault why, const std::string& path, std::vector<FaultArg> args = {}) {
  InOutError e(why, std::move(args));
  e.SetFile(path);
  throw e;
}

[[noreturn]] void Fail(Fault what, const std::string& path, int err) {
  InOutError e(what, {}, err);
  e.SetFile(path);
  throw e;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel's rule of protected symlinks (fs.protected_symlinks): a link
// in a sticky, world-writable folder is followed only by its owner, or when
// the folder's owner owns it too.
bool MayFollow(const std::string& link, const struct stat& st) {
  if (st.st_uid == geteuid()) return true;
  struct stat folder;
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || st.st_uid == folder.st_uid;
}

// The file a write to path lands in: path, or the file that the last of a
// chain of symbolic links names, which need not exist yet.
std::string RealTarget(const std::string& path, Chosen chosen) {
  std::string at = path;
  // The kernel's own limit on links followed in one path.
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    if (hops == 40) Fail(Fault::CannotWrite, path, ELOOP);
    if (chosen == Chosen::ByProgram && !MayFollow(at, st)) Refuse(Fault::LinkNotFollowed, path);
    char to[PATH_MAX];
    const ssize_t n = readlink(at.c_str(), to, sizeof to);
    if (n < 0) Fail(Fault::CannotWrite, path, errno);
    if (static_cast<size_t>(n) == sizeof to) Fail(Fault::CannotWrite, path, ENAMETOOLONG);
    std::string next(to, static_cast<size_t>(n));
    // A relative link is read from the link's own folder.
    const size_t slash = at.rfind('/');
    if (next[0] != '/' && slash != std::string::npos) next = at.substr(0, slash + 1) + next;
    at = next;
  }
}

bool InGroup(gid_t gid) {
  if (getegid() == gid) return true;
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  groups.resize(static_cast<size_t>(std::max(getgroups(n, groups.data()), 0)));
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// Whether the permission bits let the user write a file. Renaming over a
// file needs only its folder to be writable, so without this a save would
// replace a file the user made read-only. access() would not do: it lets
// root write every file, and a read-only file should stay so for whoever
// runs the program. Root is therefore taken as the file's owner.
bool MayWrite(const struct stat& st) {
  const uid_t user = geteuid();
  if (user == 0 || user == st.st_uid) return (st.st_mode & S_IWUSR) != 0;
  if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

// Appends what f holds to text, stopping one read past kMaxTextFileSize
// bytes, so that an endless source (a device, a pipe that never closes)
// costs no more than a file too large. The errno of a failed read, or 0.
int ReadCapped(std::FILE* f, std::string& text) {
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    if (text.size() > static_cast<size_t>(kMaxTextFileSize)) return 0;
  }
  return std::ferror(f) ? (errno ? errno : EIO) : 0;
}

}  // namespace

std::vector<std::string> SplitFileLines(std::string_view text, const std::string& name) {
  const size_t count = CountLines(text);
  if (count > kMaxTextLines) {
    Refuse(Fault::TooManyLines, name, {count, kMaxTextLines});
  }
  return SplitLines(text);
}

std::vector<std::string> ReadLines(const std::string& path) {
  // Without blocking, so that a named pipe cannot hold the program waiting
  // for a writer; the descriptor goes back to blocking reads below.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail(Fault::CannotOpen, path, errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    Fail(Fault::CannotOpen, path, err);
  }
  // A folder, a pipe or a device is no text file, and a device such as
  // /dev/zero would never end.
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    Refuse(S_ISDIR(st.st_mode) ? Fault::IsFolder : Fault::NotRegularFile, path);
  }
  if (st.st_size > kMaxTextFileSize) {
    close(fd);
    Refuse(Fault::FileTooLarge, path, {st.st_size});
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    const int err = errno;
    close(fd);
    Fail(Fault::CannotOpen, path, err);
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  const int err = ReadCapped(f, text);
  std::fclose(f);
  if (err) Fail(Fault::CannotRead, path, err);
  // The file may have grown while it was read.
  if (text.size() > static_cast<size_t>(kMaxTextFileSize)) {
    Refuse(Fault::FileGrew, path, {kMaxTextFileSize});
  }
  return SplitFileLines(text, path);
}

std::vector<std::string> ReadStreamLines(std::FILE* in, const std::string& name) {
  std::string text;
  const int err = ReadCapped(in, text);
  if (err) Fail(Fault::CannotRead, name, err);
  if (text.size() > static_cast<size_t>(kMaxTextFileSize)) {
    Refuse(Fault::InputTooLarge, name, {kMaxTextFileSize});
  }
  return SplitFileLines(text, name);
}

namespace {

void Replace(const std::string& path, const std::function<bool(std::FILE*)>& write, Chosen chosen) {
  const std::string real = RealTarget(path, chosen);
  struct stat old;
  const bool exists = stat(real.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) Fail(Fault::CannotWrite, path, EISDIR);
  // Renaming over a device or a pipe would replace it, not write to it.
  if (exists && !S_ISREG(old.st_mode)) Refuse(Fault::CannotWriteNotRegular, path);
  if (exists && !MayWrite(old)) Fail(Fault::CannotWrite, path, EACCES);
  // A folder made read-only keeps what the program would put there unasked
  // out, also for root, as a read-only file does.
  struct stat folderStat;
  if (chosen == Chosen::ByProgram && stat(FolderOf(real).c_str(), &folderStat) == 0 &&
      !MayWrite(folderStat)) {
    Fail(Fault::CannotWrite, path, EACCES);
  }

  const size_t slash = real.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : real.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? real : real.substr(slash + 1);
  std::string temp = folder + "." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) Fail(Fault::CannotWrite, path, errno);

  // The new file takes the old one's permissions, or the usual ones for a
  // new file, rather than mkstemp's owner-only mode.
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);

  std::FILE* f = fdopen(fd, "wb");
  if (!f) {
    const int err = errno;
    close(fd);
    unlink(temp.c_str());
    Fail(Fault::CannotWrite, path, err);
  }
  bool ok;
  errno = 0;
  try {
    ok = write(f);
  } catch (...) {
    std::fclose(f);
    unlink(temp.c_str());
    throw;
  }
  int err = 0;
  if (!ok || std::fflush(f) != 0 || std::ferror(f)) err = errno ? errno : EIO;
  if (!err && fsync(fileno(f)) != 0) err = errno;
  if (std::fclose(f) != 0 && !err) err = errno;
  if (!err && std::rename(temp.c_str(), real.c_str()) != 0) err = errno;
  if (err) {
    unlink(temp.c_str());
    Fail(Fault::CannotWrite, path, err);
  }
}

}  // namespace

void ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  Replace(path, write, Chosen::ByUser);
}

void ReplaceProgramFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  Replace(path, write, Chosen::ByProgram);
}

FolderLock::FolderLock(const std::string& path, Chosen chosen) {
  fd_ = open(FolderOf(RealTarget(path, chosen)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) Fail(Fault::CannotWrite, path, errno);
  while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

FolderLock::~FolderLock() {
  close(fd_);  // which releases the lock
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
  ReplaceFile(path, [bytes](std::FILE* f) {
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  });
}

bool WriteCrLfLines(std::FILE* out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
    if (std::fputs("\r\n", out) == EOF) return false;
  }
  return true;
}

}  // namespace files
