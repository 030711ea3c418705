// The real-estate screens: the market listing with its items, its rebuilds and its buy
// buttons, and the management panel with its labels, its colours and its held buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/GameHandler.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "model/Apartment.h"
#include "model/House.h"
#include "screens/KeyTypeOwnedHouse.h"
#include "screens/ListRealEstateAvailable.h"
#include "screens/PropertyManagementPanel.h"

namespace velmor {
namespace {

using Listing = ListRealEstateAvailable;

// An offer of given figures and no draws.
template <typename Offer>
std::unique_ptr<Offer> OfferWorth(double value, double yearlyRent = 0, int icon = 0) {
    auto offer = std::make_unique<Offer>();
    // Base and actual figures start out equal, so an offer that has not been revalued shows
    // exactly the figure the test gave it.
    offer->baseValue = offer->actualValue = value;
    offer->baseIncome = offer->actualIncome = yearlyRent;
    offer->iconIndex = icon;
    return offer;
}

// The member pointer picks the part of an item to read, house or apartment, so one helper serves
// both tabs. The labels come back in listing order, which lets a test compare a whole tab at once,
// including what moved up after a purchase.
template <typename Item>
std::vector<std::string> Costs(const std::vector<std::unique_ptr<Item>>& items,
                               const auto Item::*part) {
    std::vector<std::string> costs;
    for (const auto& item : items) {
        costs.push_back(((*item).*part).cost.text);
    }
    return costs;
}

// Each test starts from a new game with no offers added, fills in the offers or the company it
// needs, then builds the screen and drives it through its buttons. No controller exists unless a
// test calls WithController, so the other tests show what the screens manage without one.
class RealEstateScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        GameSession::Active().current = std::make_shared<Game>();
    }
    void TearDown() override {
        // Google Test destroys the fixture's members after TearDown. Resetting them here makes the
        // screens and the controller go before the scheduler is reset rather than after it.
        listing.reset();
        panel.reset();
        handler.reset();
        engine::Scheduler::Main().Reset();
    }

    // Dereferences the current game without a check, so neither this nor Company may be called
    // once a test has set the current game to null.
    static Game& TheGame() { return *GameSession::Active().current; }
    static PropertyManagement& Company() { return TheGame().user.realEstate->management; }

    // Houses worth 10,000, 20,000, ... : down payments of 1000, 2000, ...
    static void OfferHouses(int count) {
        // Appends to what is on offer and starts again at 10,000 on each call. OfferHouses(2)
        // followed by OfferHouses(1) therefore gives 10,000, 20,000, 10,000.
        for (int i = 1; i <= count; ++i) {
            TheGame().availableHouses.push_back(OfferWorth<House>(i * 10'000.0));
        }
    }

    Listing& ShownListing() {
        // The new listing is built before the assignment destroys the previous one, so both exist
        // for a moment. A reference returned by an earlier call is invalid afterwards.
        listing = std::make_unique<Listing>();
        listing->Show();
        return *listing;
    }

    // The user's company at an office level with employees.
    PropertyManagementPanel& ShownPanel(int officeLevel, int employees) {
        // The company is set before Show because the panel fills its labels then and does not
        // follow later changes by itself. Level 0 stands for no office, so ownership is derived
        // from the level. Calling this again overwrites the company of the same game and replaces
        // the panel.
        Company().ownCompany = officeLevel > 0;
        Company().officeLevel = officeLevel;
        Company().employees = employees;
        panel = std::make_unique<PropertyManagementPanel>();
        panel->Show();
        return *panel;
    }

    // A controller, which passes what the game tells on to the screens.
    void WithController() { handler = std::make_unique<GameHandler>(); }

    // Held by the fixture rather than by the tests, so TearDown still destroys them when a failed
    // ASSERT leaves a test early.
    std::unique_ptr<Listing> listing;
    std::unique_ptr<PropertyManagementPanel> panel;
    std::unique_ptr<GameHandler> handler;
};

// ---- The listing -------------------------------------------------------------------

TEST_F(RealEstateScreens, ListsTheFirst25HousesAndBuyingTheThirdMovesTheFourthUp) {
    // Five more than the listing shows, so that an offer is waiting to move into the last place
    // after the purchase.
    OfferHouses(30);
    Listing& screen = ShownListing();
    ASSERT_EQ(screen.availableItemsHouses.size(), 25u);
    for (std::size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(screen.availableItemsHouses[i]->house.index, static_cast<int>(i));
    }
    EXPECT_EQ(screen.availableItemsHouses.front()->house.cost.text, "1000");
    EXPECT_EQ(screen.availableItemsHouses.back()->house.cost.text, "25000");

    // The item destroys itself from inside its own button.
    screen.availableItemsHouses[2]->buy.Click();

    // The third house is worth 30,000 and its down payment is a tenth of that, so 3,000 leaves the
    // user's cash and one of the 30 offers is gone.
    EXPECT_EQ(TheGame().availableHouses.size(), 29u);
    EXPECT_EQ(TheGame().user.realEstate->Count(), 1);
    EXPECT_DOUBLE_EQ(TheGame().user.money, Player::kStartingMoney - 3'000);
    std::vector<std::string> expected;
    // The 3 is missing and 26 has joined at the end: the listing is still 25 long, filled up from
    // the offers that did not fit before.
    for (int value : {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}) {
        expected.push_back(std::to_string(value * 1'000));
    }
    EXPECT_EQ(Costs(screen.availableItemsHouses, &Listing::HouseItem::house), expected);
    // An item's index is its offer's position in the market, so the former fourth house must now
    // carry 2. With its old index 3 its button would buy the next house instead.
    EXPECT_EQ(screen.availableItemsHouses[2]->house.index, 2);
}

TEST_F(RealEstateScreens, BuyingAnApartmentPaysTheFifthItsItemShows) {
    for (double value : {100'000.0, 250'000.0, 300'000.0}) {
        TheGame().availableApartments.push_back(OfferWorth<Apartment>(value));
    }
    Listing& screen = ShownListing();
    ASSERT_EQ(Costs(screen.availableItemsApartment, &Listing::ApartmentItem::apartment),
              (std::vector<std::string>{"20000", "50000", "60000"}));

    // The middle offer is bought: a fifth of 250,000 is 50,000, the same figure as on its label.
    // The rest of the price is covered by one mortgage.
    screen.availableItemsApartment[1]->buy.Click();

    EXPECT_DOUBLE_EQ(TheGame().user.money, Player::kStartingMoney - 50'000);
    EXPECT_EQ(TheGame().user.mortgages.size(), 1u);
    EXPECT_EQ(Costs(screen.availableItemsApartment, &Listing::ApartmentItem::apartment),
              (std::vector<std::string>{"20000", "60000"}));
    // The 300,000 apartment moved from position 2 to position 1, and its item has to follow.
    EXPECT_EQ(screen.availableItemsApartment[1]->apartment.index, 1);
    EXPECT_TRUE(screen.availableItemsHouses.empty());
}

TEST_F(RealEstateScreens, LabelsAreThePlainDigitsOfTheFiguresCutTowardZero) {
    struct Case {
        const char* what;
        double value;
        double rent;
        const char* houseCost;
        const char* apartmentCost;
        const char* revenue;
    };
    // A house's cost is a tenth of its value and an apartment's a fifth. For 1,999 these are 199.9
    // and 399.8, cut to 199 and 399; rounding would give 200 and 400. A rent of -0.5 becomes 0
    // without a minus sign. For 1e12 even the tenth exceeds an int, and converting such a double
    // directly is undefined in C++, so the figure has to be held at the limit first.
    const Case cases[] = {
        {"a quarter million", 250'000, 26'250.75, "25000", "50000", "26250"},
        {"fractions cut off", 1'999, 199.99, "199", "399", "199"},
        {"negative figures cut toward zero", -1'999, -0.5, "-199", "-399", "0"},
        {"beyond 32 bits held at the ends", 1e12, -1e12, "2147483647", "2147483647", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both markets are emptied so that the case's own offer is the single item of its tab, at
        // index 0.
        TheGame().availableHouses.clear();
        TheGame().availableApartments.clear();
        TheGame().availableHouses.push_back(OfferWorth<House>(c.value, c.rent));
        TheGame().availableApartments.push_back(OfferWorth<Apartment>(c.value, c.rent));
        Listing& screen = ShownListing();
        ASSERT_EQ(screen.availableItemsHouses.size(), 1u);
        ASSERT_EQ(screen.availableItemsApartment.size(), 1u);
        const KeyTypeHouse& house = screen.availableItemsHouses[0]->house;
        const KeyTypeApartment& apartment = screen.availableItemsApartment[0]->apartment;
        EXPECT_EQ(house.cost.text, c.houseCost);
        EXPECT_EQ(apartment.cost.text, c.apartmentCost);
        EXPECT_EQ(house.revenue.text, c.revenue);
        EXPECT_EQ(apartment.revenue.text, c.revenue);
    }
}

TEST_F(RealEstateScreens, IconsComeFromEachKindsPictures) {
    // 0 and 29 are the ends of the valid range, and 30 and -1 lie just outside it on either side.
    for (int icon : {0, 7, 29, 30, -1}) {
        TheGame().availableHouses.push_back(OfferWorth<House>(1'000, 0, icon));
        TheGame().availableApartments.push_back(OfferWorth<Apartment>(1'000, 0, icon));
    }
    // Built by hand instead of through ShownListing, because the templates and the picture table
    // must be changed after construction but before Show creates the items from them.
    listing = std::make_unique<Listing>();
    // The marker -1 differs from every picture expected for a valid icon, so an item that still
    // has it kept its template's picture.
    listing->houseTemplate.house.icon.picture = -1;
    listing->apartmentTemplate.apartment.icon.picture = -1;
    listing->apartmentSprites[7] = 107;  // the layout numbers its pictures its own way
    listing->Show();

    std::vector<int> houses, apartments;
    for (const auto& item : listing->availableItemsHouses) {
        houses.push_back(item->house.icon.picture);
    }
    for (const auto& item : listing->availableItemsApartment) {
        apartments.push_back(item->apartment.icon.picture);
    }
    // Icon indexes outside the 30 pictures leave the template's picture.
    EXPECT_EQ(houses, (std::vector<int>{0, 7, 29, -1, -1}));
    // Apartment pictures follow the houses' 30, so icon 0 gives 30 and icon 29 gives 59. Icon 7
    // would give 37 but for the changed table entry, which shows that the picture is looked up and
    // not computed.
    EXPECT_EQ(apartments, (std::vector<int>{30, 107, 59, -1, -1}));
}

TEST_F(RealEstateScreens, RebuildsReplaceTheItemsAndNeverDuplicateThem) {
    OfferHouses(3);
    for (int i = 0; i < 4; ++i) {
        TheGame().availableApartments.push_back(OfferWorth<Apartment>(5'000.0 * (i + 1)));
    }
    Listing& screen = ShownListing();
    // A mark on an old item: a rebuild that kept it would still show it.
    screen.availableItemsApartment[0]->apartment.cost.text = "stale";
    // Rebuilds twice through the tab's own method and twice through the static refresh. If old
    // items were kept, the four apartments would pile up with each call.
    screen.ApartmentList();
    screen.ApartmentList();
    Listing::RefreshList();
    Listing::RefreshList();
    EXPECT_EQ(Costs(screen.availableItemsApartment, &Listing::ApartmentItem::apartment),
              (std::vector<std::string>{"1000", "2000", "3000", "4000"}));
    EXPECT_EQ(screen.availableItemsHouses.size(), 3u);

    // Showing the screen again rebuilds both tabs too, without adding to them.
    screen.Hide();
    screen.Show();
    EXPECT_EQ(screen.availableItemsApartment.size(), 4u);
    EXPECT_EQ(screen.availableItemsHouses.size(), 3u);
}

TEST_F(RealEstateScreens, RefreshListRebuildsOnlyTheShownTabs) {
    OfferHouses(2);
    TheGame().availableApartments.push_back(OfferWorth<Apartment>(5'000));
    Listing& screen = ShownListing();
    screen.availableHouses.Hide();
    screen.availableApartments.Hide();
    // The addresses identify the item objects. Comparing labels would not do, since a rebuilt item
    // for the same offer reads the same.
    const auto* house = screen.availableItemsHouses[0].get();
    const auto* apartment = screen.availableItemsApartment[0].get();
    // The market grows while both tabs are hidden, so the items are now out of date and a refresh
    // that ignored the tabs' state would change the counts.
    OfferHouses(1);
    TheGame().availableApartments.push_back(OfferWorth<Apartment>(5'000));

    Listing::RefreshList();
    ASSERT_EQ(screen.availableItemsHouses.size(), 2u);
    ASSERT_EQ(screen.availableItemsApartment.size(), 1u);
    EXPECT_EQ(screen.availableItemsHouses[0].get(), house);
    EXPECT_EQ(screen.availableItemsApartment[0].get(), apartment);

    // With one tab shown, the same refresh takes in the third house but still leaves the hidden
    // apartment tab with its old item, although two apartments are on offer.
    screen.availableHouses.Show();
    Listing::RefreshList();
    EXPECT_EQ(screen.availableItemsHouses.size(), 3u);
    EXPECT_EQ(screen.availableItemsApartment[0].get(), apartment);
}

TEST_F(RealEstateScreens, AnUnaffordableBuyChangesNothingAndTheOfferComesBack) {
    struct Case {
        const char* what;
        bool tabShown;
        std::size_t itemsAfter;
    };
    const Case cases[] = {
        {"rebuilt as a new item while its tab is shown", true, 1},
        {"gone until the next rebuild while its tab is hidden", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheGame().availableHouses.clear();
        TheGame().availableHouses.push_back(OfferWorth<House>(1'000'010));  // 100,001 down
        // The address is kept to show that the refused purchase leaves the very same offer in the
        // market, not a copy put back.
        const auto* offer = TheGame().availableHouses[0].get();
        Listing& screen = ShownListing();
        // The tab is hidden after Show has built the items, so there is a button to click in both
        // cases.
        screen.availableHouses.SetShown(c.tabShown);

        screen.availableItemsHouses[0]->buy.Click();

        EXPECT_DOUBLE_EQ(TheGame().user.money, Player::kStartingMoney);
        EXPECT_EQ(TheGame().user.realEstate->Count(), 0);
        EXPECT_TRUE(TheGame().user.mortgages.empty());
        ASSERT_EQ(TheGame().availableHouses.size(), 1u);
        EXPECT_EQ(TheGame().availableHouses[0].get(), offer);
        // The clicked item goes away even when the purchase is refused. The rebuild brings it
        // back, but it skips a hidden tab, hence 1 item or 0.
        ASSERT_EQ(screen.availableItemsHouses.size(), c.itemsAfter);
        if (c.itemsAfter == 1) {
            EXPECT_EQ(screen.availableItemsHouses[0]->house.cost.text, "100001");
            EXPECT_EQ(screen.availableItemsHouses[0]->house.index, 0);
        }
    }
}

TEST_F(RealEstateScreens, TheMonthlyRevaluationOfTheOffersRebuildsTheListing) {
    // Without the controller the listing would not hear of the market's update and would keep its
    // single old item.
    WithController();
    // New offers and new values are drawn at random; the fixed seed makes each run draw the same
    // ones.
    engine::Random::Seed(11);
    OfferHouses(1);
    Listing& screen = ShownListing();
    ASSERT_EQ(screen.availableItemsHouses.size(), 1u);
    ASSERT_TRUE(screen.availableItemsApartment.empty());

    // New offers join and every house on offer is revalued, as at a month start.
    TheGame().UpdateAvailableRealEstate();

    const Game& game = TheGame();
    ASSERT_GT(game.availableHouses.size(), 1u);
    ASSERT_FALSE(game.availableApartments.empty());
    EXPECT_EQ(screen.availableItemsHouses.size(),
              std::min<std::size_t>(game.availableHouses.size(), 25));
    EXPECT_EQ(screen.availableItemsApartment.size(),
              std::min<std::size_t>(game.availableApartments.size(), 25));
    const double revalued = game.availableHouses[0]->GetActualValue();
    // If the value had stayed at 10,000, a label that was not rebuilt would still read correctly
    // and the next check would prove nothing.
    ASSERT_NE(revalued, 10'000);
    EXPECT_EQ(screen.availableItemsHouses[0]->house.cost.text,
              std::to_string(static_cast<int>(revalued / 10)));
}

TEST_F(RealEstateScreens, WithoutAGameTheListingIsEmptyAndItsButtonsDoNothingHarmful) {
    OfferHouses(2);
    Listing& screen = ShownListing();
    ASSERT_EQ(screen.availableItemsHouses.size(), 2u);
    // The game goes while the items exist, so the next click comes from an item whose index refers
    // to an offer that is no longer there.
    GameSession::Active().current = nullptr;

    screen.availableItemsHouses[1]->buy.Click();
    EXPECT_TRUE(screen.availableItemsHouses.empty());
    screen.Hide();
    screen.Show();
    EXPECT_TRUE(screen.availableItemsHouses.empty());
    EXPECT_TRUE(screen.availableItemsApartment.empty());

    // Destroying the listing also clears its static instance, which the static refresh must find
    // null and accept.
    listing.reset();
    Listing::RefreshList();  // no listing any more
    EXPECT_EQ(Listing::instance, nullptr);
}

TEST_F(RealEstateScreens, AnOwnedHouseItemDestroysItselfAndRebuildsTheListing) {
    // The smallest item that can own this part: the part itself and a button that triggers it.
    struct OwnedItem {
        KeyTypeOwnedHouse part;
        engine::Button button;
    };
    std::vector<std::unique_ptr<OwnedItem>> owned;
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<OwnedItem>();
        // The plain pointer stays valid after the item is moved into the vector, because the
        // object lives on the heap and growing the vector moves just the owning pointers.
        OwnedItem* raw = item.get();
        raw->part.index = i;
        raw->part.SetDestroyItem([&owned, raw] {
            std::erase_if(owned, [raw](const auto& o) { return o.get() == raw; });
        });
        // The click runs Buy, which calls the destroy function, which erases the item together
        // with this button and this handler. Nothing on that path may touch the item after the
        // erase.
        raw->button.AddClickHandler([raw] { raw->part.Buy(); });
        owned.push_back(std::move(item));
    }
    Listing& screen = ShownListing();
    // Offered after the listing was shown, so the listing is still empty here and the one item
    // found at the end must come from a rebuild caused by the click.
    OfferHouses(1);

    owned[0]->button.Click();

    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]->part.index, 1);
    EXPECT_EQ(screen.availableItemsHouses.size(), 1u);
}

// ---- The management panel ----------------------------------------------------------

TEST_F(RealEstateScreens, TheOverlayShowsExactlyWhileNoOfficeIsOwned) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        // ShownPanel is not used here, because the overlay has to be set wrongly between
        // construction and Show.
        panel = std::make_unique<PropertyManagementPanel>();
        panel->noOffice.SetShown(owned);  // the opposite of what it should show
        Company().ownCompany = owned;
        Company().officeLevel = owned ? 1 : 0;
        panel->Show();
        EXPECT_EQ(panel->noOffice.IsShown(), !owned);
    }
}

TEST_F(RealEstateScreens, BuyingAnOfficeHidesTheOverlayOnlyWhenPaid) {
    struct Case {
        double money;
        bool bought;
    };
    WithController();
    // One dollar short is refused and the exact price is enough, unlike an upgrade, which needs
    // more than the price.
    for (const Case c : {Case{249'999, false}, Case{250'000, true}}) {
        SCOPED_TRACE(c.money);
        PropertyManagementPanel& screen = ShownPanel(0, 0);
        ASSERT_TRUE(screen.noOffice.IsShown());
        TheGame().user.money = c.money;

        TheGame().BuyOffice();  // the game tells the panel through the controller

        EXPECT_EQ(screen.noOffice.IsShown(), !c.bought);
        EXPECT_EQ(Company().OwnsCompany(), c.bought);
        panel.reset();
    }
}

TEST_F(RealEstateScreens, TheOverlaysButtonBuysTheOfficeAndRefreshesTheLabels) {
    // No controller exists in this test, so the hidden overlay and the new labels come from the
    // button's own handling.
    PropertyManagementPanel& screen = ShownPanel(0, 0);
    EXPECT_EQ(screen.OfficeLevel.text, "Office Level: 0");
    TheGame().user.money = 300'000;

    screen.buyOfficeButton.Click();

    EXPECT_FALSE(screen.noOffice.IsShown());
    EXPECT_DOUBLE_EQ(TheGame().user.money, 50'000);
    EXPECT_EQ(screen.OfficeLevel.text, "Office Level: 1");
    EXPECT_EQ(screen.Employees.text, "Employees: 0/10");
}

TEST_F(RealEstateScreens, TheOverlaysButtonLeavesAnOwnedOfficeAlone) {
    PropertyManagementPanel& screen = ShownPanel(3, 4);
    TheGame().user.money = 1'000'000;
    // The overlay is hidden at level 3, but its button can still be clicked from code, and a
    // second purchase would cost money or change the level.
    screen.buyOfficeButton.Click();
    EXPECT_EQ(Company().GetOfficeLevel(), 3);
    EXPECT_DOUBLE_EQ(TheGame().user.money, 1'000'000);
    EXPECT_FALSE(screen.noOffice.IsShown());
}

TEST_F(RealEstateScreens, EmployeesAreBoundByTheOfficeLevel) {
    struct Case {
        int level;
        int employees;
        const char* afterHire;
        const char* afterFire;
    };
    // Level 1 has room for 10 employees and level 2 for 15. Firing follows hiring in the same
    // case: at 14 of 15 the count goes to 15 and back to 14, while at 15 of 15 the hire is refused
    // and firing still leaves 14.
    const Case cases[] = {
        {0, 0, "Employees: 0/0", "Employees: 0/0"},
        {1, 3, "Employees: 4/10", "Employees: 3/10"},
        {2, 14, "Employees: 15/15", "Employees: 14/15"},
        {2, 15, "Employees: 15/15", "Employees: 14/15"},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: level 2 with 14 employees reads
        // 214.
        SCOPED_TRACE(c.level * 100 + c.employees);
        PropertyManagementPanel& screen = ShownPanel(c.level, c.employees);
        std::string level = "Office Level: ";
        level += std::to_string(c.level);
        EXPECT_EQ(screen.OfficeLevel.text, level);
        screen.HireEmployees();
        screen.UpdateUI();
        EXPECT_EQ(screen.Employees.text, c.afterHire);
        screen.FireEmployees();
        screen.UpdateUI();
        EXPECT_EQ(screen.Employees.text, c.afterFire);
    }
}

TEST_F(RealEstateScreens, FiringStopsAtNoEmployees) {
    PropertyManagementPanel& screen = ShownPanel(1, 1);
    screen.FireEmployees();
    // The second call meets a count of 0 and must not take it to -1.
    screen.FireEmployees();
    EXPECT_EQ(Company().GetEmployeeCount(), 0);
}

TEST_F(RealEstateScreens, TheSliderShowsTheRecomputedEfficiencyFromRedToGreen) {
    struct Case {
        int employees;
        float efficiency;
        engine::Color fill;
    };
    // Two employees' worth of work per employee against a house giving 8 of it.
    const Case cases[] = {
        {0, 0.001f, {1.0f, 0.002f, 0, 1}}, {1, 0.25f, {1, 0.5f, 0, 1}}, {2, 0.5f, {1, 1, 0, 1}},
        {3, 0.75f, {0.5f, 1, 0, 1}},       {4, 1.0f, {0, 1, 0, 1}},
    };
    auto house = OfferWorth<House>(100'000);
    house->managementCost = 8;
    // Put straight among the user's homes without a purchase, so no money, mortgage or random draw
    // plays a part.
    TheGame().user.realEstate->usersHomes.push_back(std::move(house));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.employees);
        PropertyManagementPanel& screen = ShownPanel(1, c.employees);
        EXPECT_FLOAT_EQ(Company().GetEfficiency(), c.efficiency);
        EXPECT_FLOAT_EQ(screen.Efficency.Value(), c.efficiency);
        EXPECT_FLOAT_EQ(screen.SliderColor.color.r, c.fill.r);
        EXPECT_FLOAT_EQ(screen.SliderColor.color.g, c.fill.g);
        EXPECT_FLOAT_EQ(screen.SliderColor.color.b, c.fill.b);
        EXPECT_FLOAT_EQ(screen.SliderColor.color.a, c.fill.a);
    }
}

TEST_F(RealEstateScreens, HoldingHireRepeatsOncePerFrameUpToTheMaximum) {
    PropertyManagementPanel& screen = ShownPanel(1, 0);
    // Pressing only marks the button as held; the hiring is done by the frames, so the count is 1
    // after the first frame and not 2.
    screen.hireButton.Press();
    EXPECT_TRUE(screen.Hiring);
    for (int frame = 0; frame < 10; ++frame) {
        engine::Component::RunFrame();
        EXPECT_EQ(Company().GetEmployeeCount(), frame + 1);
    }
    EXPECT_EQ(screen.Employees.text, "Employees: 10/10");
    // Two more frames with the button still held must not go past the 10 that level 1 allows.
    engine::Component::RunFrame();
    engine::Component::RunFrame();
    EXPECT_EQ(Company().GetEmployeeCount(), 10);

    screen.hireButton.Release();
    EXPECT_FALSE(screen.Hiring);
    screen.fireButton.Press();
    // One frame with the button held fires one employee. The frame after the release must leave
    // the count at 9.
    engine::Component::RunFrame();
    screen.fireButton.Release();
    engine::Component::RunFrame();
    EXPECT_EQ(Company().GetEmployeeCount(), 9);
    EXPECT_EQ(screen.Employees.text, "Employees: 9/10");
}

TEST_F(RealEstateScreens, OneHeldActionAFrameUpgradeBeforeHireBeforeFire) {
    struct Case {
        const char* what;
        bool upgrade, hire, fire;
        int level, employees;
    };
    // Every case starts at level 1 with 5 employees, so a second action in the same frame would
    // show. With all three held the level rises to 2 and the 5 employees stay.
    const Case cases[] = {
        {"all three held: upgrade", true, true, true, 2, 5},
        {"hire and fire held: hire", false, true, true, 1, 6},
        {"fire held", false, false, true, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ample for an upgrade, so that the order of the actions decides the first case and not a
        // lack of cash.
        TheGame().user.money = 1'000'000;
        PropertyManagementPanel& screen = ShownPanel(1, 5);
        if (c.upgrade) {
            screen.upgradeButton.Press();
        }
        if (c.hire) {
            screen.hireButton.Press();
        }
        if (c.fire) {
            screen.fireButton.Press();
        }
        engine::Component::RunFrame();
        EXPECT_EQ(Company().GetOfficeLevel(), c.level);
        EXPECT_EQ(Company().GetEmployeeCount(), c.employees);
        panel.reset();
    }
}

TEST_F(RealEstateScreens, UpgradingTakesMoreThanTheOfficePriceAndRefreshesEitherWay) {
    struct Case {
        double money;
        int level;
        double moneyAfter;
    };
    // With exactly 250,000 the upgrade is refused and the cash stays; with one dollar more it goes
    // through and leaves 1.
    for (const Case c : {Case{250'000, 1, 250'000}, Case{250'001, 2, 1}}) {
        SCOPED_TRACE(c.money);
        PropertyManagementPanel& screen = ShownPanel(1, 0);
        TheGame().user.money = c.money;
        // The label is emptied so that the last check proves a refresh even when the upgrade was
        // refused and the level is the same as before.
        screen.OfficeLevel.text.clear();
        screen.upgradeButton.Press();
        engine::Component::RunFrame();
        screen.upgradeButton.Release();
        EXPECT_EQ(Company().GetOfficeLevel(), c.level);
        EXPECT_DOUBLE_EQ(TheGame().user.money, c.moneyAfter);
        std::string level = "Office Level: ";
        level += std::to_string(c.level);
        EXPECT_EQ(screen.OfficeLevel.text, level);
    }
}

TEST_F(RealEstateScreens, TheIdlePanelDoesNotRefreshItself) {
    PropertyManagementPanel& screen = ShownPanel(1, 2);
    // Changed behind the panel's back: with no button held, a frame leaves the label at the 2 read
    // by Show.
    Company().employees = 7;
    engine::Component::RunFrame();
    EXPECT_EQ(screen.Employees.text, "Employees: 2/10");
}

TEST_F(RealEstateScreens, HidingThePanelLetsGoOfAHeldButton) {
    PropertyManagementPanel& screen = ShownPanel(1, 0);
    screen.hireButton.Press();
    engine::Component::RunFrame();
    // Hidden without a Release, as when the panel closes under a held button. The single frame
    // before this hired one employee; neither the hidden frame nor the one after showing again may
    // add another.
    screen.Hide();
    engine::Component::RunFrame();
    screen.Show();
    engine::Component::RunFrame();
    EXPECT_FALSE(screen.Hiring);
    EXPECT_EQ(Company().GetEmployeeCount(), 1);
}

TEST_F(RealEstateScreens, WithoutAGameThePanelDoesNothing) {
    // The game is removed before the panel is built, so Show, the held buttons and the overlay's
    // button all have to cope without a company to read.
    GameSession::Active().current = nullptr;
    panel = std::make_unique<PropertyManagementPanel>();
    panel->Show();
    panel->upgradeButton.Press();
    panel->hireButton.Press();
    engine::Component::RunFrame();
    panel->buyOfficeButton.Click();
    PropertyManagementPanel::HideNoOffice();
    EXPECT_TRUE(panel->OfficeLevel.text.empty());
    EXPECT_TRUE(panel->Employees.text.empty());
    EXPECT_FALSE(panel->noOffice.IsShown());  // the hook still hides the overlay

    panel.reset();
    // The static hook can be called after the panel is gone, so it must check the instance before
    // using it.
    PropertyManagementPanel::HideNoOffice();  // no panel any more
    EXPECT_EQ(PropertyManagementPanel::instance, nullptr);
}

}  // namespace
}  // namespace velmor
