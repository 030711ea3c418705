/*
 * Checks that showing the profile screen fills its four labels from the stored preferences, with
 * zeros and an empty difficulty when nothing is stored. The fixture switches the preferences to
 * memory only before and after each test.
 */
#include "meta/ProfileScreen.h"

#include "control/Truncate.h"
#include "engine/Preferences.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

class ProfileScreenTest : public testing::Test {
  protected:
    void SetUp() override { engine::Preferences::UseMemoryOnly(); }
    void TearDown() override { engine::Preferences::UseMemoryOnly(); }

    ProfileScreen screen_;
};

TEST_F(ProfileScreenTest, AFreshProfileShowsNothingPlayed) {
    screen_.Show();
    EXPECT_EQ(screen_.gamesPlayed.text, "0");
    EXPECT_EQ(screen_.netWorth.text, Truncate::CalcPrice(0.0));
    // The line above ties the label to the shared price format; this one pins what that format
    // gives for zero.
    EXPECT_EQ(screen_.netWorth.text, "$0");
    EXPECT_EQ(screen_.difficultyWon.text, "");
    EXPECT_EQ(screen_.playersEliminated.text, "0");
}

TEST_F(ProfileScreenTest, ShowsTheStoredStatistics) {
    engine::Preferences::SetInt("gamesPlayed", 12);
    engine::Preferences::SetFloat("highestNetWorth", 1234567.0f);
    engine::Preferences::SetString("highestDifficultyWon", "Hard");
    engine::Preferences::SetInt("playersEliminated", 57);
    screen_.Show();
    EXPECT_EQ(screen_.gamesPlayed.text, "12");
    // A float holds 1234567 exactly, so the stored value and this double format alike.
    EXPECT_EQ(screen_.netWorth.text, Truncate::CalcPrice(1234567.0));
    EXPECT_EQ(screen_.difficultyWon.text, "Hard");
    EXPECT_EQ(screen_.playersEliminated.text, "57");
}

}  // namespace
}  // namespace velmor
