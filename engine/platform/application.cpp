// The shared application service and its desktop and test-double launchers.
#include "engine/platform/application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/url_policy.h"

extern char** environ;

namespace gh {

Application::Application(std::filesystem::path dataFolder, AppSettings settings)
    : dataFolder_(std::move(dataFolder)), settings_(std::move(settings)) {}

bool Application::openURL(std::string_view url) {
  UrlDecision d = checkOpenableUrl(url, settings_.storeWebRoot);
  if (!d.allowed) {
    logWarning("openURL: refused \"" + printableForLog(url) + "\": " + d.reason);
    return false;
  }
  logInfo("openURL: " + d.url);
  return launch(d.url);
}

// ---------------------------------------------------------------- desktop

DesktopApplication::DesktopApplication(std::filesystem::path dataFolder, AppSettings settings, std::string opener)
    : Application(std::move(dataFolder), std::move(settings)), opener_(std::move(opener)) {}

DesktopApplication::~DesktopApplication() {
  // Openers still running are left to finish on their own; they are reaped (if at all) when
  // the game exits. Waiting here could hang the game's shutdown on a slow browser start.
  reapFinished();
}

void DesktopApplication::reapFinished() {
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    pid_t r = ::waitpid(children_[i].pid, &status, WNOHANG);
    if (r == 0) {
      ++i;
    } else {
      // Finished (r == pid) or no longer ours to wait for (r < 0): either way, forget it.
      // xdg-open ends with a failure status when nothing on the desktop can open the address.
      Child done = children_[i];
      children_[i] = children_.back();
      children_.pop_back();
      if (r == done.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
        openFailed(done.url, opener_ + " ended with status " + std::to_string(WEXITSTATUS(status)));
    }
  }
}

std::string Application::unopenedMessage(const std::string& url) {
  return "This computer has no program to open the address with. You can type it into a browser:\n\n" + url;
}

void Application::openFailed(const std::string& url, const std::string& why) {
  logWarning("openURL: cannot open " + url + ": " + why);
  if (onOpenFailed_) onOpenFailed_(url, why);
}

size_t DesktopApplication::runningOpeners() {
  reapFinished();
  return children_.size();
}

bool DesktopApplication::launch(const std::string& url) {
  reapFinished();
  // The address is one argv entry of the opener, so nothing in it is interpreted by a shell;
  // the allow-list guarantees it does not begin with '-' and cannot pass for an option.
  std::string program = opener_;
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener must not read the game's standard input (a playtest script may arrive there).
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    openFailed(url, "cannot start " + opener_ + ": " + std::strerror(err));
    return false;
  }
  children_.push_back({pid, url});
  return true;
}

// ---------------------------------------------------------------- headless

bool HeadlessApplication::launch(const std::string& url) {
  logInfo(std::string(kNotOpened) + url);
  return true;
}

// ---------------------------------------------------------------- test double

FakeApplication::FakeApplication(std::filesystem::path dataFolder, AppSettings settings)
    : Application(std::move(dataFolder), std::move(settings)) {}

bool FakeApplication::launch(const std::string& url) {
  if (failLaunch) {
    openFailed(url, "no opener");
    return false;
  }
  openedURLs.push_back(url);
  return true;
}

}  // namespace gh
