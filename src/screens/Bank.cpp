/*
 * Shows the user's debt and open loans and lends the amount picked on a slider. Showing the screen
 * sets the shared instance and game, which the static UpdateValues needs before it can write the
 * labels, whether called from the frame refresh or as the session's mortgagesPaid callback.
 */
#include "screens/Bank.h"

#include <cstdint>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"
#include "control/Truncate.h"

namespace velmor {

Bank::~Bank() {
    // Another Bank may have been shown since, and its registration must survive this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void Bank::Wake() {
    slider.SetMinimum(0.0f);
    slider.SetWholeNumbers(true);
    slider.AddChangeHandler([this](float) { ChangeSlideValue(); });
    // A static function holds no Bank, so with no instance set the call just returns.
    GameSession::Active().screens.mortgagesPaid = &Bank::UpdateValues;
}

void Bank::OnShow() {
    instance = this;
    game = GameSession::Active().current;
    Refresh();
}

void Bank::EveryFrame() {
    Refresh();
}

void Bank::Refresh() {
    UpdateValues();
    if (game) {
        slider.SetMaximum(static_cast<float>(game->user.CanGetLoanAmount()));
    }
}

void Bank::UpdateValues() {
    if (instance == nullptr || !game) {
        return;
    }
    auto count = static_cast<std::int32_t>(game->GetMortgageCount());
    const auto& loan = game->user.loan;
    // An unpaid loan counts as one more: three mortgages and a loan show 4.
    if (loan && !loan->IsPaid()) {
        count += 1;
    }
    instance->currentDebt.text =
        Truncate::Dollars(Truncate::AddCommas(static_cast<double>(game->GetDebt())));
    instance->currentMortgages.text = Truncate::AddCommas(count);
}

void Bank::ChangeSlideValue() {
    sliderText.text = Truncate::Calc(static_cast<double>(slider.Value()));
}

void Bank::LoanButton() {
    const double amount = static_cast<double>(slider.Value());
    if (!game) {
        return;
    }
    // The bank lends while the debt is at most two thirds of the net worth.
    last = PlayerActions().Borrow(amount);
    if (last->count == 0) {
        return;  // refused: nothing changes, nothing is shown
    }
    // Borrowing alters the debt, so the slider's maximum is set again before its label is
    // rewritten.
    Refresh();
    ChangeSlideValue();
}

}  // namespace velmor
