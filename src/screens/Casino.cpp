/*
 * Runs the table of the high-low game. OnShow shuffles and turns up a card, a guess draws the
 * second one and lets PlayerActions settle the bet, and a second later Reset shows the drawn card
 * on the left and the back on the right. The drawn card itself stays in cardtwo until the next
 * DrawCard or OnHide moves it to cardone.
 */
#include "screens/Casino.h"

#include <algorithm>
#include <numeric>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "screens/PlayPause.h"

namespace velmor {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

double UserCash() {
    return GameSession::Active().current ? GameSession::Active().current->user.money : 0.0;
}

// A name that isn't in the list gives the list's size, one past the last index.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

}  // namespace

std::vector<int> Casino::DefaultSprites() {
    std::vector<int> sprites(52);
    std::iota(sprites.begin(), sprites.end(), 0);
    return sprites;
}

double Casino::Stake(int index) {
    return PlayerActions::StakeOf(UserCash(), index);
}

void Casino::Wake() {
    deck.get().emplace();
}

void Casino::OnShow() {
    if (!deck) {
        deck.get().emplace();
    }
    deck->Shuffle();
    cardone = deck->Draw();
    SetButtonsText();
    card1.picture = cardSprites.at(static_cast<std::size_t>(GetSprite(*cardone.get())));
}

void Casino::OnHide() {
    if (cardtwo) {
        cardone = std::move(cardtwo.get());
        // A moved-from optional still counts as full, so it is emptied explicitly; Reset tests
        // cardtwo to see whether a drawn card is left.
        cardtwo.get().reset();
    }
}

void Casino::SetButtonsText() {
    for (int i = 0; i < kStakes; ++i) {
        buttonText[static_cast<std::size_t>(i)].text = "Bet: $" + Truncate::Calc2(Stake(i));
    }
}

void Casino::ClickBetButton(int index) {
    for (auto& background : buttonBackground) {
        background.color = kGrey;
    }
    betAmount = PlayerActions().Stake(index).amount;
    buttonBackground.at(static_cast<std::size_t>(index)).color = kWhite;
}

void Casino::Higher() {
    Guess(true);
}

void Casino::Lower() {
    Guess(false);
}

void Casino::Guess(bool higher) {
    if (PlayPause::IsPaused()) {
        return;
    }
    // Drawing comes first because it fills both cards, which are dereferenced below.
    DrawCard();
    // The deck is the screen's; the guess is settled with the two cards' ranks.
    last = PlayerActions().CardGuess(higher, betAmount, cardone->myRank, cardtwo->myRank);
    if (last->won) {
        Win();
    } else {
        Lose();
    }
    Invoke(1.0, [this] { Reset(); });
}

void Casino::DrawCard() {
    if (!deck) {
        deck.get().emplace();
    }
    if (cardtwo) {
        cardone = cardtwo;
    }
    cardtwo = deck->Draw();
    // Without a face-up card the drawn one stands in for it, which makes the two ranks equal.
    if (!cardone) {
        cardone = cardtwo;
    }
    card1.picture = cardSprites.at(static_cast<std::size_t>(GetSprite(*cardone.get())));
    card2.picture = cardSprites.at(static_cast<std::size_t>(GetSprite(*cardtwo.get())));
}

// Positive when the face-up card ranks higher: a King (11) against a 9 (7) gives 4. Besides equal
// ranks, 0 also stands for a missing card.
int Casino::Compare() const {
    if (!cardone || !cardtwo) {
        return 0;
    }
    return cardone->myRank - cardtwo->myRank;
}

void Casino::Win() {
    SetButtonsText();
}

void Casino::Lose() {
    SetButtonsText();
}

void Casino::Reset() {
    // Hiding the screen may have taken the drawn card away since the guess.
    if (!cardtwo) {
        return;
    }
    card1.picture = cardSprites.at(static_cast<std::size_t>(GetSprite(*cardtwo.get())));
    card2.picture = cardBack;
}

int Casino::GetSprite(const Card& c) const {
    // The ace comes first within a suit here, although it ranks highest: the Ace of hearts is 2 ×
    // 13 + 0 = 26, the King 2 × 13 + 12 = 38.
    return IndexOf(c.suit, c.mySuit) * 13 + IndexOf(c.faceUI, c.myFace);
}

}  // namespace velmor
