#include "sim/GameState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ChangeOneMember.h"
#include "support/GameDump.h"

namespace velmor::sim {
namespace {

bool LeftOut(const support::ChangedMember& changed) {
    for (const SavedMember& left : MembersLeftOut()) {
        if (left.owner == changed.owner && left.member == changed.member) {
            return true;
        }
    }
    return false;
}

// The sample game holds every saved class with a value in every member, so each member the
// save's tables list is changed once here: the state must show the change, unless it is
// one of the members the state says it leaves out, which must then change nothing.
TEST(GameState, ShowsEverySavedMemberButThoseItLeavesOut) {
    const std::string before = GameState(*support::SampleSaveGame()).dump();
    std::map<std::string, bool> leftOutReached;
    for (const SavedMember& left : MembersLeftOut()) {
        leftOutReached[std::string(left.owner).append(".").append(left.member)] = false;
    }
    for (std::size_t n = 0;; ++n) {
        const auto game = support::SampleSaveGame();
        const auto changed = support::ChangeOneMember(n).In(*game);
        if (!changed) {
            break;
        }
        const bool shows = GameState(*game).dump() != before;
        if (LeftOut(*changed)) {
            EXPECT_FALSE(shows) << changed->path << " is left out of the state, but shows";
            leftOutReached[changed->owner + "." + changed->member] = true;
        } else {
            EXPECT_TRUE(shows) << changed->path << " does not show in the state";
        }
    }
    for (const auto& [member, reached] : leftOutReached) {
        EXPECT_TRUE(reached) << member
                             << " is said to be left out, but the save has no such member";
    }
}

// A participant without a property portfolio shows no properties and no management.
TEST(GameState, APlayerWithoutRealEstateShowsItsListsEmptyAndItsPartsNull) {
    const auto game = support::SampleSaveGame();
    game->AIs[0].realEstate = nullptr;

    const nlohmann::json opponent = GameState(*game).at("opponents").at(0);

    EXPECT_EQ(opponent.at("properties"), nlohmann::json::array());
    EXPECT_TRUE(opponent.at("management").is_null());
    EXPECT_EQ(opponent.at("name"), game->AIs[0].name);
}

}  // namespace
}  // namespace velmor::sim
