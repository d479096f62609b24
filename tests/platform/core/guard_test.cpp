/*
 * Runs one call that returns and two that throw through Guard, and checks the result, the logged
 * error and how often the place's name is built.
 */
#include "platform/core/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

TEST(GuardTest, WhatACallThrowsIsLoggedWithWhereAndReportedAsFalse) {
  struct Case {
    const char* name;
    void (*call)();
    bool returned;
    std::vector<std::string> errors;
  } cases[] = {
      {"a call that returns", [] {}, true, {}},
      {"a standard exception", [] { throw std::runtime_error("boom"); }, false, {"boom (in Spy.OnFrame)"}},
      {"anything else thrown", [] { throw 42; }, false, {"Unknown exception (in Spy.OnFrame)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the errors compared below come from this call alone.
    Engine::LogCapture log;
    int named = 0;
    // The name is built only when it is needed.
    auto where = [&] {
      ++named;
      return std::string("Spy.OnFrame");
    };
    EXPECT_EQ(Engine::Guard(where, c.call), c.returned);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error), c.errors);
    EXPECT_EQ(named, c.returned ? 0 : 1);
  }
}

}  // namespace
