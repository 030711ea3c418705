/*
 * Draws the bank's figures from its screen object each frame, then offers two moves, each a
 * MoveButton given the matching PlayerAction: a loan of the slider's amount and paying off the
 * mortgages.
 */
#include "app/views/BankView.h"

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"
#include "control/PlayerActions.h"

namespace velmor::app {

void BankView::Draw() {
    Bank& b = *bank_;
    Ui::Text("Debt: " + b.currentDebt.text);
    Ui::Text("Open loans and mortgages: " + b.currentMortgages.text);
    Ui::Text("Amount to borrow, up to half your net worth less your debt:");
    Ui::Slider("##loan-amount", b.slider, std::min(FullWidth(), 520.0f));
    Ui::Text("Borrow " + (b.sliderText.text.empty() ? std::string("0") : b.sliderText.text));
    // The slider is drawn first, so a drag made this frame already counts in the amount.
    if (MoveButton("Take the loan##loan",
                   PlayerAction::Borrow(static_cast<double>(b.slider.Value())))) {
        b.LoanButton();
    }
    Ui::SameLineIfFits("Pay off mortgages");
    if (MoveButton("Pay off mortgages##payoff", PlayerAction::PayOff())) {
        Made(PlayerActions().PayOff());
    }
}

}  // namespace velmor::app
