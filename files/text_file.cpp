// Text files: reading lines and atomic replacement.
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/errors.h"

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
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

[[noreturn]] void Refuse(Fault why, const std::string& path, long long size = 0) {
  InOutError e(why, {size});
  e.SetFile(path);
  throw e;
}

[[noreturn]] void Fail(Fault what, const std::string& path, int err) {
  InOutError e(what, {}, err);
  e.SetFile(path);
  throw e;
}

}  // namespace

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
    Refuse(Fault::FileTooLarge, path, st.st_size);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    const int err = errno;
    close(fd);
    Fail(Fault::CannotOpen, path, err);
  }
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    // The file may be growing while it is read.
    if (text.size() > static_cast<size_t>(kMaxTextFileSize)) break;
  }
  const int err = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (err) Fail(Fault::CannotRead, path, err);
  if (text.size() > static_cast<size_t>(kMaxTextFileSize)) {
    Refuse(Fault::FileGrew, path, kMaxTextFileSize);
  }
  return SplitLines(text);
}

void ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = (folder == "." ? "" : folder) + "." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) Fail(Fault::CannotWrite, path, errno);

  // The new file takes the old one's permissions, or the usual ones for a
  // new file, rather than mkstemp's owner-only mode.
  struct stat old;
  mode_t mode;
  if (stat(path.c_str(), &old) == 0) {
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
  if (!err && std::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    unlink(temp.c_str());
    Fail(Fault::CannotWrite, path, err);
  }
}

bool WriteCrLfLines(std::FILE* out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
    if (std::fputs("\r\n", out) == EOF) return false;
  }
  return true;
}
