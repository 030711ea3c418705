/*
 * Checks which addresses are let through to the system's opener and what the caller hears back.
 * The fixture replaces the launcher with one that records each address and returns a chosen
 * answer, so no browser is started.
 */
#include "engine/Browser.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor::engine {
namespace {

class BrowserTest : public testing::Test {
  protected:
    void SetUp() override {
        // The function holds a pointer to this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        Browser::launcher = [this](const std::string& address) {
            opened_.push_back(address);
            return answer_;
        };
    }
    void TearDown() override { Browser::launcher = nullptr; }

    std::vector<std::string> opened_;
    bool answer_ = true;
};

TEST_F(BrowserTest, RefusesAnythingButWebAddresses) {
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "play.google.com/store", "", "https://",
          "ftp://example.com", "https://example.com/a b", "https://example.com/\n"}) {
        LogCapture log;
        EXPECT_FALSE(Browser::Open(address)) << address;
        EXPECT_TRUE(log.Contains("refused")) << address;
    }
    EXPECT_TRUE(opened_.empty());
}

TEST_F(BrowserTest, HandsWebAddressesToTheOpenerAndReturnsItsAnswer) {
    EXPECT_TRUE(Browser::Open("https://play.google.com/store/apps/details?id=x;$(id)"));
    EXPECT_TRUE(Browser::Open("http://example.com"));
    // From here a false result comes from the opener and not from a refusal; the upper-case scheme
    // still reaches it, spelled as given.
    answer_ = false;
    EXPECT_FALSE(Browser::Open("HTTPS://example.com"));
    EXPECT_EQ(opened_,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=x;$(id)",
                                        "http://example.com", "HTTPS://example.com"}));
}

}  // namespace
}  // namespace velmor::engine
