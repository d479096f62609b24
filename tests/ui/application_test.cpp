// The application service: which addresses the link opener accepts, and the quit flag.

#include <gtest/gtest.h>

#include "platform/services/application.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Application;

class ApplicationTest : public Testing::EngineTest {};

TEST_F(ApplicationTest, OnlyHttpAndHttpsAddressesAreOpened) {
  // The scheme may be in either case, and a user, a port or a bracketed IPv6 host is accepted. A
  // host must be present even when a user or port is given, and a blank, a line break or anything
  // before the scheme refuses the address.
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.com/terms", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Terms?lang=en#top", true},
      {"https://user@example.com:8443/path", true},
      {"https://[::1]:8080/", true},
      {"", false},
      {"example.com", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:443/", false},
      {"https://user@/", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--help", false},
      {" https://example.com", false},
      {"-https://example.com", false},
  };
  // Accepted addresses are gathered in order and compared at the end, which also shows that
  // refused ones leave no record. The comparison needs that record to be empty when the test
  // starts.
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptied for each row, so a "refused" warning can only belong to the current address.
    log().Clear();
    EXPECT_EQ(Application::IsWebAddress(c.url), c.opened);
    EXPECT_EQ(Application::OpenURL(c.url), c.opened);
    EXPECT_EQ(log().Contains(Engine::LogLevel::Warning, "refused"), !c.opened);
    if (c.opened) expected.emplace_back(c.url);
  }
  // Headless: recorded, not handed to the desktop.
  EXPECT_EQ(Application::OpenedURLs(), expected);
}

TEST_F(ApplicationTest, QuitRaisesTheFlagTheRunnerReads) {
  // The flag is reached through static calls, so it must be clear before Quit for the later check
  // to mean anything.
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_FALSE(Application::Version().empty());
  EXPECT_FALSE(Application::IsEditor());
}

}  // namespace
