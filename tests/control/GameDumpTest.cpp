#include "support/GameDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "model/Game.h"
#include "model/House.h"
#include "model/Mortgage.h"
#include "support/ChangeOneMember.h"

namespace velmor {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    return engine::Files::ReadAll(path).value_or(std::string());
}

// The text's lines; a text that ends in a newline ends in an empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The label a dump gives the object on the line that matches `line`, whose one group is the
// label's number.
int LabelOf(const std::string& dump, const std::string& line) {
    std::smatch match;
    if (!std::regex_search(dump, match, std::regex("\n" + line + "\n"))) {
        ADD_FAILURE() << "no line " << line << " in\n" << dump;
        return -1;
    }
    return std::stoi(match[1]);
}

TEST(GameDump, SharedMortgageIsDumpedOnceAndThenReferredTo) {
    Game game;
    auto shared = std::make_shared<Mortgage>(180000.0, 0.0425);
    // Equal in every value, but a record of its own: it must get a label of its own.
    auto twin = std::make_shared<Mortgage>(*shared);
    game.user.mortgages = {shared, twin};
    auto house = std::make_unique<House>();
    house->mortgage = shared;
    game.user.realEstate->usersHomes.push_back(std::move(house));

    const std::string dump = support::GameDump(game);

    const int sharedLabel = LabelOf(dump, R"(      \[0\]: #(\d+) Mortgage)");
    const int twinLabel = LabelOf(dump, R"(      \[1\]: #(\d+) Mortgage)");
    EXPECT_NE(sharedLabel, twinLabel);
    EXPECT_EQ(LabelOf(dump, R"(          mortgage: -> #(\d+))"), sharedLabel);
    // The user's loan and the two records are written out in full; the house's is not.
    std::size_t written = 0;
    for (std::size_t at = dump.find(" Mortgage\n"); at != std::string::npos;
         at = dump.find(" Mortgage\n", at + 1)) {
        ++written;
    }
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(dump.find("-> #"), dump.rfind("-> #"));
}

TEST(GameDump, QuotesTextAsUtf16Units) {
    Game game;
    game.names = {"a\n\"Q\"\\ \xc3\xa9\xf0\x9f\xa6\x96",
                  "\xff"
                  "b\xc3",
                  ""};

    const std::string dump = support::GameDump(game);

    EXPECT_NE(dump.find("\n    [0]: \"a\\u000a\\\"Q\\\"\\\\ \\u00e9\\ud83e\\udd96\"\n"),
              std::string::npos)
        << dump;
    // Bytes that are not UTF-8 cannot come out of the other side: they print as themselves.
    EXPECT_NE(dump.find("\n    [1]: \"\\xffb\\xc3\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n    [2]: \"\"\n"), std::string::npos) << dump;
}

// The dump tells two games apart by any saved member: the save's tests compare games by it.
TEST(GameDump, ShowsAChangeOfEverySavedMember) {
    const std::string before = support::GameDump(*support::SampleSaveGame());
    for (std::size_t n = 0;; ++n) {
        const auto game = support::SampleSaveGame();
        const auto changed = support::ChangeOneMember(n).In(*game);
        if (!changed) {
            break;
        }
        EXPECT_NE(support::GameDump(*game), before) << changed->path << " does not show";
    }
}

// tests/interop/sample.dump is what VelmorSaves.cs's `write` prints on Mono for the same
// sample game, so this ties the two sides together where Mono is not installed.
TEST(GameDump, SampleSaveGameDumpsAsMonoBuildsIt) {
    const std::string stored =
        ReadFile(std::filesystem::path(VELMOR_TESTS_DIR) / "interop" / "sample.dump");
    ASSERT_FALSE(stored.empty());

    const std::vector<std::string> ours = Lines(support::GameDump(*support::SampleSaveGame()));
    const std::vector<std::string> mono = Lines(stored);
    std::size_t same = 0;
    while (same < ours.size() && same < mono.size() && ours[same] == mono[same]) {
        ++same;
    }
    const auto at = [same](const std::vector<std::string>& lines) {
        return same < lines.size() ? lines[same] : std::string("(end of the dump)");
    };
    EXPECT_TRUE(same == ours.size() && same == mono.size())
        << "line " << same + 1 << " differs:\n  velmor: " << at(ours) << "\n  Mono:   " << at(mono);
}

}  // namespace
}  // namespace velmor
