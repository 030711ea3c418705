// The save file records the version of the game that wrote it, and saves of every version
// read: the reader knows the game's classes by name, whatever library a file names for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "control/SaveFormat.h"
#include "engine/Files.h"
#include "engine/Version.h"
#include "support/GameDump.h"
#include "support/ProjectVersion.h"

namespace velmor {
namespace {

const std::filesystem::path kSaves = std::filesystem::path(VELMOR_TESTS_DIR) / "control/saves";

std::string Library(const std::string& version) {
    return "Velmor, Version=" + version + ", Culture=neutral, PublicKeyToken=null";
}

// Every occurrence of `from` in `text` made `to`, which is as long, so that the strings'
// length prefixes still hold.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// project()'s version in four parts, missing parts 0: "0.1" is "0.1.0.0".
std::string FourParts(std::string version) {
    for (auto dots = std::count(version.begin(), version.end(), '.'); dots < 3; ++dots) {
        version += ".0";
    }
    return version;
}

TEST(SaveVersionTest, TheLibraryNamesTheProjectVersionInFourParts) {
    const std::string version = support::ProjectVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(engine::kVersion, version);
    EXPECT_EQ(engine::kVersionFourParts, FourParts(version));
    EXPECT_EQ(SaveFormat::kLibrary, Library(FourParts(version)));
    // Written for the game's classes and for each list of them.
    const std::string bytes = SaveFormat::Snapshot(*support::SampleSaveGame());
    EXPECT_NE(bytes.find(std::string(SaveFormat::kLibrary)), std::string::npos);
}

TEST(SaveVersionTest, ASaveOfAnotherVersionReads) {
    const std::string bytes = SaveFormat::Snapshot(*support::SampleSaveGame());
    // Another version of the same length: every digit changed.
    std::string other = engine::kVersionFourParts;
    std::transform(other.begin(), other.end(), other.begin(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) ? (c == '9' ? '8' : '9') : c;
    });
    const std::string renamed = ReplaceAll(bytes, SaveFormat::kLibrary, Library(other));
    ASSERT_NE(renamed, bytes);
    ASSERT_EQ(renamed.find(std::string(SaveFormat::kLibrary)), std::string::npos);
    std::string error;
    const auto game = SaveFormat::Restore(renamed, error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(support::GameDump(*game), support::GameDump(*support::SampleSaveGame()));
}

// The sample game as the game saved it before its version was recorded: every save until
// 0.1 names the library Velmor, Version=1.0.0.0.
TEST(SaveVersionTest, ASaveFromBeforeTheVersionWasRecordedReads) {
    const auto bytes = engine::Files::ReadAll(kSaves / "sample-1.0.0.0.velmor");
    const auto dump = engine::Files::ReadAll(kSaves / "sample-1.0.0.0.dump");
    ASSERT_TRUE(bytes && dump);
    ASSERT_NE(bytes->find(Library("1.0.0.0")), std::string::npos);
    std::string error;
    const auto game = SaveFormat::Restore(*bytes, error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(support::GameDump(*game), *dump);
}

}  // namespace
}  // namespace velmor
