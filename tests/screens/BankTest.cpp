// The bank screen: its limits, its labels, refreshed every frame, and borrowing.
#include "screens/Bank.h"

#include <gtest/gtest.h>

#include <memory>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "engine/Preferences.h"
#include "engine/Scheduler.h"
#include "model/Mortgage.h"

namespace velmor {
namespace {

// The debt as the bank shows it: a dollar sign and the grouped whole dollars.
std::string DebtText() {
    std::string text = "$";
    text += Truncate::AddCommas(static_cast<double>(GameSession::Active().current->GetDebt()));
    return text;
}

// Gives each test a new game in the active session and at most one live Bank. Bank keeps static
// pointers, so they are cleared around each test to keep one test's screen or game out of the
// next.
class BankScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Scheduler::Main().Reset();
        // Keeps preferences in memory, so the tests neither depend on stored settings nor change
        // them.
        engine::Preferences::UseMemoryOnly();
        Bank::instance = nullptr;
        Bank::game = nullptr;
        GameSession::Active().current = std::make_shared<Game>();
    }
    void TearDown() override {
        // The screen goes first, while the session and the scheduler it was shown under are still
        // in place.
        bank.reset();
        Bank::game = nullptr;
        engine::Scheduler::Main().Reset();
    }

    // The user's worth and a bank loan of `debt`, as the last day step left them.
    static Player& UserWith(double worth, double debt) {
        // CalcDebt has to come last: the screen and GetDebt use the stored debt, which does not
        // follow a new loan until it is recalculated.
        Player& user = GameSession::Active().current->user;
        user.worth = worth;
        user.loan = std::make_shared<Mortgage>(debt, 0.05);
        GameSession::Active().current->CalcDebt();
        return user;
    }

    // The new Bank is constructed before the assignment destroys the previous one. References from
    // an earlier call are dangling after that.
    Bank& Shown() {
        bank = std::make_unique<Bank>();
        bank->Show();
        return *bank;
    }

    std::unique_ptr<Bank> bank;
};

TEST_F(BankScreen, NetWorthLimitsTheSliderAndTheLoan) {
    struct Case {
        double debt;
        float maximum;
        bool accepted;
    };
    // The maximum is half the worth less the debt, but not below 0: 500,000 - 250,000 = 250,000,
    // while 600,000 of debt would give -100,000 and so 0. Acceptance follows a looser limit, as
    // 600,000 still passes and 700,000 does not.
    const Case cases[] = {
        {700'000, 0.0f, false},
        {600'000, 0.0f, true},
        {250'000, 250'000.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debt);
        Player& user = UserWith(1'000'000, c.debt);
        const double cashBefore = user.money;
        Bank& screen = Shown();
        EXPECT_FLOAT_EQ(screen.slider.Maximum(), c.maximum);
        EXPECT_FLOAT_EQ(screen.slider.Minimum(), 0.0f);

        screen.LoanButton();
        const double principal = user.loan->GetPrincipal();
        if (c.accepted) {
            // The slider sits at 0, so the loan borrows nothing.
            EXPECT_DOUBLE_EQ(user.money, cashBefore);
            // The tolerance leaves room for rounding when an accepted loan recomputes the
            // principal.
            EXPECT_NEAR(principal, c.debt, 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(user.money, cashBefore);
            EXPECT_DOUBLE_EQ(principal, c.debt);
        }
        EXPECT_EQ(GameSession::Active().current->GetDebt(), static_cast<std::int64_t>(c.debt));
    }
}

TEST_F(BankScreen, RefusedLoanLeavesTheLoanRecordAlone) {
    Player& user = UserWith(1'000'000, 700'000);
    // Holding the pointer lets the test tell the same record from a new one with equal figures.
    const auto record = user.loan;
    Bank& screen = Shown();
    // With this debt the slider's maximum is 0, so it is raised by hand, and before the value,
    // which is clamped to it. The refusal must then come from LoanButton itself.
    screen.slider.SetMaximum(50'000);
    screen.slider.SetValue(50'000);
    screen.LoanButton();
    EXPECT_EQ(user.loan, record);
    EXPECT_DOUBLE_EQ(user.loan->GetPrincipal(), 700'000);
    EXPECT_DOUBLE_EQ(user.money, Player::kStartingMoney);
}

TEST_F(BankScreen, CountsOpenLoansAndShowsTheDebt) {
    struct Case {
        double loanPrincipal;
        const char* loans;
    };
    // The two mortgages always count; the loan counts only when something noticeable is left of
    // it, and 0.1 is still too little.
    const Case cases[] = {{20'000, "3"}, {0.1, "2"}, {0.05, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loanPrincipal);
        Player& user = GameSession::Active().current->user;
        user.mortgages = {std::make_shared<Mortgage>(300'000, 0.04),
                          std::make_shared<Mortgage>(1'234'567, 0.06)};
        user.loan = std::make_shared<Mortgage>(c.loanPrincipal, 0.05);
        GameSession::Active().current->CalcDebt();
        Bank& screen = Shown();
        EXPECT_EQ(screen.currentMortgages.text, c.loans);
        EXPECT_EQ(screen.currentDebt.text, DebtText());
    }
    // Left from the last case: 300,000 + 1,234,567 + 0.05, shown without the cents.
    EXPECT_EQ(bank->currentDebt.text, "$1,534,567");
}

TEST_F(BankScreen, EveryFrameFollowsTheGame) {
    Player& user = UserWith(1'000'000, 250'000);
    Bank& screen = Shown();
    EXPECT_EQ(screen.currentDebt.text, "$250,000");
    user.loan = std::make_shared<Mortgage>(400'000, 0.05);
    GameSession::Active().current->CalcDebt();
    // One frame, without another Show, must bring both label and limit up to date: 500,000 -
    // 400,000 leaves 100,000.
    engine::Component::RunFrame();
    EXPECT_EQ(screen.currentDebt.text, "$400,000");
    EXPECT_FLOAT_EQ(screen.slider.Maximum(), 100'000.0f);
}

// The slider itself snaps to whole dollars, so 1,234.4 becomes 1,234 and the label agrees with the
// amount that would be borrowed.
TEST_F(BankScreen, AmountLabelFollowsTheSliderInWholeDollars) {
    UserWith(1'000'000, 250'000);
    Bank& screen = Shown();
    screen.slider.SetValue(1'234.4f);
    EXPECT_FLOAT_EQ(screen.slider.Value(), 1'234.0f);
    EXPECT_EQ(screen.sliderText.text, Truncate::Calc(1'234.0));
}

// Borrowing 200,000 raises the debt to 450,000 and lowers the maximum to 50,000. The slider still
// stood at 200,000, so it is pulled down, and the label must show the new value.
TEST_F(BankScreen, AfterALoanTheAmountLabelShowsTheClampedSlider) {
    Player& user = UserWith(1'000'000, 250'000);
    Bank& screen = Shown();
    screen.slider.SetValue(200'000);
    screen.LoanButton();
    EXPECT_DOUBLE_EQ(user.money, Player::kStartingMoney + 200'000);
    EXPECT_EQ(GameSession::Active().current->GetDebt(), 450'000);
    EXPECT_FLOAT_EQ(screen.slider.Maximum(), 50'000.0f);
    EXPECT_FLOAT_EQ(screen.slider.Value(), 50'000.0f);
    EXPECT_EQ(screen.sliderText.text, Truncate::Calc(50'000.0));
    EXPECT_EQ(screen.currentDebt.text, "$450,000");
}

// Covers both early states: no Bank at all, then one constructed but not shown. The debt of 7
// would become 250,000 if a refresh recalculated it.
TEST_F(BankScreen, UpdateValuesBeforeAnyShowDoesNothing) {
    Player& user = UserWith(1'000'000, 250'000);
    user.debt = 7;  // stale on purpose: a refresh must not recompute it
    Bank::UpdateValues();
    bank = std::make_unique<Bank>();
    Bank::UpdateValues();
    EXPECT_EQ(user.debt, 7);
    EXPECT_TRUE(bank->currentDebt.text.empty());
    EXPECT_TRUE(bank->currentMortgages.text.empty());
}

// No frame runs after the payment, so PayMortgagesB must refresh the label itself. DebtText reads
// the game's debt afterwards, and the last check makes sure that it really changed.
TEST_F(BankScreen, PayingMortgagesOffRefreshesTheShownScreen) {
    Player& user = UserWith(1'000'000, 250'000);
    user.money = 1'000'000;
    Bank& screen = Shown();
    GameHandler handler;
    handler.PayMortgagesB();
    EXPECT_EQ(screen.currentDebt.text, DebtText());
    EXPECT_NE(screen.currentDebt.text, "$250,000");
}

}  // namespace
}  // namespace velmor
