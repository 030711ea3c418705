/*
 * Drives the whole game by the calendar: each newDay moves prices, runs the steps due on that
 * date, refreshes debts and may fire a random event. The month's first day books the user's income
 * and payments, then moves the market; the opponents are paid on the seventh, and New Year removes
 * the poorest participant. The opponents' debts and holdings are cached between steps, and two
 * flags, opponentsMoved and opponentsDebtsMoved, tell CalcAIDebt what to work out again. Code that
 * changes an opponent's loans, properties or shares, or the order of AIs, must set the matching
 * flag. Lottery tickets hold positions in AIs, so they too must be rebuilt when that list changes.
 */
#include "model/Game.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Apartment.h"
#include "model/ArithmeticError.h"
#include "model/House.h"
#include "model/RealEstate.h"
#include "model/Seam.h"

namespace velmor {

using engine::Random;

Game::Game(int dif, int numAI) : difficulty(dif), numAIs(numAI) {
    InitNames();
    // Every opponent gets a name of its own; a name listed twice can be drawn twice.
    for (int i = 0; i < numAIs && !names.empty(); ++i) {
        const int index = Random::Range(0, static_cast<int>(names.size()) - 1);
        // Copied before the erase below, which would otherwise remove the string being searched
        // for.
        const std::string name = names[static_cast<std::size_t>(index)];
        AIs.emplace_back(name, difficulty);
        names.erase(std::find(names.begin(), names.end(), name));
    }
    // The lotteries need the finished list of opponents, as each ticket is a position in it.
    InitRnG();
    newMonth();
}

void Game::newDay() {
    // The day after the last would be a date no save holds, and its New Year's save
    // would be one that no reader takes.
    if (AtCalendarEnd()) {
        return;
    }
    date = date.AddDays(1);
    businesses.NewDay(marketCondition);
    const int day = date.Day();
    // New Year runs before the month's step, so the elimination and the save come before January's
    // bookings.
    if (day == 1 && date.Month() == 1) {
        newYear();
    }
    if (day == 1) {
        newMonth();
    } else if (day == 7) {
        seventh();
    } else if (day == 14) {
        fourteenth();
    }
    CalcDebt();
    CalcAIDebt();
    // Last, because an event changes only cash: the debts and properties just worked out still
    // hold when CalcAINetWorth uses them.
    ProcRng();
}

void Game::newMonth() {
    daysThisMonth = engine::Date::DaysInMonth(date.Year(), date.Month());
    // Cleared before the bookings so that they land in the new month's statement; random events
    // later in the month add to the same one.
    user.statement = MonthStatement{};
    // The month's bookings see the condition as it stood before this month's move.
    user.RealEstateIncome(marketCondition);
    user.BusinessIncome(businesses);
    user.MonthlyLoanPayment();
    user.RealEstateAppreciation(marketCondition);
    businesses.NewMonth(marketCondition);
    UpdateAvailableRealEstate();
    UpdateMarketConditions();
    UpdateCheckpoint();
    Seam::Get().UpdateRevenueBoostText();
}

void Game::seventh() {
    AiIncome();
    user.PlayerPropertyCheck(marketCondition);
}

void Game::newYear() {
    EliminatePlayer();
    SaveGame();
}

// Picks a range for this month's move, then draws the move from it. In an ordinary month the
// condition drifts up by about 0.01 on average, and rare branches take it down sharply.
void Game::UpdateMarketConditions() {
    float lo = -0.01f, hi = 0.03f;  // the first year climbs gently
    if (date.Year() != 2018) {
        const float u = Random::Value();
        if (marketCondition < 0.67) {
            if (u < 0.98f) {
                lo = -0.01f, hi = 0.033f;
            } else {
                lo = -0.7f, hi = -0.01f;  // a crash
            }
        } else if (u < 0.975f) {
            lo = -0.005f, hi = 0.02f;
            const float v = Random::Value();
            // The chance grows with the length of the boom. Up to 18 months the test cannot pass;
            // at 36 about half the draws pass, and half of those collapse, so roughly a quarter of
            // these months end the boom.
            if (v * static_cast<float>(marketMaxConditionMonths) > 18.0f) {
                if (Random::Value() > 0.5f) {
                    lo = -1.0f, hi = -0.4f;  // a long boom collapses
                }
            }
        } else {
            const float w = Random::Value();
            if (w < 0.67f) {
                lo = -0.3f, hi = -0.05f;
            } else {
                lo = -0.8f, hi = -0.2f;
            }
        }
    }
    marketCondition = marketCondition + Random::Range(lo, hi);
    marketCondition = std::clamp(marketCondition, 0.0, 1.0);
    // Between 0.5 and 0.9 the count stands still, so a dip from 0.95 to 0.8 does not end a boom;
    // only a fall below 0.5 does.
    if (marketCondition > 0.9) {
        ++marketMaxConditionMonths;
    } else if (marketCondition < 0.5) {
        marketMaxConditionMonths = 0;
    }
}

void Game::UpdateCheckpoint() {
    const double w = user.GetWorth();
    // Below 10,000,000 the tier keeps its last value.
    const struct {
        double above;
        double tier;
    } tiers[] = {{500'000'000'000, 7}, {25'000'000'000, 6}, {1'000'000'000, 5}, {500'000'000, 4},
                 {250'000'000, 3},     {50'000'000, 2},     {10'000'000, 1}};
    // The tiers run from the highest down and the first match wins: 60,000,000 gives tier 2, while
    // exactly 50,000,000 gives tier 1 because the test is strict.
    for (const auto& t : tiers) {
        if (w > t.above) {
            RealEstateCheckpoint = t.tier;
            return;
        }
    }
}

template <typename Offer>
void Game::TopUp(PropertyList& offers) {
    // From 150 offers on nothing is added, which keeps a top-up from taking the list past 155.
    int count = 0;
    if (offers.size() < 20) {
        count = Random::Range(5, 14);
    } else if (offers.size() < 150) {
        count = Random::Range(2, 6);
    }
    for (int i = 0; i < count; ++i) {
        offers.push_back(std::make_unique<Offer>(marketCondition));
    }
}

void Game::UpdateAvailableRealEstate() {
    TopUp<House>(availableHouses);
    TopUp<Apartment>(availableApartments);
    // Only the houses on offer are revalued; apartment buildings keep their first price.
    RealEstate::Appreciation(availableHouses, marketCondition);
}

void Game::CalcAIDebt() {
    // The opponents' loans, mortgages, properties and shares change only in their own steps
    // of the month; on the other days working them out again finds what they were, which every
    // day's step and refresh would otherwise do for each opponent.
    if (!opponentsMoved && heldListedFor == AIs.size()) {
        // Payments alone leave shares and properties as they were, so the debts are refreshed and
        // the list of held companies is kept.
        if (opponentsDebtsMoved) {
            for (Player& p : AIs) {
                p.CalcDebt();
            }
            opponentsDebtsMoved = false;
        }
        return;
    }
    // The list is built opponent by opponent, with each one's companies in ascending order.
    // CalcAINetWorth draws its quotes in this order, so it must match the order in which
    // NetWorthAtKnownBooks draws.
    heldByOpponents.clear();
    heldByAny = 0;
    for (std::size_t k = 0; k < AIs.size(); ++k) {
        Player& p = AIs[k];
        p.RefreshBooks();
        const std::uint32_t held = p.HeldCompanies();
        heldByAny |= held;
        for (std::uint32_t left = held; left != 0; left &= left - 1) {
            heldByOpponents.push_back({static_cast<std::uint32_t>(k),
                                       static_cast<std::uint32_t>(std::countr_zero(left))});
        }
    }
    heldListedFor = AIs.size();
    opponentsMoved = false;
    opponentsDebtsMoved = false;
}

void Game::CalcAINetWorth() {
    // The display's refresh after a day, whose last steps worked out every opponent's debt
    // and properties (CalcAIDebt): the day's random event changes cash only, so they still
    // stand.
    CalcAIDebt();
    // Nothing moves the market between these quotes, and nothing else draws among them.
    const Businesses::PriceBoard board(businesses);
    Random::Run draws;
    // The fast path needs generator draws and every held company on the board; failing either,
    // each opponent's holding is valued by the checked route.
    if (!draws.FromGenerator() || !board.Lists(heldByAny)) [[unlikely]] {
        for (Player& p : AIs) {
            p.NetWorthAtKnownBooks(board, draws);
        }
        return;
    }
    // The same draws in the same order, each opponent's shares summed company by company
    // as NetWorthAtKnownBooks sums them.
    sharesWorth.assign(AIs.size(), 0.0);
    for (const HeldCompany& h : heldByOpponents) {
        sharesWorth[h.opponent] += board.GeneratorQuote(h.company, draws) *
                                   static_cast<double>(AIs[h.opponent].stocks[h.company]);
    }
    for (std::size_t k = 0; k < AIs.size(); ++k) {
        AIs[k].NetWorthAtKnownBooks(sharesWorth[k]);
    }
}

void Game::BuyHouse(int index) {
    if (index < 0 || index >= static_cast<int>(availableHouses.size()) ||
        !availableHouses[static_cast<std::size_t>(index)]) {
        return;
    }
    auto& offer = availableHouses[static_cast<std::size_t>(index)];
    if (user.CanBuyHouse(*offer, marketCondition)) {
        // The offer is handed over before its slot is erased; after the erase the reference would
        // name the next offer or nothing at all.
        user.BuyProperty(std::move(offer), marketCondition);
        availableHouses.erase(availableHouses.begin() + index);
    }
}

void Game::BuyApartment(int index) {
    if (index < 0 || index >= static_cast<int>(availableApartments.size()) ||
        !availableApartments[static_cast<std::size_t>(index)]) {
        return;
    }
    auto& offer = availableApartments[static_cast<std::size_t>(index)];
    if (user.CanBuyApartment(*offer, marketCondition)) {
        user.BuyProperty(std::move(offer), marketCondition);
        availableApartments.erase(availableApartments.begin() + index);
    }
}

namespace {

// Both trading calls test the index first. Locate does no range check of its own, and
// ReimberseStocks runs outside the try block, where a failed lookup would escape.
bool IsCompanyIndex(int index) {
    return index >= 0 && index < 25;
}

}  // namespace

void Game::BuyStocks(std::int64_t quantity, int index) {
    if (!IsCompanyIndex(index)) {
        return;
    }
    try {
        user.BuyStocks(quantity, index, businesses);
    } catch (const ArithmeticError&) {
        engine::Log::Write("failed");
    } catch (...) {
        // any other failure of the purchase is absorbed
    }
    // Runs after a refused purchase as well as a successful one.
    user.ReimberseStocks(index, businesses);
}

void Game::SellStocks(int quantity, int index) {
    if (!IsCompanyIndex(index)) {
        return;
    }
    try {
        user.SellStocks(quantity, index, businesses);
    } catch (const ArithmeticError&) {
        engine::Log::Write("failed");
    } catch (...) {
        // any other failure of the sale is absorbed
    }
}

// Fills both lotteries with one entry per ticket, so a plain draw from the list is weighted. A
// luck of 5 gives 15 good tickets and 95 bad ones. Luck is read only here, so a later change
// counts from the next rebuild.
void Game::InitRnG() {
    goodRNG.clear();
    badRNG.clear();
    // More luck: more good tickets, fewer bad ones.
    auto add = [](std::vector<int>& lottery, int ticket, double count) {
        // The count may be fractional or negative: 10.5 adds 11 tickets, and zero or less adds
        // none.
        for (int k = 0; k < count; ++k) {
            lottery.push_back(ticket);
        }
    };
    for (std::size_t i = 0; i < AIs.size(); ++i) {
        add(goodRNG, static_cast<int>(i), 10 + AIs[i].LuckyPrestige);
    }
    add(goodRNG, kUserTicket, 10 + user.LuckyPrestige);
    for (std::size_t i = 0; i < AIs.size(); ++i) {
        add(badRNG, static_cast<int>(i), 100 - AIs[i].LuckyPrestige);
    }
    add(badRNG, kUserTicket, 100 - user.LuckyPrestige);
}

void Game::ProcRng() {
    // No event can fall in the first 66 days after the last one. From the 67th day each day has a
    // 0.75 % chance, a further wait of about 133 days on average.
    ++rngDays;
    if (rngDays <= 66) {
        return;
    }
    if (Random::Value() < 0.9925) {
        return;
    }
    // Chooses the lottery first: 45 % of events are drawn from the good one.
    const bool good = Random::Value() < 0.45;
    const std::vector<int>& lottery = good ? goodRNG : badRNG;
    if (lottery.empty()) {
        return;
    }
    const int ticket =
        lottery[static_cast<std::size_t>(Random::Range(0, static_cast<int>(lottery.size()) - 1))];
    Player* player = nullptr;
    if (ticket == kUserTicket) {
        player = &user;
    } else if (ticket >= 0 && ticket < static_cast<int>(AIs.size())) {
        player = &AIs[static_cast<std::size_t>(ticket)];
    }
    // A ticket that matches no participant ends the day without an event.
    if (player == nullptr) {
        return;
    }
    if (good) {
        GoodRandomEventGenerator(*player);
    } else {
        BadRandomEventGenerator(*player);
    }
}

namespace {

constexpr double kNoCap = INFINITY;

// One kind of windfall: a share of net worth drawn from lo to hi, then held between least and
// most.
struct GoodEvent {
    double chance;
    float lo, hi;
    double least, most;
    const char* text;
};

// The rows are tried in order until one hits, so a chance counts only when the rows above it have
// missed: the first has 20 %, the second 16 %. About 28 % of passes hit no row.
constexpr GoodEvent kGoodEvents[] = {
    {0.2, 0.0f, 0.025f, 1'000, kNoCap, " had successful penny stocks!"},
    {0.2, 0.0f, 0.025f, 1'000, kNoCap, " gave a series of keynotes at multiple events!"},
    {0.2, 0.0f, 0.05f, 5'000, 90'000'000, " successfully won a lawsuit!"},
    {0.2, 0.0f, 0.025f, 1'000, kNoCap, " successfully bought and sold some underpriced stocks!"},
    {0.2, 0.0f, 0.1f, 25'000, 4'000'000, " recieved an Inheritence from their late relative."},
    {0.15, 0.1f, 5.0f, 100'000, 5'000'000'000, " won the Lottery!"},
};
// The inheritance, told to the user.
constexpr const char* kUserInheritance = " Your recieved an Inheritence from your late relative.";
// The zero-based place of the inheritance in the table above; it must follow that row if the table
// is reordered.
constexpr std::size_t kInheritanceRow = 4;

struct BadEvent {
    double chance;
    float lo, hi;
    bool onProperty;  // a share of the property portfolio's value, not of net worth
    double least;
    const char* userText;
    const char* opponentText;
};

// Tried in order like the good events, so the order sets the real odds; about 20 % of passes hit
// no row.
constexpr BadEvent kBadEvents[] = {
    {0.2, 0.0f, 0.025f, false, 1'000, "You have been sued!", " has been sued!"},
    {0.2, 0.0f, 0.0125f, false, 5'000, "Your house burned down!", "'s house burned down!"},
    {0.2, 0.002f, 0.01f, false, 1'000, "You had a bad luck in Vegas", " had bad luck in Vegas"},
    {0.2, 0.015f, 0.085f, true, 25'000, "Your rental properties were hit by a Hurricane",
     "'s rental properties were hit by a Hurricane"},
    {0.2, 0.01f, 0.03f, false, 3'000, "Your Identity was stolen", "'s Identity was stolen"},
    {0.2, 0.001f, 0.01f, false, 10'000, "You got into a car accident!",
     " got into a car accident!"},
    {0.25, 0.01f, 0.05f, false, 1'000, "You were audited by the IRS", " was audited by the IRS"},
};

}  // namespace

void Game::GoodRandomEventGenerator(Player& player) {
    for (std::size_t row = 0; row < std::size(kGoodEvents); ++row) {
        const GoodEvent& e = kGoodEvents[row];
        if (!(Random::Value() < e.chance)) {
            continue;
        }
        const double f = Random::Range(e.lo, e.hi);
        // A net worth of 2,000,000 at 0.01 pays 20,000; one of 40,000 would give 400 and is raised
        // to the least amount of 1,000. A negative net worth also gets the least amount.
        const double amount = std::clamp(f * player.NetWorth(businesses), e.least, e.most);
        player.money = player.money + amount;
        if (&player == &user) {
            user.statement.events += amount;
        }
        const bool isUser = player.name == kUserName;
        const std::string text =
            isUser && row == kInheritanceRow ? std::string(kUserInheritance) : player.name + e.text;
        Seam::Get().ShowRandomEvent(true, text, amount);
        // Starts a new quiet period. When no row hits, the count stays, so the next day can try
        // again.
        rngDays = 0;
        return;
    }
}

void Game::BadRandomEventGenerator(Player& player) {
    for (const BadEvent& e : kBadEvents) {
        if (!(Random::Value() < e.chance)) {
            continue;
        }
        const double f = Random::Range(e.lo, e.hi);
        const double base =
            e.onProperty ? player.realEstate->CalculateNetWorth() : player.NetWorth(businesses);
        // There is a floor but no cap. A hurricane at 0.05 on property worth 1,000,000 costs
        // 50,000, and a player without property still loses 25,000.
        const double loss = std::max(f * base, e.least);
        player.money = player.money - loss;
        if (&player == &user) {
            user.statement.events -= loss;
        }
        const std::string text =
            player.name == kUserName ? std::string(e.userText) : player.name + e.opponentText;
        Seam::Get().ShowRandomEvent(false, text, -loss);
        rngDays = 0;
        return;
    }
}

void Game::InitNames() {
    static const char* const kNames[] = {
        "Bertram",   "Orrin",     "Marisol",     "Greta",          "Jake",    "Jordan",
        "Sam",       "Ysolde",    "John",        "Bill",           "Josh",    "Nikita",
        "Chris",     "Dan",       "Elena",       "Frank",          "George",  "Heidi",
        "Ian",       "Isaac",     "Jessi",       "Kevin",          "Liam",    "Morgan",
        "Nate",      "Oscar",     "Peter",       "Quinn",          "Raven",   "Tasha",
        "Umar",      "Thessaly",  "William",     "Xaviar",         "Zach",    "Abby",
        "Prudence",  "Rex Volta", "Dorian Feed", "Cash Hoardwell", "Diana",   "Fenwick",
        "Gabby",     "Maggie",    "Diana",       "Becky",          "Noah",    "Emma",
        "Nicole",    "Logan",     "Amelia",      "Mason",          "Daniel",  "Thomas",
        "Sebastian", "Alice",     "Tobias",      "Ethan",          "Jack",    "Ryan",
        "Ethan",     "Robert",    "Cooper",      "Chase",          "Storm",   "Kevin",
        "Taylor",    "Alex",      "Tucker",      "Hunter",         "Spencer", "Travis",
        "Shawn",     "Kade",      "Jade",
    };
    names.insert(names.end(), std::begin(kNames), std::end(kNames));
}

void Game::CurrentAILeader() const {
    if (AIs.empty()) {
        return;
    }
    // Ties go to the earlier opponent.
    const Player* leader = &AIs.front();
    double most = leader->GetWorth();
    for (const Player& p : AIs) {
        if (p.GetWorth() > most) {
            leader = &p;
            most = p.GetWorth();
        }
    }
    Seam::Get().SetAILeader(leader->GetName());
}

void Game::AiIncome() {
    // Only the debts are flagged: income moves no shares or properties, so CalcAIDebt can keep its
    // list of held companies.
    opponentsDebtsMoved = true;  // their mortgages' payments
    for (Player& p : AIs) {
        p.AIRealEstateIncome(marketCondition);
        p.AIBusinessIncome(businesses);
    }
}

void Game::UpdateAI() {
    opponentsMoved = true;  // pay-offs, purchases, appreciation and merged mortgages
    for (Player& p : AIs) {
        // The debt is worked out first because the test below weighs it against the worth.
        p.CalcDebt();
        const auto debt = static_cast<double>(p.GetDebt());
        const double worth = p.GetWorth();
        // True when worth is under one and a half times the debt: with a debt of 1,000,000, a
        // worth of 1,400,000 gives 2,800,000 against 3,000,000, so this opponent does not invest.
        if (2 * worth < 3 * debt) {
            // Over-borrowed: pay off, and invest nothing.
            if (Random::Value() < 0.67) {
                p.PayMortgagesAll();
            }
        } else if (marketMaxConditionMonths <= 19) {
            // The richer the user, the less often the opponents invest.
            if (Random::Value() < 1 - 0.1 * RealEstateCheckpoint) {
                tryToBuyRealEstate(p);
                tryToBuyStocks(p);
                if (Random::Value() < 0.8) {
                    p.PayMortgagesAll();
                }
            }
        } else if (marketMaxConditionMonths <= 65) {
            if (Random::Value() < 0.8) {
                p.PayMortgagesAll();
            }
        }
        // Reached from every branch, so properties grow and are checked even for an opponent that
        // neither bought nor paid.
        p.RealEstateAppreciation(marketCondition);
        p.AIPropertyCheck(marketCondition);
    }
}

void Game::tryToBuyRealEstate(Player& player) {
    opponentsMoved = true;
    const double u = Random::Value();
    // A high market puts buyers off: at 0.9 a draw of 0.2 or more declines, so four times in five.
    // At 0.5 or below the purchase always goes on.
    if (marketCondition > 0.5 && marketCondition / 1.5 + u >= 0.8) {
        return;
    }
    const double r = Random::Value();
    const double share = r < 0.67 ? Random::Range(0.1f, 0.67f) : Random::Range(0.4f, 0.9f);
    const double budget = player.money * share;
    if (budget <= 5'000) {
        return;
    }
    // A house whose down payment is the budget.
    auto house = std::make_unique<House>(marketCondition, budget);
    // The purchase records its loan in the player's mortgages and returns the cash left. It must
    // come before Add, which takes the house away.
    player.money = house->BuyProperty(player.LowerInterestRatePrestige, player.mortgages,
                                      player.money, marketCondition);
    player.realEstate->Add(std::move(house));
    engine::Log::Write("Buying for:" + player.GetName());
}

// Sets no flag of its own and relies on UpdateAI having set opponentsMoved; another caller would
// have to set it, or the list of held companies would go stale.
void Game::tryToBuyStocks(Player& player) {
    const int year = date.Year();
    if (year < 2020) {
        return;
    }
    // Opponents buy into low markets: at a condition of 0.4 this passes 30 % of the time, and at
    // 1.0 it cannot pass.
    if (!(marketCondition * 0.5 + Random::Value() < 0.5)) {
        return;
    }
    // Whole-number division: the chance stays at 10 % for a century.
    if (!(Random::Value() < 0.1 + (year - 2018) / 100)) {
        return;
    }
    // Cutting off the fraction gives 0 to 24; the bound just under 25 keeps the index inside the
    // exchange.
    const int index = static_cast<int>(Random::Range(0.0f, 24.999f));
    player.BuyMaxStocks(index, businesses);
}

void Game::EliminatePlayer() {
    // Removing an opponent shifts the positions of those after it, so the cached list of holdings
    // must be rebuilt.
    opponentsMoved = true;
    const int gamesPlayed = Seam::Get().GamesPlayed();
    const int year = date.Year();
    const bool gentle = gamesPlayed < Player::kGentleGames;
    if (difficulty == -1 || (gentle && year < kGentleFirstElimination)) {
        return;
    }
    // In the first games the user is shielded until 2024.
    const bool shielded = gentle && year <= kGentleUserSafeUntil;
    // With the user shielded and no opponents left there is no candidate, and AIs.front() must not
    // be called on an empty list.
    if (!(shielded && AIs.empty())) {
        Player* candidate = shielded ? &AIs.front() : &user;
        for (Player& opponent : AIs) {
            // The comparison is strict, so on a tie the earlier candidate stays; an unshielded
            // user level with the poorest opponent is the one who goes.
            if (candidate->NetWorth(businesses) > opponent.NetWorth(businesses)) {
                candidate = &opponent;
            }
        }
        if (candidate == &user) {
            GameOver();
        } else {
            // The pointer difference gives the position because AIs is contiguous. The record is
            // moved out before the erase, and from then on only the reference into
            // EliminatedPlayers may be used, as candidate no longer points to that opponent.
            const auto at = AIs.begin() + (candidate - AIs.data());
            EliminatedPlayers.push_back(std::move(*at));
            AIs.erase(at);
            Player& eliminated = EliminatedPlayers.back();
            Seam::Get().Eliminated();
            engine::Log::Write(eliminated.GetName() + " was Eliminated");
            EliminatedAI(eliminated);
            if (AIs.empty()) {
                GameOver();
            }
        }
    }
    // Tickets for the removed opponent and the old positions of those behind it would otherwise
    // pick the wrong player or nobody.
    InitRnG();
}

void Game::EliminatedAI(Player& elim) {
    elim.SellAllStocks(businesses);
    Seam::Get().ShowElimination(elim.GetName() + " was eliminated!");
}

void Game::GameOver() {
    if (difficulty == -1) {
        return;
    }
    const bool won = AIs.empty();
    const int eliminated = NumEliminatedAIs();
    const double worth = user.GetWorth();
    // One credit is the minimum, paid whenever the year, the worth or the formula does not earn
    // more.
    double credits = 1;
    if (date.Year() > 2020 && worth >= 2'000'000) {
        const double d = difficulty;
        // At difficulty 2 with 17 of 20 opponents gone this is 12 + 3 = 15, the half of 7 being a
        // whole-number division. Three left multiplies it by 1.5625, and a worth of 3,333,333 by
        // about 6.91, for some 162 credits.
        double c = (std::pow(2, d) + std::pow(2, d - 1)) * 2 + (eliminated - 10) / 2;
        if (numAIs - eliminated <= 4) {
            c = c * std::pow(1.25, d);
        }
        if (AIs.empty()) {
            c = c * std::pow(1.5, d);
        }
        // The worth is at least 2,000,000 here, so the logarithm's argument stays positive and the
        // factor is above 6; wealth adds to the reward ever more slowly.
        c = c * (std::log(worth - 333'333) - 8);
        if (c >= 1) {  // also false for a result that is not a number
            credits = c;
        }
    }
    // With 17 of 20 opponents gone the user ranks fourth, and with all of them gone first.
    const int rank = numAIs - eliminated + 1;
    Seam::Get().GameOver(credits, won, rank);
}

void Game::SaveGame() const {
    Seam::Get().SaveGame();
}

void Game::SaveGameOnQuit() const {
    Seam::Get().SaveGameOnQuit();
}

}  // namespace velmor
