// The table of prestige kinds: each bought level travels from the preference store,
// through the controller, into the user of a new game and through a save, under its own
// key and member. One row per kind, with every other level at 0, so a row left out of
// any of them, or crossed with another's, fails.
#include "model/PrestigeKind.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "control/GameHandler.h"
#include "control/SaveFormat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor {
namespace {

using engine::Preferences;

class PrestigeKindTravels : public ::testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override {
        Preferences::UseMemoryOnly();
        engine::Scheduler::Main().Reset();
        engine::Random::Seed(5);
        handler = std::make_unique<GameHandler>();
    }
    void TearDown() override {
        handler.reset();
        engine::Scheduler::Main().Reset();
    }

    const PrestigeKind& kind = kPrestigeKinds[GetParam()];
    static constexpr int kBought = 7;
    // The level every kind should hold: the bought one for this row's kind, else none.
    int Expected(const PrestigeKind& k) const { return &k == &kind ? kBought : 0; }

    std::unique_ptr<GameHandler> handler;
    engine::LogCapture quiet;
};

TEST_P(PrestigeKindTravels, FromThePreferencesThroughANewUserAndASave) {
    Preferences::SetInt(kind.key, kBought);
    Preferences::SetInt("gamesPlayed", 10);  // past the first ten: no luck bonus

    handler->NewGame();
    ASSERT_NE(GameSession::Active().current, nullptr);
    std::string error;
    const std::shared_ptr<Game> restored =
        SaveFormat::Restore(SaveFormat::Snapshot(*GameSession::Active().current), error);
    ASSERT_NE(restored, nullptr) << error;

    const PrestigeLevels stored = GameHandler::StoredPrestige();
    for (const PrestigeKind& k : kPrestigeKinds) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(stored.*k.level, Expected(k));
        EXPECT_EQ(GameSession::Active().prestige.*k.level, Expected(k));
        EXPECT_EQ(Seam::Get().Prestige().*k.level, Expected(k));
        EXPECT_EQ(GameSession::Active().current->user.*k.saved, Expected(k));
        EXPECT_EQ(restored->user.*k.saved, Expected(k));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PrestigeKindTravels,
                         ::testing::Range(std::size_t{0}, kPrestigeKinds.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(kPrestigeKinds[info.param].name);
                         });

}  // namespace
}  // namespace velmor
