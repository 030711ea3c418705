/*
 * Checks when the review prompt appears and what each answer does to later prompts. Two stored
 * preferences drive it: the count of games played decides whether the prompt is due, and a flag
 * set to 1 silences it for good. The tests write the count, open the prompt, answer it and read
 * the flag back. A replaced browser launcher records the addresses, so no real page opens.
 */
#include "ads/ReviewPrompt.h"

#include "engine/Browser.h"
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor {
namespace {

class ReviewPromptTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Preferences::UseMemoryOnly();
        // The launcher is static and captures this fixture, so TearDown must clear it before the
        // fixture is gone.
        engine::Browser::launcher = [this](const std::string& address) {
            opened_.push_back(address);
            return pageOpens_;
        };
        prompt_.Create();
    }
    void TearDown() override {
        engine::Browser::launcher = nullptr;
        engine::Preferences::UseMemoryOnly();
    }

    // Plays up to this many finished games and asks whether the prompt shows.
    bool ShowsAt(int games) {
        engine::Preferences::SetInt("gamesPlayed", games);
        // Hidden first, or a window left open by an earlier call would count as shown.
        prompt_.PromptWindow.Hide();
        prompt_.OpenPrompt();
        return prompt_.PromptWindow.IsShown();
    }
    static int Flag() { return engine::Preferences::GetInt("showReviewPrompt"); }

    std::vector<std::string> opened_;
    bool pageOpens_ = true;
    ReviewPrompt prompt_;
};

TEST_F(ReviewPromptTest, IsTheInstanceOnceCreatedAndStartsHidden) {
    EXPECT_EQ(ReviewPrompt::Instance, &prompt_);
    EXPECT_FALSE(prompt_.PromptWindow.IsShown());
}

// The prompt is due at exactly 3 games and at 15 or more; from 4 to 14 it stays silent.
TEST_F(ReviewPromptTest, AsksAtThreeGamesAndFromFifteenOn) {
    struct Case {
        int games;
        bool shows;
    };
    for (const Case& c : std::vector<Case>{{0, false},
                                           {2, false},
                                           {3, true},
                                           {4, false},
                                           {14, false},
                                           {15, true},
                                           {16, true},
                                           {200, true}}) {
        EXPECT_EQ(ShowsAt(c.games), c.shows) << c.games << " games";
    }
}

TEST_F(ReviewPromptTest, AnswersAndTheFlagTheyLeave) {
    struct Case {
        int games;
        void (ReviewPrompt::*answer)();
        int flag;
    };
    // Declining at 3 leaves the flag at 0, so the prompt may come back; declining at 15 sets it to
    // 1. Negative feedback and rating set it whatever the count.
    for (const Case& c : std::vector<Case>{{3, &ReviewPrompt::NotRating, 0},
                                           {15, &ReviewPrompt::NotRating, 1},
                                           {3, &ReviewPrompt::SendNegativeReview, 1},
                                           {16, &ReviewPrompt::SendNegativeReview, 1},
                                           {3, &ReviewPrompt::RateOnStore, 1}}) {
        // Clears the flag of the case before; the 1 left by declining at 15 would otherwise keep
        // the next case's prompt from showing.
        engine::Preferences::DeleteAll();
        ASSERT_TRUE(ShowsAt(c.games));
        (prompt_.*c.answer)();
        EXPECT_EQ(Flag(), c.flag) << c.games << " games";
        // Asks again at the same count, so only the flag can change the result.
        EXPECT_EQ(ShowsAt(c.games), c.flag == 0) << c.games << " games";
    }
}

TEST_F(ReviewPromptTest, DecliningAtThreeThenAtSixteenEndsTheAsking) {
    ASSERT_TRUE(ShowsAt(3));
    prompt_.NotRating();
    EXPECT_FALSE(ShowsAt(4));
    ASSERT_TRUE(ShowsAt(16));
    prompt_.NotRating();
    EXPECT_EQ(Flag(), 1);
    EXPECT_FALSE(ShowsAt(16));
    EXPECT_FALSE(ShowsAt(30));
}

TEST_F(ReviewPromptTest, RatingOpensTheStorePageAndEndsTheAsking) {
    ASSERT_TRUE(ShowsAt(3));
    prompt_.RateOnStore();
    EXPECT_EQ(opened_, std::vector<std::string>{ReviewPrompt::storeAddress});
    EXPECT_EQ(Flag(), 1);
    EXPECT_FALSE(ShowsAt(15));
}

TEST_F(ReviewPromptTest, RatingEndsTheAskingEvenWhenThePageCannotOpen) {
    // The launcher now reports failure. The page is tried once and the flag is set all the same.
    pageOpens_ = false;
    ShowsAt(15);
    prompt_.RateOnStore();
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(Flag(), 1);
    EXPECT_FALSE(ShowsAt(15));
}

TEST_F(ReviewPromptTest, OpensTheConfiguredStoreAddress) {
    const std::string saved = ReviewPrompt::storeAddress;
    ReviewPrompt::storeAddress = "https://example.com/velmor";
    prompt_.RateOnStore();
    // The address is static and shared with the other tests, so it is put back before the check.
    ReviewPrompt::storeAddress = saved;
    EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/velmor"});
}

TEST_F(ReviewPromptTest, TheDefaultStoreAddressIsAWebAddress) {
    EXPECT_TRUE(engine::Browser::IsWebAddress(ReviewPrompt::storeAddress));
}

}  // namespace
}  // namespace velmor
