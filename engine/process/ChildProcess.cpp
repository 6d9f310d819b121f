/*
 * Starts a program with posix_spawnp, collects what it prints and waits for it to end. Two pipes
 * carry its output and error text, and a single poll loop drains both until each reaches its end.
 * Only then are the read ends closed and the exit status collected. A failure to make the pipes or
 * start the program returns early with a reason and started left false.
 */
#include "engine/process/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

namespace {

// Owns both ends of a pipe. An end of -1 is closed, which keeps the destructor from closing a
// descriptor twice.
struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
  }
  bool Open() {
    int ends[2];
    // Close-on-exec: only the ends the child is given (by dup2) survive into it.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  void CloseWrite() {
    ::close(write);
    write = -1;
  }
  void CloseRead() {
    ::close(read);
    read = -1;
  }
};

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&_actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&_actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &_actions; }

 private:
  posix_spawn_file_actions_t _actions;
};

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) {
  ProcessResult result;
  Pipe out;
  Pipe err;
  if (!out.Open() || !err.Open()) {
    result.failure = Reason("no pipe for the program's output", errno);
    return result;
  }
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.get(), out.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), err.write, STDERR_FILENO);
  if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), workingDirectory.c_str());

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  // The list borrows the strings' own characters, so program and arguments must stay unchanged
  // until the spawn returns. The spawn does not write to them, which is why the const can be cast
  // away.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
  // The spawn returns its error number directly and need not set errno.
  if (spawned != 0) {
    result.failure = Reason(("could not start " + program).c_str(), spawned);
    return result;
  }
  result.started = true;
  // While this process holds a write end open, the read end never reports its end and the loop
  // would not finish.
  out.CloseWrite();
  err.CloseWrite();

  pollfd ends[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
  std::string* texts[2] = {&result.output, &result.error};
  int open = 2;
  char buffer[16384];
  while (open > 0) {
    if (::poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // Poll skips negative descriptors, so the other pipe can go on alone.
        ends[i].fd = -1;  // ended; the pipe itself is closed below
        --open;
      }
    }
  }
  // Closed before the wait: a program still writing after a failed poll gets a broken pipe, not a stall.
  out.CloseRead();
  err.CloseRead();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A normal exit gives the program's own code; signal 9 gives 137.
  if (WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exitCode = 128 + WTERMSIG(status);
  return result;
}

}  // namespace engine
