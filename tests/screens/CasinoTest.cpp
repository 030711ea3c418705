// The high-low card game: the deck, the card pictures, the stakes and their labels, wins
// and losses, the delayed turn of the cards and the pause.
#include "screens/Casino.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "engine/Preferences.h"
#include "engine/Scheduler.h"
#include "screens/PlayPause.h"

namespace velmor {
namespace {

using engine::Scheduler;

// Plays the high-low card game through its screen, with seeded shuffles and a clock that tests
// advance by hand. The plain tests check deck order and rank comparison alone; the fixture's tests
// put two chosen cards in place, guess, and read back cash, pictures and labels. The reference
// card and the deck are static members of Casino and the cash belongs to the active session, so
// SetUp installs a new game before it shows a new screen. A stake must be chosen before a guess
// can move cash, and the drawn card turns left only after the clock advances.
class CasinoGame : public ::testing::Test {
  protected:
    // The seed and the game are set before the screen is shown, because showing it already deals a
    // card.
    void SetUp() override {
        Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        CardDeck::SeedShuffles(7);
        GameSession::Active().current = std::make_shared<Game>();
        casino = std::make_unique<Casino>();
        casino->Show();
    }
    // The shuffle seed is static and outlives the fixture, so it is withdrawn here rather than
    // left to later tests.
    void TearDown() override {
        casino.reset();
        CardDeck::SeedShuffles(std::nullopt);
        Scheduler::Main().Reset();
    }

    // Returned by reference, so a test can set the balance as well as read it.
    static double& Cash() { return GameSession::Active().current->user.money; }

    // The last drawn card is `reference` and `drawn` lies on top of the deck, so the next
    // guess compares the two.
    static void Deal(const Card& reference, const Card& drawn) {
        Casino::cardtwo = reference;
        auto& cards = Casino::deck->myDeck;
        const auto at = std::find_if(cards.begin(), cards.end(), [&](const Card& c) {
            return c.myRank == drawn.myRank && c.mySuit == drawn.mySuit;
        });
        ASSERT_NE(at, cards.end());
        // Rotating keeps all 52 cards in their cyclic order and moves only the starting point: a b
        // c d with c wanted becomes c d a b.
        std::rotate(cards.begin(), at, cards.end());
    }

    std::unique_ptr<Casino> casino;
};

TEST(CardDeckTest, NewDeckRunsBySuitThenRankAndCyclesEvery52Draws) {
    CardDeck deck;
    ASSERT_EQ(deck.myDeck.size(), 52u);
    std::vector<std::string> first;
    for (int i = 0; i < 52; ++i) {
        const Card card = deck.Draw();
        // Ranks run from 0 for the two to 12 for the ace. Draw 13 is thus the two of the second
        // suit and draw 51 the ace of the fourth.
        EXPECT_EQ(card.getRank(), i % 13);
        EXPECT_EQ(card.getSuit(), card.suit[static_cast<std::size_t>(i / 13)]);
        first.push_back(card.getFace() + " of " + card.getSuit());
    }
    EXPECT_EQ(first.front(), "2 of spades");
    EXPECT_EQ(first.back(), "Ace of clubs");
    for (int i = 0; i < 52; ++i) {
        const Card card = deck.Draw();
        EXPECT_EQ(card.getFace() + " of " + card.getSuit(), first[static_cast<std::size_t>(i)]);
    }
}

TEST(CardDeckTest, ShuffleKeepsEveryCardOnceAndChangesTheOrder) {
    CardDeck::SeedShuffles(3);
    CardDeck deck;
    deck.Shuffle();
    CardDeck::SeedShuffles(std::nullopt);
    std::vector<int> seen(52, 0);
    bool moved = false;
    for (std::size_t i = 0; i < deck.myDeck.size(); ++i) {
        const Card& c = deck.myDeck[i];
        // The card's place in an unshuffled deck: rank 4 of the third suit gives 2 * 13 + 4 = 30.
        const int index = static_cast<int>(
            (std::find(c.suit.begin(), c.suit.end(), c.mySuit) - c.suit.begin()) * 13 + c.myRank);
        ++seen[static_cast<std::size_t>(index)];
        moved = moved || index != static_cast<int>(i);
    }
    EXPECT_TRUE(moved);
    // 52 slots that each count exactly 1 rule out both a lost card and a doubled one.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 52);
}

TEST(CardTest, ComparesByRankOnly) {
    EXPECT_LT(Card(11, 0).compareTo(Card(12, 3)), 0);
    EXPECT_EQ(Card(12, 0).compareTo(Card(12, 2)), 0);
    // The result is the difference of the ranks, 5 - 2 = 3, not just a sign.
    EXPECT_EQ(Card(5, 1).compareTo(Card(2, 1)), 3);
}

TEST_F(CasinoGame, PictureIndexFollowsSuitAndPictureOrder) {
    struct Case {
        int rank, suit, picture;
    };
    // The expected numbers fit suit * 13 + (rank + 1) % 13: the ace has the highest rank but the
    // first picture of its suit, so the ace of suit 3 is 39 and its queen 39 + 11 = 50.
    for (const Case& c : {Case{12, 3, 39}, Case{0, 0, 1}, Case{12, 0, 0}, Case{11, 2, 38},
                          Case{8, 1, 22}, Case{10, 3, 50}}) {
        EXPECT_EQ(casino->GetSprite(Card(c.rank, c.suit)), c.picture)
            << c.rank << " of suit " << c.suit;
    }
}

TEST_F(CasinoGame, ShowingDealsAFaceUpCardAndLabelsTheStakes) {
    ASSERT_TRUE(Casino::cardone.get().has_value());
    EXPECT_EQ(casino->card1.picture, casino->GetSprite(*Casino::cardone.get()));
    struct Case {
        double cash;
        std::vector<std::string> labels;
    };
    // The stakes are no fixed share of the cash: the top one is 5 % of one million but only 1 % of
    // ten million.
    for (const Case& c :
         {Case{1000000, {"Bet: $5 K", "Bet: $10 K", "Bet: $25 K", "Bet: $50 K"}},
          Case{10000000, {"Bet: $10 K", "Bet: $25 K", "Bet: $50 K", "Bet: $100 K"}}}) {
        Cash() = c.cash;
        casino->SetButtonsText();
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(casino->buttonText[i].text, c.labels[i]) << c.cash;
        }
    }
}

TEST_F(CasinoGame, BetButtonFixesTheStakeAndLightsItsButton) {
    Cash() = 1000000;
    casino->ClickBetButton(2);
    EXPECT_DOUBLE_EQ(casino->betAmount, 25000);
    for (std::size_t i = 0; i < 4; ++i) {
        const float shade = i == 2 ? 1.0f : 0.5f;
        EXPECT_EQ(casino->buttonBackground[i].color, (engine::Color{shade, shade, shade, 1}));
    }
}

TEST_F(CasinoGame, GuessesWinOnTheRightSideAndLoseOnEqualRanks) {
    struct Case {
        Card reference, drawn;
        bool higher;
        double change;
    };
    const Case cases[] = {
        {Card(11, 1), Card(12, 0), true, 50000},  // king, then ace
        {Card(11, 1), Card(12, 0), false, -50000},
        {Card(12, 0), Card(12, 2), true, -50000},  // ace, then another ace
        {Card(12, 0), Card(12, 2), false, -50000},
        {Card(5, 3), Card(0, 2), false, 50000},
        {Card(5, 3), Card(0, 2), true, -50000},
    };
    for (const Case& c : cases) {
        // Cash and stake are set afresh for each case, since the previous guess changed the
        // balance and a stake keeps the amount it had when its button was clicked.
        Cash() = 1000000;
        casino->ClickBetButton(3);
        Deal(c.reference, c.drawn);
        c.higher ? casino->Higher() : casino->Lower();
        EXPECT_DOUBLE_EQ(Cash(), 1000000 + c.change) << c.reference.myRank << c.higher;
        EXPECT_EQ(casino->card1.picture, casino->GetSprite(c.reference));
        EXPECT_EQ(casino->card2.picture, casino->GetSprite(c.drawn));
        // The label follows the new balance at once: after a win it offers 5 % of 1,050,000, which
        // is 52,500.
        EXPECT_EQ(casino->buttonText[3].text,
                  "Bet: $" + Truncate::Calc2((1000000 + c.change) * 0.05));
    }
}

TEST_F(CasinoGame, StakeStaysUntilTheNextBetButton) {
    Cash() = 1000000;
    casino->ClickBetButton(3);
    Deal(Card(11, 1), Card(12, 0));
    casino->Higher();
    Deal(Card(11, 1), Card(12, 0));
    casino->Higher();
    // Both wins pay the 50,000 fixed at the click. A stake worked out again after the first win
    // would have ended at 1,102,500.
    EXPECT_DOUBLE_EQ(Cash(), 1100000);
}

TEST_F(CasinoGame, GuessWithoutABetChangesNoCash) {
    Cash() = 1000000;
    Deal(Card(11, 1), Card(12, 0));
    // A wrong guess on purpose: any stake would show as a loss.
    casino->Lower();
    EXPECT_DOUBLE_EQ(Cash(), 1000000);
    EXPECT_TRUE(Casino::cardtwo.get().has_value());
}

TEST_F(CasinoGame, CashInDebtStakesNothing) {
    Cash() = -2000000;
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(Casino::Stake(i), 0) << i;
    }
    casino->ClickBetButton(3);
    Deal(Card(11, 1), Card(12, 0));
    // This guess loses. With 5 % of the debt as stake, -100,000, losing would raise the cash, so
    // the stake has to stop at zero.
    casino->Lower();
    EXPECT_DOUBLE_EQ(Cash(), -2000000);
    EXPECT_EQ(casino->buttonText[0].text, "Bet: $" + Truncate::Calc2(0));
}

TEST_F(CasinoGame, DrawnCardTurnsLeftAndBackShowsASecondLater) {
    Deal(Card(11, 1), Card(12, 0));
    casino->Higher();
    Scheduler::Main().Advance(0.9);
    EXPECT_EQ(casino->card2.picture, casino->GetSprite(Card(12, 0)));
    Scheduler::Main().Advance(0.2);
    EXPECT_EQ(casino->card1.picture, casino->GetSprite(Card(12, 0)));
    EXPECT_EQ(casino->card2.picture, casino->cardBack);
}

TEST_F(CasinoGame, TwoGuessesWithinASecondBothPlay) {
    Cash() = 1000000;
    casino->ClickBetButton(0);
    Deal(Card(11, 1), Card(12, 0));
    casino->Higher();
    Scheduler::Main().Advance(0.5);
    // Read before guessing, because the draw moves the deck on.
    const Card second = Casino::deck->myDeck.front();
    casino->Higher();
    EXPECT_DOUBLE_EQ(Cash(), 1000000 + 5000 - 5000);  // the ace can only be equalled
    // Now 1.1 s after the first guess but only 0.6 s after the second: the turn the first one
    // scheduled already shows the newest card on the left.
    Scheduler::Main().Advance(0.6);
    EXPECT_EQ(casino->card1.picture, casino->GetSprite(second));
    EXPECT_EQ(casino->card2.picture, casino->cardBack);
}

TEST_F(CasinoGame, TurnAfterTheScreenWasHiddenDoesNothing) {
    Deal(Card(11, 1), Card(12, 0));
    casino->Higher();
    casino->Hide();
    // Hiding makes the drawn ace the reference at once, so the turn still pending must find
    // nothing left to move.
    EXPECT_FALSE(Casino::cardtwo.get().has_value());
    EXPECT_EQ(Casino::cardone->myRank, 12);
    const int left = casino->card1.picture;
    const int right = casino->card2.picture;
    Scheduler::Main().Advance(1.5);
    EXPECT_EQ(casino->card1.picture, left);
    EXPECT_EQ(casino->card2.picture, right);
}

TEST_F(CasinoGame, PausedGameRefusesToDeal) {
    PlayPause toggle;
    toggle.Show();
    engine::Component::RunFrame();
    toggle.Pause();
    Cash() = 1000000;
    casino->ClickBetButton(3);
    Deal(Card(11, 1), Card(12, 0));
    const int right = casino->card2.picture;
    casino->Higher();
    EXPECT_DOUBLE_EQ(Cash(), 1000000);
    EXPECT_EQ(casino->card2.picture, right);
    EXPECT_FALSE(casino->IsInvoking());
    toggle.Play();
    // The refused guess drew no card and the stake stayed fixed, so the same king and ace are
    // compared now and win 50,000.
    casino->Higher();
    EXPECT_DOUBLE_EQ(Cash(), 1050000);
}

}  // namespace
}  // namespace velmor
