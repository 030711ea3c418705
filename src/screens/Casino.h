#pragma once

#include <array>
#include <optional>
#include <vector>
#include "engine/Context.h"

#include "control/ActionResult.h"
#include "control/PlayerActions.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/Card.h"
#include "screens/CardDeck.h"

namespace velmor {

// The high-low card game: the user picks a stake, a share of the cash with a cap, and
// guesses whether the next card from the deck ranks above or below the face-up one. A
// right guess pays the stake, a wrong one or an equal rank takes it. The deck and both
// cards outlive the screen.
class Casino : public engine::Component {
  public:
    static constexpr int kStakes = PlayerActions::kStakes;
    static constexpr std::array<double, kStakes> kShare = PlayerActions::kStakeShare;
    static constexpr std::array<double, kStakes> kCap = PlayerActions::kStakeCap;

    // Picture indexes of the 52 cards, by suit and within a suit ace, 2 ... king; and of
    // the back. The layout may replace them; by default a card's picture is its index.
    std::vector<int> cardSprites = DefaultSprites();
    int cardBack = 52;
    // The bet buttons' labels, in stake order, and the backgrounds of those buttons.
    std::array<engine::Text, kStakes> buttonText;
    std::array<engine::Image, kStakes> buttonBackground;
    // The face-up card on the left and the drawn card on the right.
    engine::Image card1;
    engine::Image card2;
    double betAmount = 0;
    // What the last guess did, for the window to tell.
    std::optional<ActionResult> last;

    // The deck and the two cards, kept by the session between the screen's instances.
    struct Table {
        std::optional<CardDeck> deck;
        std::optional<Card> cardone;
        std::optional<Card> cardtwo;
    };
    static constexpr engine::HeldMember<&Table::deck> deck{};
    static constexpr engine::HeldMember<&Table::cardone> cardone{};
    static constexpr engine::HeldMember<&Table::cardtwo> cardtwo{};

    void SetButtonsText();
    void ClickBetButton(int index);
    void Higher();
    void Lower();
    void DrawCard();
    int Compare() const;
    // The screen's side of a right or a wrong guess, once the guess has been settled: the
    // stakes follow the new cash.
    void Win();
    void Lose();
    void Reset();
    int GetSprite(const Card& c) const;

    // Stake `index` out of the user's cash now: never below nothing, even in debt.
    static double Stake(int index);

  protected:
    void Wake() override;
    void OnShow() override;
    void OnHide() override;

  private:
    static std::vector<int> DefaultSprites();
    // Plays one guess; `higher` picks the button.
    void Guess(bool higher);
};

}  // namespace velmor
