// The font is found through fontconfig, as the desktop finds it.
#include "app/FontFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velmor::app {
namespace {

// fonts-dejavu-core is installed wherever the game is built (scripts/setup.sh) or installed
// (the package depends on it).
TEST(FontFileTest, FindsTheRegularDejaVuSans) {
    const std::string file = FontFile::Find();
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(std::filesystem::path(file).filename(), "DejaVuSans.ttf") << file;
}

}  // namespace
}  // namespace velmor::app
