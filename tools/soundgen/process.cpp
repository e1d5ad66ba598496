/*
 * Runs one outside program to its end and reduces the outcome to true or false with a reason. The
 * child's three standard streams are set up as spawn actions, and the caller then blocks until
 * that child has been reaped. The reason is written only on failure, so after a success `why`
 * keeps whatever the caller had in it.
 */
#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace soundgen {

bool runProgram(const std::vector<std::string>& args, const std::string& errorLog, std::string& why) {
  if (args.empty() || args[0].empty()) {
    why = "no program to run";
    return false;
  }
  std::vector<char*> argv;
  // The pointers borrow the strings in `args`, which must stay unchanged until the spawn. The
  // spawn interface wants non-const pointers and a null at the end.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.empty() ? "/dev/null" : errorLog.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // The error comes back as the return value, not in errno, hence strerror(rc) below.
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    why = "cannot start " + args[0] + ": " + std::strerror(rc);
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait while the child is still running, so EINTR means wait again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) {
      why = "lost track of " + args[0] + ": " + std::strerror(errno);
      return false;
    }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why = args[0] + (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                                     : " was stopped by signal " + std::to_string(WTERMSIG(status)));
  return false;
}

}  // namespace soundgen
