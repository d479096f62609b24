/*
 * Checks and opens web addresses, and holds the quit request that the runner polls. An address
 * goes through IsWebAddress first, then either to the log, when there is no world or a headless
 * one, or to Spawn, which starts a child process. It is recorded only after that step succeeds.
 * The quit flag and the recorded addresses share one resettable state object, while child process
 * ids live in a separate static list.
 */
#include "platform/services/application.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/scene/world.h"

extern char** environ;

#ifndef QUILLON_VERSION
#error "QUILLON_VERSION is the project's version; platform/CMakeLists.txt defines it"
#endif

namespace Engine {

namespace {

struct ApplicationState {
  bool quitRequested = false;
  std::vector<std::string> openedUrls;
};

ApplicationState& State() {
  return ProcessState<ApplicationState>();
}

/// Openers started earlier and not yet reaped. Real processes, so kept apart from the resettable state.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinishedChildren() {
  auto& children = Children();
  // waitpid with WNOHANG returns 0 while a child still runs, so only those ids stay in the list.
  // Without this call finished openers would remain as zombies.
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // finished (pid) or no longer ours (-1)
  });
}

// Only `text` is lowered, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool Spawn(const std::string& url) {
  ReapFinishedChildren();
  std::string program = "xdg-open";
  // argv needs writable, null-terminated strings, hence the local copies.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself rather than setting errno. Success means the
  // opener started, not that it showed the page.
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("Application.OpenURL: cannot start {0}: {1}", program, std::strerror(error));
    return false;
  }
  Children().push_back(pid);
  return true;
}

}  // namespace

bool Application::IsWebAddress(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets them pass.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
      }))
    return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  // The authority may carry a user and a port; what matters is that a host name is there.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  // Must come before front(), which is undefined on an empty view.
  if (authority.empty()) return false;
  // A bracketed IPv6 address contains colons itself, so it is not cut at the first one.
  std::string_view host = authority.front() == '[' ? authority : authority.substr(0, authority.find(':'));
  return !host.empty();
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Application.OpenURL: refused \"{0}\": only http and https addresses are opened", url);
    return false;
  }
  std::string address(url);
  World* world = World::CurrentOrNull();
  if (world == nullptr || world->IsHeadless()) {
    Log::Message("Application.OpenURL: {0} (headless: not opened)", address);
  } else if (!Spawn(address)) {
    return false;
  }
  State().openedUrls.push_back(std::move(address));
  return true;
}

const std::vector<std::string>& Application::OpenedURLs() {
  return State().openedUrls;
}

void Application::Quit() {
  State().quitRequested = true;
}

bool Application::IsQuitRequested() {
  return State().quitRequested;
}

const std::string& Application::Version() {
  static const std::string version = QUILLON_VERSION;
  return version;
}

bool Application::IsDevelopmentBuild() {
#ifdef QUILLON_DEV_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace Engine
