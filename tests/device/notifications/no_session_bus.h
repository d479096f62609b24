#pragma once
// NoSessionBus: points the session bus at a socket that does not exist for the object's life, so that
// no notification daemon of the machine running the tests answers.

#include <cstdlib>
#include <optional>
#include <string>

namespace Testing {

class NoSessionBus {
 public:
  NoSessionBus() {
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) _old = old;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillon-test-bus", 1);
  }
  ~NoSessionBus() {
    if (_old)
      setenv("DBUS_SESSION_BUS_ADDRESS", _old->c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  NoSessionBus(const NoSessionBus&) = delete;
  NoSessionBus& operator=(const NoSessionBus&) = delete;

 private:
  std::optional<std::string> _old;
};

}  // namespace Testing
