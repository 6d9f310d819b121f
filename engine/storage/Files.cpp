/*
 * Reads, writes, lists and renames whole files through POSIX calls and std::filesystem, turning
 * errors into return values and log lines. A write goes to a temporary file in the target's
 * folder, is flushed, and then takes the target's name by rename. The temporary's name carries the
 * writer's pid, which a later run reads back to tell leftovers of ended processes from writes
 * still under way. Content that a caller could not use is kept under a free .corrupt name, either
 * by rename or by a fresh copy through the same write path.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// Shared by TemporaryBeside, which writes it, and TemporaryOwner, which looks for it. Changing it
// means leftovers named the old way are no longer recognised.
constexpr std::string_view kTemporaryMark = ".tmp-";

// Unique within the run (pid) and within the process (counter), hidden from casual listings:
// ".<name>.tmp-<pid>-<n>". RemoveStaleTemporaries relies on this form.
fs::path TemporaryBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  // For "saves/slot1.json", pid 4321 and counter 0 this gives "saves/.slot1.json.tmp-4321-0".
  const std::string name = "." + target.filename().string() + std::string(kTemporaryMark) +
                           std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  // Staying in the target's folder keeps both names on one file system, which rename needs.
  return target.parent_path() / name;
}

// The writer's pid when `name` is one of our temporary files, else 0.
pid_t TemporaryOwner(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  // The last mark counts, since the target's own name may contain ".tmp-" too. In
  // ".settings.json.tmp-4321-7" the mark is at 14, the rest is "4321-7", the dash is at 4 and the
  // result is 4321. A mark below 2 would leave no target name after the leading dot.
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark < 2) return 0;
  const std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // At most nine digits, so the pid is no more than 999999999 and fits a 32-bit pid_t, and
  // std::stol cannot throw.
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// The first .corrupt name beside `path` that nothing uses, or empty.
fs::path FreeCorruptName(const fs::path& path) {
  for (int n = 0; n < 100000; ++n) {
    fs::path aside = path.string() + (n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n));
    std::error_code statError;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (!fs::exists(fs::symlink_status(aside, statError))) return aside;
  }
  return {};
}

bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may take only part of the data: if it takes 4 of 10 bytes, the next round sends the
    // remaining 6. On failure errno is left for the caller to read.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// After the rename, so the new name itself survives a power cut. Best effort: the data is already safe.
void SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the working folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::ReadAllText(const fs::path& path, std::string& out) {
  const ReadResult result = TryReadAllText(path, out);
  // TryReadAllText leaves Missing unlogged, so it is logged here, where a missing file counts as a
  // failure.
  if (result == ReadResult::Missing) Log::Error("Could not open " + Quoted(path) + " for reading: " + Reason(ENOENT));
  return result == ReadResult::Read;
}

Files::ReadResult Files::TryReadAllText(const fs::path& path, std::string& out) {
  // Non-blocking so a FIFO in the way cannot hang the game; regular files ignore the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    Log::Error("Could not open " + Quoted(path) + " for reading: " + Reason(errno));
    return ReadResult::Unreadable;
  }
  // Once the file is open, each failure leaves through here so the descriptor is closed.
  // Reason(errno) is evaluated as the argument, before close can change errno.
  const auto fail = [&](const std::string& why) {
    ::close(fd);
    Log::Error("Could not read " + Quoted(path) + ": " + why);
    return ReadResult::Unreadable;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(Reason(errno));
  // Opening a folder read-only succeeds, so it has to be turned away here.
  if (S_ISDIR(info.st_mode)) return fail("it is a folder");
  if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
  std::string text;
  try {
    // The size only saves reallocations. The loop reads until end of file, so a file that grew or
    // shrank since fstat is still read to its end.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        return fail(Reason(errno));
      }
      text.append(buffer, static_cast<std::size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    return fail("too large to hold in memory");
  }
  ::close(fd);
  // The caller's string is touched only now, when nothing can fail any more.
  out.swap(text);
  return ReadResult::Read;
}

bool Files::WriteAllText(const fs::path& path, std::string_view text) {
  // The error number is passed in because unlink and close may overwrite errno. An empty
  // `temporary` means there is no file to remove.
  const auto fail = [&](const std::string& what, int error, const fs::path& temporary) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    Log::Error("Could not write " + Quoted(path) + ": " + what + ": " + Reason(error) + "; any old file is untouched");
    return false;
  };
  if (path.filename().empty()) return fail("no file name", EINVAL, {});

  fs::path temporary;
  int fd = -1;
  // O_EXCL refuses a name that exists, such as a leftover from an earlier process with the same
  // pid. Each retry draws a new counter value; any error other than EEXIST ends the attempts at
  // once.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryBeside(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail("cannot create " + Quoted(temporary), errno, {});
  }
  if (fd < 0) return fail("cannot create a temporary file", EEXIST, {});

  if (!WriteAll(fd, text)) {
    const int error = errno;
    ::close(fd);
    return fail("writing " + Quoted(temporary), error, temporary);
  }
  // The flush must come before the rename, or a power cut could leave the target's name on data
  // that never reached the disk.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return fail("flushing " + Quoted(temporary), error, temporary);
  }
  // close can still report a delayed write error, so it is checked while the old file is in place.
  if (::close(fd) != 0) return fail("closing " + Quoted(temporary), errno, temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("replacing it", errno, temporary);
  SyncFolder(path.parent_path());
  return true;
}

bool Files::Delete(const fs::path& path) {
  std::error_code ec;
  // A missing path gives false with no error, so nothing is logged. std::filesystem::remove also
  // takes an empty folder.
  const bool removed = fs::remove(path, ec);
  if (ec) Log::Error("Could not delete " + Quoted(path) + ": " + ec.message());
  return removed && !ec;
}

std::vector<fs::path> Files::ListFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return files;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    Log::Error("Could not list " + Quoted(folder) + ": " + ec.message());
    return files;
  }
  // On error increment(ec) turns the iterator into the end iterator, so the loop stops and the
  // files found so far are still returned. The type check has its own error code so that it cannot
  // overwrite ec.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  if (ec) Log::Error("Could not list all of " + Quoted(folder) + ": " + ec.message());
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

bool Files::CreateDirectory(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  std::error_code statError;
  // The folder's presence decides, not ec, so a folder that was already there counts as success.
  if (fs::is_directory(path, statError)) return true;
  Log::Error("Could not create the folder " + Quoted(path) + ": " +
             (ec ? ec.message() : std::string("a file of that name is in the way")));
  return false;
}

fs::path Files::SetAsideCorrupt(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    Log::Error("Could not set aside " + Quoted(path) + ": it is not there");
    return {};
  }
  const fs::path aside = FreeCorruptName(path);
  if (aside.empty()) {
    Log::Error("Could not set aside " + Quoted(path) + ": every .corrupt name is taken");
    return {};
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error("Could not set aside " + Quoted(path) + " as " + Quoted(aside) + ": " + Reason(errno));
    return {};
  }
  Log::Error("Set aside unreadable file " + Quoted(path) + " as " + Quoted(aside));
  return aside;
}

fs::path Files::CopyAsideCorrupt(const fs::path& path, std::string_view original) {
  const fs::path aside = FreeCorruptName(path);
  if (aside.empty()) {
    Log::Error("Could not copy " + Quoted(path) + " aside: every .corrupt name is taken");
    return {};
  }
  // Goes through WriteAllText, so the copy is flushed to disk before the caller writes over the
  // original. A failure has already been logged there.
  if (!WriteAllText(aside, original)) return {};
  Log::Error("Copied " + Quoted(path) + " as it was to " + Quoted(aside));
  return aside;
}

// Must run before this process writes into `folder`: files bearing its own pid are taken as
// leftovers of an earlier process with the same number and removed.
int Files::RemoveStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  for (const fs::path& file : ListFiles(folder)) {
    const pid_t owner = TemporaryOwner(file.filename().string());
    // Besides skipping foreign files, this keeps 0 away from kill, where it would mean the whole
    // process group. Signal 0 below sends nothing and only tests that the process exists; EPERM
    // means it exists under another user.
    if (owner <= 0) continue;
    // Another run that is still going may be about to rename its file; ours has written nothing here yet.
    if (owner != ::getpid() && (::kill(owner, 0) == 0 || errno == EPERM)) continue;
    // ENOENT means the file has gone since the listing, which is neither counted nor logged.
    if (::unlink(file.c_str()) == 0) {
      ++removed;
    } else if (errno != ENOENT) {
      Log::Warning("Could not remove the stale temporary file " + Quoted(file) + ": " + Reason(errno));
    }
  }
  if (removed > 0)
    Log::Info("Removed " + std::to_string(removed) + " temporary files of interrupted saves from " + Quoted(folder));
  return removed;
}

}  // namespace engine
