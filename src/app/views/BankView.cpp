#include "app/views/BankView.h"

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

void BankView::Draw() {
    Bank& b = *bank_;
    Ui::Text("Debt: " + b.currentDebt.text);
    Ui::Text("Open loans and mortgages: " + b.currentMortgages.text);
    Ui::Text("Amount to borrow, up to half your net worth less your debt:");
    Ui::Slider("##loan-amount", b.slider, std::min(FullWidth(), 520.0f));
    Ui::Text("Borrow " + (b.sliderText.text.empty() ? std::string("0") : b.sliderText.text));
    const auto& game = GameHandler::current;
    if (MoveButton("Take the loan##loan",
                   game ? NewsLog::LoanRefusal(*game, static_cast<double>(b.slider.Value()))
                        : std::string())) {
        b.LoanButton();
    }
    Ui::SameLineIfFits("Pay off mortgages");
    if (MoveButton("Pay off mortgages##payoff",
                   game ? NewsLog::PayOffRefusal(*game) : std::string())) {
        controller_->PayMortgagesB();
    }
}

}  // namespace velmor::app
