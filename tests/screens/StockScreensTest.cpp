// The stock screens: the buy screen's tabs, rows, labels and trades; the industry screen's
// table, selection, refresh and sale; the sell and manage buttons; and the management
// screen's sliders, their headroom and the percentages written back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "screens/BusinessPanelUI.h"
#include "screens/IndustryDetailsPanel.h"
#include "screens/ManageBusinessPanelUI.h"
#include "screens/ShowManageSellButtons.h"

namespace velmor {
namespace {

using engine::Scheduler;

// The table's row colours: grey for a row that is not selected, green for the one that is.
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Quote draws of 0: at a market condition of 0.5 every quote is the bare price.
class BarePrices {
  public:
    // One zero is scripted for each quote draw, so `draws` is the number of quotes the screens are
    // expected to take. Tests read Remaining() or Taken() afterwards, which catches a screen that
    // quotes too often or too seldom.
    explicit BarePrices(int draws) {
        for (int i = 0; i < draws; ++i) {
            script.Add({0.0});
        }
    }
    // Built from an empty list; the constructor body then adds the draws one by one.
    engine::ScriptedRandom script{std::initializer_list<double>{}};
};

// Builds a game of 25 companies with known prices and shows the real screens over it. The screens
// meet through shared state: the static industryIndex picks the industry, the table's selected row
// picks the company, and both the button switch and the management screen go by that selection. A
// company's global index is industry * 5 + row, so row 2 of industry 3 is company 17.
class StockScreens : public ::testing::Test {
  protected:
    // industryIndex is static and outlives the screens, so it is set to 0 here and again in
    // TearDown; otherwise a test would open on the tab the last one left. The fixed seed makes the
    // quotes of tests without a script repeatable.
    void SetUp() override {
        Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        engine::Random::Seed(5);
        BusinessPanelUI::industryIndex = 0;
        handler = std::make_unique<GameHandler>();
        handler->Create();
        GameSession::Active().current = std::make_shared<Game>();
        // Together with the price of 10 below, this lets a scripted draw of 0 quote exactly 10 for
        // a company.
        game().marketCondition = 0.5;
        for (int g = 0; g < 25; ++g) {
            Company(g).stockPrice = 10.0;
        }
        user().money = 1e6;
    }
    // The screens go before the handler and before the scheduler is reset, so they are destroyed
    // while the controller they were shown with still exists.
    void TearDown() override {
        manage.reset();
        buttons.reset();
        details.reset();
        buy.reset();
        handler.reset();
        BusinessPanelUI::industryIndex = 0;
        Scheduler::Main().Reset();
    }

    // Dereferences the current game, as do the three helpers below, so none of them may be used
    // while the session has no game.
    static Game& game() { return *GameSession::Active().current; }
    static Player& user() { return game().user; }
    static Business& Company(int global) { return game().businesses.BusinessAt(global); }
    // Returns a reference, so tests set a holding directly, without a trade, a quote or any cash.
    static std::int64_t& Held(int global) { return user().stocks.at(global); }

    BusinessPanelUI& ShownBuy() {
        // Each call makes a new screen; a reference from an earlier call is no longer valid after
        // it.
        buy = std::make_unique<BusinessPanelUI>();
        buy->Show();
        return *buy;
    }
    // The industry screen with its button switch, as the screen layout has them.
    IndustryDetailsPanel& ShownDetails() {
        // Both objects are new on each call, so a selection made in an earlier table is gone. The
        // table is shown before the switch whose buttons depend on it.
        details = std::make_unique<IndustryDetailsPanel>();
        buttons = std::make_unique<ShowManageSellButtons>();
        details->Show();
        buttons->Show();
        return *details;
    }
    // The management screen of row `row` of the industry shown.
    ManageBusinessPanelUI& ShownManage(int row) {
        // An existing table is kept, even if industryIndex has changed since it was shown. The row
        // is selected before the management screen is shown because that screen takes its company
        // on showing. A row of -1 leaves no company selected.
        if (!details) {
            ShownDetails();
        }
        details->SelectBusiness(row);
        // The same screen object is shown again on later calls, so slider values and maxima left
        // by one company are still there when the next one is loaded. Tests hide it between two
        // showings, and their reference stays valid.
        if (!manage) {
            manage = std::make_unique<ManageBusinessPanelUI>();
        }
        manage->Show();
        return *manage;
    }
    // Takes fractions of 1, while the sliders and labels count in whole percent: 0.33 here is 33
    // on the slider.
    static void SetPercentages(Business& company, double marketing, double competition,
                               double productSales) {
        company.SetMarketingPercentage(marketing);
        company.SetCompetitionPercentage(competition);
        company.SetProductSalesPercentage(productSales);
    }
    // The three buttons shown: big sell, small sell, manage.
    std::array<bool, 3> ButtonsShown() const {
        // Needs the switch made by ShownDetails(); the order of the three values is the one the
        // expectations are written in.
        return {buttons->BigSellButton.IsShown(), buttons->SmallSellButton.IsShown(),
                buttons->ManageButton.IsShown()};
    }

    // Declared before the screens, so it is also the last of them to be destroyed if the members
    // are left to their destructors.
    std::unique_ptr<GameHandler> handler;
    std::unique_ptr<BusinessPanelUI> buy;
    std::unique_ptr<IndustryDetailsPanel> details;
    std::unique_ptr<ShowManageSellButtons> buttons;
    std::unique_ptr<ManageBusinessPanelUI> manage;
    engine::LogCapture quiet;
};

TEST_F(StockScreens, TheBuyScreenOpensOnAutomotiveAndReopensOnTheLastTab) {
    BusinessPanelUI& screen = ShownBuy();
    EXPECT_EQ(BusinessPanelUI::instance, &screen);
    EXPECT_EQ(screen.industry.text, "Automotive");
    EXPECT_EQ(screen.businessNames[0].text, "OreeShoob Automobiles");
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(screen.businessNames[b].text, game().businesses.Automotive.businesses[b].name);
    }

    // The order of the titles is the order of the industry indexes, so title i belongs to
    // companies i * 5 to i * 5 + 4. The last row is compared as well, which for Pharma is company
    // 2 * 5 + 4 = 14.
    const char* const titles[] = {"Automotive", "Energy", "Pharma", "Retail", "Technology"};
    for (int i = 0; i < 5; ++i) {
        screen.SwitchTab(i);
        EXPECT_EQ(screen.industry.text, titles[i]);
        EXPECT_EQ(screen.businessNames[4].text, Company(i * 5 + 4).name);
    }
    screen.SwitchTab(2);
    EXPECT_EQ(screen.businessNames[0].text, "Scarlet Seal Pharmaceuticals");
    // Tabs that do not exist change nothing.
    screen.SwitchTab(5);
    // 5 and -1 are the nearest indexes outside the range 0 to 4.
    screen.SwitchTab(-1);
    EXPECT_EQ(BusinessPanelUI::industryIndex, 2);
    EXPECT_EQ(screen.industry.text, "Pharma");

    // A new screen in the same process opens where the last one was left.
    buy.reset();
    // Destroying the screen clears `instance` but leaves industryIndex at 2, which is what the
    // next screen opens on.
    EXPECT_EQ(BusinessPanelUI::instance, nullptr);
    BusinessPanelUI& again = ShownBuy();
    EXPECT_EQ(again.industry.text, "Pharma");
    EXPECT_EQ(again.businessNames[0].text, "Scarlet Seal Pharmaceuticals");
}

TEST_F(StockScreens, EveryRowTradesItsOwnCompany) {
    BusinessPanelUI& screen = ShownBuy();
    for (int i = 0; i < 5; ++i) {
        screen.SwitchTab(i);
        for (int b = 0; b < 5; ++b) {
            // Every company gets a different quantity, its global index plus one, so a trade
            // booked to the wrong row or tab shows up as a wrong count below.
            screen.sliders[b].SetValue(static_cast<float>(i * 5 + b + 1));
            screen.BuyStocks(b);
        }
    }
    for (int g = 0; g < 25; ++g) {
        EXPECT_EQ(Held(g), g + 1) << g;
    }

    // The Retail tab's third row is company 17.
    screen.SwitchTab(3);
    screen.sliders[2].SetValue(10.0f);
    screen.SellStocks(2);
    // Company 17 held 18 and sold 10. Companies 12 and 22 are the same row on the neighbouring
    // tabs and keep what they had.
    EXPECT_EQ(Held(17), 8);
    EXPECT_EQ(Held(12), 13);
    EXPECT_EQ(Held(22), 23);
}

TEST_F(StockScreens, TheQuantityReachesAsFarAsTheCashBuysAndFollowsEveryTrade) {
    user().money = 1'000;
    Company(1).availableStocks = 50;
    BarePrices quotes(5 + 2 + 5);  // the showing, the purchase, the refresh after it
    BusinessPanelUI& screen = ShownBuy();
    // Cash of 1,000 at a price of 10 buys 100 shares; company 1 stops at 50 because no more are
    // available.
    const float before[] = {100, 50, 100, 100, 100};
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(screen.sliders[b].Maximum(), before[b]) << b;
        EXPECT_EQ(screen.sliders[b].Minimum(), 0.0f);
    }

    screen.sliders[0].SetValue(30.0f);
    screen.BuyStocks(0);
    EXPECT_EQ(Held(0), 30);
    // Thirty shares at 10 cost 300. The 700 left buys 70, so each maximum drops to 70 except
    // company 1's, where the 50 available are still the tighter limit.
    EXPECT_DOUBLE_EQ(user().money, 700);
    const float after[] = {70, 50, 70, 70, 70};
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(screen.sliders[b].Maximum(), after[b]) << b;
    }
    // The slider stays at 30 after the trade, since 30 is still below the new maximum of 70.
    EXPECT_EQ(screen.texts[0].text, "Buy 30");
    EXPECT_EQ(quotes.script.Remaining(), 0u);
}

TEST_F(StockScreens, LabelsShowTheSlidersValues) {
    user().money = 1e9;
    BusinessPanelUI& screen = ShownBuy();
    EXPECT_EQ(screen.texts[3].text, "Buy 0");
    screen.sliders[3].SetValue(250.0f);
    EXPECT_EQ(screen.texts[3].text, "Buy 250");
    // The label has seven significant digits, so 12,345,678 turns into exponent form. The billion
    // in cash is there to let the slider reach that far.
    screen.sliders[3].SetValue(12'345'678.0f);
    EXPECT_EQ(screen.texts[3].text, "Buy 1.234568E+07");

    // A smaller maximum moves the slider, and the label with it.
    user().money = 100;
    // The maxima are worked out again on the switch, even to the tab already shown. With 100 in
    // cash and quotes near 10 the slider is pulled down to about 10.
    screen.SwitchTab(0);
    std::string label = "Buy ";
    // Quotes are random in this test, so the expected text is built from the slider's own maximum
    // instead of a fixed number.
    label += engine::NumberText::Of(screen.sliders[3].Maximum());
    EXPECT_EQ(screen.texts[3].text, label);
    EXPECT_LE(screen.sliders[3].Value(), 11.0f);

    Held(2) = 100;
    IndustryDetailsPanel& table = ShownDetails();
    table.SelectBusiness(2);
    table.sellSlider.SetValue(40.0f);
    EXPECT_EQ(table.sellButtonText.text, "Sell 40 stock.");

    SetPercentages(Company(0), 0.33, 0, 0);
    ManageBusinessPanelUI& panel = ShownManage(0);
    EXPECT_EQ(panel.texts[0].text, "33%");
    EXPECT_EQ(panel.texts[1].text, "0%");
    panel.sliders[2].SetValue(7.0f);
    EXPECT_EQ(panel.texts[2].text, "7%");
}

TEST_F(StockScreens, QuantitiesAreCutToWholeShares) {
    BusinessPanelUI& screen = ShownBuy();
    // A slider that moves freely, as a screen may lay it out.
    screen.sliders[1].SetWholeNumbers(false);
    // The fraction is dropped, not rounded: buying 2,999.9 gives 2,999 shares, where rounding
    // would give 3,000.
    screen.sliders[1].SetValue(2'999.9f);
    screen.BuyStocks(1);
    EXPECT_EQ(Held(1), 2'999);

    screen.sliders[1].SetValue(1'000.9f);
    screen.SellStocks(1);
    // 1,000.9 sells 1,000, and 2,999 - 1,000 leaves 1,999.
    EXPECT_EQ(Held(1), 1'999);
}

TEST_F(StockScreens, OneSaleSellsAtMostTheLargest32BitCount) {
    // Above the 32-bit limit, yet exactly representable as a float, so the slider can hold the
    // full count. The first sale is cut to 2,147,483,647 and leaves 852,516,353.
    constexpr std::int64_t kHeld = 3'000'000'000;
    constexpr std::int64_t kLeft = kHeld - 2'147'483'647;

    Held(3) = kHeld;
    IndustryDetailsPanel& table = ShownDetails();
    table.SelectBusiness(3);
    EXPECT_EQ(table.sellSlider.Maximum(), 3e9f);
    table.sellSlider.SetValue(3e9f);
    table.SellStock();
    EXPECT_EQ(Held(3), kLeft);
    // The selection is made again: the slider reaches as far as the holding left.
    EXPECT_EQ(table.sellSlider.Maximum(), static_cast<float>(kLeft));

    // The buy screen's sale has the same limit.
    user().money = 1e12;
    Held(4) = kHeld;
    BusinessPanelUI& screen = ShownBuy();
    screen.sliders[4].SetValue(3e9f);
    // Without this the sale could pass on a clamped slider and test nothing about the limit.
    ASSERT_EQ(screen.sliders[4].Value(), 3e9f);
    screen.SellStocks(4);
    EXPECT_EQ(Held(4), kLeft);
    // ... and never sells more than is held.
    screen.sliders[4].SetValue(3e9f);
    screen.SellStocks(4);
    // The request is again cut to 2,147,483,647, but only 852,516,353 are held, so the second sale
    // empties the holding.
    EXPECT_EQ(Held(4), 0);
}

TEST_F(StockScreens, TheManageButtonShowsForAMajorityOnly) {
    // Exactly 5,000,000,000 shares are not yet a majority; one more is.
    const struct {
        std::int64_t held;
        bool owns;
    } cases[] = {{5'000'000'000, false}, {5'000'000'001, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // Company 6 is row 1 of industry 1, the row selected below.
        Held(6) = c.held;
        BusinessPanelUI::industryIndex = 1;
        IndustryDetailsPanel& table = ShownDetails();
        // Until a row is selected no majority is known, so the big sell button stands alone,
        // whatever is held.
        EXPECT_EQ(ButtonsShown(), (std::array<bool, 3>{true, false, false}));
        table.SelectBusiness(1);
        EXPECT_EQ(table.ownsBusiness, c.owns);
        // A majority swaps the big sell button for the small one and the manage button.
        EXPECT_EQ(ButtonsShown(), (std::array<bool, 3>{!c.owns, c.owns, c.owns}));

        // Hiding the screen clears the majority, and the buttons follow at once.
        table.Hide();
        EXPECT_FALSE(table.ownsBusiness);
        EXPECT_EQ(ButtonsShown(), (std::array<bool, 3>{true, false, false}));
        buttons->Hide();
        EXPECT_EQ(ButtonsShown(), (std::array<bool, 3>{true, false, false}));
    }
}

TEST_F(StockScreens, EitherSellButtonSellsTheSelectedCompany) {
    // A majority, so the small button is the one shown after the selection. The big one is hidden
    // by then, and its Click() still sells.
    Held(7) = 6'000'000'000;
    BusinessPanelUI::industryIndex = 1;
    IndustryDetailsPanel& table = ShownDetails();
    table.SelectBusiness(2);
    table.sellSlider.SetValue(100.0f);
    buttons->SmallSellButton.Click();
    EXPECT_EQ(Held(7), 6'000'000'000 - 100);
    table.sellSlider.SetValue(50.0f);
    buttons->BigSellButton.Click();
    EXPECT_EQ(Held(7), 6'000'000'000 - 150);
}

TEST_F(StockScreens, TheTableShowsTheIndustryChosenOnTheBuyScreen) {
    // Industry 4, row 1 is company 21; the buy screen itself need not exist for the table to
    // follow the index.
    BusinessPanelUI::industryIndex = 4;
    Business& company = Company(21);
    // 23.45 percent is shown as 23.4, not 23.5.
    company.percentage = 0.2345;
    company.stockPrice = 24;
    company.brandValue = 12.345;
    Held(21) = 1'234'568;
    // One quote for each of the five rows; Remaining() below shows that filling the table takes no
    // more.
    BarePrices quotes(5);
    IndustryDetailsPanel& table = ShownDetails();
    EXPECT_EQ(IndustryDetailsPanel::instance, &table);
    EXPECT_EQ(table.bizNames[1].text, "Elf-A-Bet");
    EXPECT_EQ(table.marketShares[1].text, "23.4%");
    EXPECT_EQ(table.stockPrices[1].text, "$24");
    EXPECT_EQ(table.brandValues[1].text, "12.3");
    EXPECT_EQ(table.ownedStocks[1].text, "1,234,568");
    // The estimate is the income per share times the shares held. The expected text goes through
    // the same formatter, so this checks the product and not the format.
    EXPECT_EQ(table.estimatedRevenues[1].text,
              Truncate::CalcPrice(company.GetEstimatedStockIncome() * 1'234'568.0));
    EXPECT_EQ(table.ownedStocks[0].text, "0");
    EXPECT_EQ(table.estimatedRevenues[0].text, "$0");
    EXPECT_EQ(table.stockPrices[0].text, "$10");
    EXPECT_EQ(quotes.script.Remaining(), 0u);

    // Opened with no row selected, every row grey.
    EXPECT_EQ(table.selectedIndex, -1);
    for (const engine::Image& background : table.businessBackgrounds) {
        EXPECT_EQ(background.color, kGrey);
    }
    table.SelectBusiness(1);
    EXPECT_EQ(table.selectedIndex, 1);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(table.businessBackgrounds[r].color, r == 1 ? kGreen : kGrey) << r;
    }
    // Selecting a row also lets the sell slider reach the whole holding.
    EXPECT_EQ(table.sellSlider.Maximum(), 1'234'568.0f);
    // Rows that do not exist change nothing.
    table.SelectBusiness(5);
    EXPECT_EQ(table.selectedIndex, 1);
}

TEST_F(StockScreens, TheTableRefreshesEveryFiveSecondsWhileShown) {
    // More draws than the test needs; here Taken() does the counting, five for each fill of the
    // table.
    BarePrices quotes(100);
    IndustryDetailsPanel& table = ShownDetails();
    const std::size_t afterShowing = quotes.script.Taken();
    EXPECT_EQ(afterShowing, 5u);

    Company(0).brandValue = 20;
    Held(0) = 5;
    // The first refresh comes 2.5 seconds after showing and later ones 5 seconds apart. At 2.4 the
    // old value still stands, at 2.5 it changes, at 7.4 it stands again and at 7.5 it changes.
    Scheduler::Main().Advance(2.4);
    EXPECT_EQ(table.brandValues[0].text, "10");
    Scheduler::Main().Advance(0.1);
    EXPECT_EQ(table.brandValues[0].text, "20");
    EXPECT_EQ(table.ownedStocks[0].text, "5");
    Company(0).brandValue = 30;
    Scheduler::Main().Advance(4.9);
    EXPECT_EQ(table.brandValues[0].text, "20");
    Scheduler::Main().Advance(0.1);
    EXPECT_EQ(table.brandValues[0].text, "30");
    // Two refreshes of five rows each.
    EXPECT_EQ(quotes.script.Taken(), afterShowing + 10);

    // Hidden, it stops; shown again, it refills at once and one refresh is armed anew.
    table.Hide();
    EXPECT_FALSE(table.IsInvoking());
    Company(0).brandValue = 40;
    Scheduler::Main().Advance(20);
    EXPECT_EQ(table.brandValues[0].text, "30");
    const std::size_t beforeReopening = quotes.script.Taken();
    // Shown, hidden and shown again without time passing: a timer surviving the first showing
    // would refresh alongside the second one and double the draws counted below.
    table.Show();
    table.Hide();
    table.Show();
    EXPECT_EQ(table.brandValues[0].text, "40");
    // Reaches the refreshes at 2.5, 7.5 and 12.5 seconds after the last showing.
    Scheduler::Main().Advance(2.5 + 5 + 5);
    // Two showings, then three refreshes of one timer.
    EXPECT_EQ(quotes.script.Taken(), beforeReopening + 2 * 5 + 3 * 5);
}

TEST_F(StockScreens, WithNoRowSelectedTheTableNeitherSellsNorRefills) {
    Held(0) = 100;
    Held(1) = 100;
    IndustryDetailsPanel& table = ShownDetails();
    // The slider is set by hand to a real quantity, so it is the missing selection that stops the
    // sale and not an amount of 0.
    table.sellSlider.SetMaximum(100);
    table.sellSlider.SetValue(10);
    table.SellStock();
    EXPECT_EQ(Held(0), 100);
    EXPECT_EQ(Held(1), 100);

    Held(0) = 200;
    Held(1) = 200;
    // The table still reads 100 from its showing, although the holdings are now 200.
    table.UpdateOnBuy();
    EXPECT_EQ(table.ownedStocks[0].text, "100");
    EXPECT_EQ(table.ownedStocks[1].text, "100");
    // With a row selected only that row is refilled.
    table.SelectBusiness(1);
    table.UpdateOnBuy();
    EXPECT_EQ(table.ownedStocks[0].text, "100");
    EXPECT_EQ(table.ownedStocks[1].text, "200");
}

TEST_F(StockScreens, TheManagementSlidersShareTheHeadroomLeft) {
    SetPercentages(Company(0), 0.33, 0, 0);
    ManageBusinessPanelUI& panel = ShownManage(0);
    EXPECT_EQ(ManageBusinessPanelUI::instance, &panel);
    EXPECT_EQ(panel.currentIndustry, 0);
    EXPECT_EQ(panel.currentBusiness, 0);
    EXPECT_EQ(panel.sliders[0].Value(), 33.0f);
    // Moved away and back, so the maxima are checked after a change by hand that ends on the
    // opening value.
    panel.sliders[0].SetValue(34.0f);
    panel.sliders[0].SetValue(33.0f);
    EXPECT_EQ(panel.sliders[0].Maximum(), 100.0f);
    // A slider's maximum is 100 less the values of the other two: 100 - 33 - 0 = 67.
    EXPECT_EQ(panel.sliders[1].Maximum(), 67.0f);
    EXPECT_EQ(panel.sliders[2].Maximum(), 67.0f);

    // Its own maximum stays at 67, because the other two did not move. Marketing may now reach 100
    // - 40 = 60 and product sales 100 - 33 - 40 = 27.
    panel.sliders[1].SetValue(40.0f);
    EXPECT_EQ(panel.texts[1].text, "40%");
    EXPECT_EQ(panel.sliders[0].Maximum(), 60.0f);
    EXPECT_EQ(panel.sliders[1].Maximum(), 67.0f);
    EXPECT_EQ(panel.sliders[2].Maximum(), 27.0f);
    // No slider goes past the headroom.
    panel.sliders[2].SetValue(50.0f);
    // The value stops at 27, which brings the three to exactly 100. Each of the others then has
    // its present value as its maximum, 33 and 40.
    EXPECT_EQ(panel.sliders[2].Value(), 27.0f);
    EXPECT_EQ(panel.sliders[0].Maximum(), 33.0f);
    EXPECT_EQ(panel.sliders[1].Maximum(), 40.0f);
}

TEST_F(StockScreens, AHalfOfHeadroomRoundsToEven) {
    // The headroom is 100 less the marketing value: 12.5 goes to 12, 13.5 to 14 and 0.5 to 0, the
    // even neighbour each time. 12.6 is no tie and goes to 13.
    const struct {
        float marketing;
        float maximum;
    } cases[] = {{87.5f, 12.0f}, {86.5f, 14.0f}, {87.4f, 13.0f}, {99.5f, 0.0f}};
    SetPercentages(Company(0), 0, 0, 0);
    ManageBusinessPanelUI& panel = ShownManage(0);
    // Sliders that move freely, as a screen may lay them out.
    for (engine::Slider& slider : panel.sliders) {
        slider.SetWholeNumbers(false);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marketing);
        panel.sliders[0].SetValue(c.marketing);
        EXPECT_EQ(panel.sliders[1].Maximum(), c.maximum);
        EXPECT_EQ(panel.sliders[2].Maximum(), c.maximum);
    }
}

TEST_F(StockScreens, TheNextCompanyShowsItsOwnPercentages) {
    // The last company managed left the sliders at 0, 0 and 90 with maxima 10, 10, 100.
    SetPercentages(Company(0), 0, 0, 0.9);
    ManageBusinessPanelUI& panel = ShownManage(0);
    // 100 - 0 - 90 leaves 10. The next company's 33 and 40 are above that and would be clipped if
    // the old maxima still applied while its values are loaded.
    EXPECT_EQ(panel.sliders[1].Maximum(), 10.0f);
    panel.Hide();

    SetPercentages(Company(1), 0.33, 0.4, 0.2);
    ShownManage(1);
    EXPECT_EQ(panel.currentBusiness, 1);
    EXPECT_EQ(panel.sliders[0].Value(), 33.0f);
    EXPECT_EQ(panel.sliders[1].Value(), 40.0f);
    EXPECT_EQ(panel.sliders[2].Value(), 20.0f);
    EXPECT_EQ(panel.texts[0].text, "33%");
    // Worked out from the new values alone: 100 - 40 - 20, 100 - 33 - 20 and 100 - 33 - 40.
    EXPECT_EQ(panel.sliders[0].Maximum(), 40.0f);
    EXPECT_EQ(panel.sliders[1].Maximum(), 47.0f);
    EXPECT_EQ(panel.sliders[2].Maximum(), 27.0f);

    // The same after a marketing slider left at a maximum of 20.
    panel.Hide();
    SetPercentages(Company(2), 0, 0.8, 0);
    ShownManage(2);
    EXPECT_EQ(panel.sliders[0].Maximum(), 20.0f);
    panel.Hide();
    SetPercentages(Company(3), 0.33, 0, 0);
    ShownManage(3);
    // Clipped to the old maximum, this would read 20.
    EXPECT_EQ(panel.sliders[0].Value(), 33.0f);
}

TEST_F(StockScreens, ClosingWritesThePercentagesBackToTheCompanyShown) {
    BusinessPanelUI::industryIndex = 2;
    // Industry 2, rows 3 and 4 are companies 13 and 14. The 0.331 lies between two whole percents,
    // so the write-back is visible even if no slider is moved.
    SetPercentages(Company(13), 0.331, 0.1, 0.05);
    SetPercentages(Company(14), 0.5, 0.5, 0);
    ManageBusinessPanelUI& panel = ShownManage(3);
    // Another selection while the screen is open does not change the company managed.
    details->SelectBusiness(4);
    panel.Hide();
    // The slider holds 33, and the fraction is written back as a float widened to double. The
    // comparison is exact, so it has to be made with 0.33f and not 0.33.
    EXPECT_EQ(Company(13).GetMarketingPercentage(), static_cast<double>(0.33f));
    EXPECT_EQ(Company(13).GetCompetitionPercentage(), static_cast<double>(0.1f));
    EXPECT_EQ(Company(13).GetProductSalesPercentage(), static_cast<double>(0.05f));
    // Had the later selection been used, this would have become 0.33f.
    EXPECT_EQ(Company(14).GetMarketingPercentage(), 0.5);

    ShownManage(3);
    panel.sliders[2].SetValue(25.0f);
    panel.Hide();
    EXPECT_EQ(Company(13).GetProductSalesPercentage(), static_cast<double>(0.25f));
    EXPECT_EQ(Company(13).GetMarketingPercentage(), static_cast<double>(0.33f));

    // Opened with no company selected, it writes nothing back.
    SetPercentages(Company(10), 0.2, 0.2, 0.2);
    ShownManage(-1);
    EXPECT_EQ(panel.currentBusiness, -1);
    panel.sliders[0].SetValue(0.0f);
    panel.Hide();
    // Exactly 0.2 as a double; even writing back the same percentage would have left 0.2f here.
    EXPECT_EQ(Company(10).GetMarketingPercentage(), 0.2);
    EXPECT_EQ(Company(14).GetMarketingPercentage(), 0.5);
    EXPECT_EQ(Company(13).GetMarketingPercentage(), static_cast<double>(0.33f));
}

TEST_F(StockScreens, TheManagementScreenIsHeadedWithTheCompanyItManages) {
    // Each company of the industry shown by its own name; the caption text is left alone.
    ASSERT_NE(Company(0).GetName(), Company(3).GetName());
    for (const int row : {0, 3}) {
        ManageBusinessPanelUI& panel = ShownManage(row);
        EXPECT_EQ(panel.Caption(), Company(row).GetName());
        EXPECT_EQ(panel.CurrentBusiness.text, "");
        panel.Hide();
    }
    // The table was made for industry 0 and is kept, so the new heading, company 2 * 5 + 1 = 11,
    // shows that the management screen reads industryIndex itself.
    BusinessPanelUI::industryIndex = 2;
    EXPECT_EQ(ShownManage(1).Caption(), Company(11).GetName());
    manage->Hide();
    // With no company picked, or no game, it says what the screen is for.
    EXPECT_EQ(ShownManage(-1).Caption(), "Manage your company");
    manage->Hide();
    ShownManage(1);
    // The screen stays open: Caption() looks the game up on each call and does not keep the name
    // from the showing.
    GameSession::Active().current = nullptr;
    EXPECT_EQ(manage->Caption(), "Manage your company");
}

TEST_F(StockScreens, WithoutAGameOrAControllerNothingChanges) {
    enum class Missing { Game, Controller };
    // The round without a game comes first, because the other one destroys the handler for the
    // rest of the test.
    for (const Missing missing : {Missing::Game, Missing::Controller}) {
        SCOPED_TRACE(missing == Missing::Game ? "no game" : "no controller");
        // Held here so that it can be checked in both rounds, also when the session has no game.
        // The helpers that dereference the session's game are avoided in this test for the same
        // reason.
        auto kept = std::make_shared<Game>();
        kept->user.stocks[0] = 100;
        kept->user.money = 1e6;
        kept->businesses.BusinessAt(0).stockPrice = 10;
        GameSession::Active().current = missing == Missing::Game ? nullptr : kept;
        if (missing == Missing::Controller) {
            handler.reset();
            ASSERT_EQ(GameSession::Active().Instance, nullptr);
        }
        // A copy, so later changes to the game's holdings do not reach it.
        const StockHoldings heldBefore = kept->user.stocks;

        BusinessPanelUI& screen = ShownBuy();
        screen.sliders[0].SetValue(1.0f);
        screen.BuyStocks(0);
        screen.SellStocks(0);
        screen.ChangeMaxValue(0);
        screen.SwitchTab(1);
        // The tab still changes without a game or controller; what must stay the same is the game.
        EXPECT_EQ(screen.industry.text, "Energy");

        IndustryDetailsPanel& table = ShownDetails();
        table.SelectBusiness(0);
        table.sellSlider.SetMaximum(100);
        table.sellSlider.SetValue(10);
        table.SellStock();
        table.UpdateOnBuy();
        // Long enough for the table's timer to fire at 2.5 and 7.5 seconds with the game or
        // controller gone.
        Scheduler::Main().Advance(10);
        buttons->BigSellButton.Click();

        // SwitchTab(1) moved the shared index. Back at 0, the management screen is aimed at
        // company 0, whose percentage is checked below.
        BusinessPanelUI::industryIndex = 0;
        ManageBusinessPanelUI& panel = ShownManage(0);
        panel.sliders[0].SetValue(90.0f);
        panel.Hide();
        details->Hide();

        EXPECT_EQ(kept->user.stocks, heldBefore);
        EXPECT_EQ(kept->user.money, 1e6);
        // The value a new game starts with. Neither the 90 on the slider nor a rounded 0.33f has
        // been written back on hiding.
        EXPECT_EQ(kept->businesses.BusinessAt(0).GetMarketingPercentage(), 0.33);
        // ShownManage() would otherwise reuse this screen in the next round, with the slider state
        // of this one.
        manage.reset();
        buttons.reset();
        details.reset();
        buy.reset();
    }
}

}  // namespace
}  // namespace velmor
