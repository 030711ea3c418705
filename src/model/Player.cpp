#include "model/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/PrestigeKind.h"
#include "model/Seam.h"

namespace velmor {

using engine::Random;

namespace {

// A whole-dollar count of a principal, cut toward zero.
// A whole-dollar count of a principal, cut toward zero. The richest opponents of a long
// game owe more than a 64-bit count holds: such a debt stays at the largest count.
std::int64_t WholeDollars(double amount) {
    constexpr double kLimit = 9'223'372'036'854'775'808.0;  // 2^63
    if (amount >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (amount <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(amount);
}

void AddDebt(std::int64_t& sum, std::int64_t amount) {
    if (__builtin_add_overflow(sum, amount, &sum)) {
        sum = amount > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
    }
}

}  // namespace

Player::Player() {
    const PrestigeLevels p = Seam::Get().Prestige();
    for (const PrestigeKind& kind : kPrestigeKinds) {
        this->*kind.saved = p.*kind.level;
    }
    money = kStartingMoney * (StartingMoneyPrestige + 1);
    LuckyPrestige = LuckyPrestige + Seam::Get().LuckModifier();
    loan = std::make_shared<Mortgage>();
}

double Player::DifficultyWeight(int difficulty) {
    switch (difficulty) {
        case -1:
            return 1;
        case 0:
            return 2;
        case 1:
            return 6;
        case 2:
            return 18;
        case 3:
            return 36;
        case 4:
            return 72;
        default:
            return difficulty;
    }
}

Player::Player(std::string n, int difficulty) : name(std::move(n)) {
    const double weight = DifficultyWeight(difficulty);
    SetPrestige(weight);
    money = money * (StartingMoneyPrestige + 1);
    loan = std::make_shared<Mortgage>();
}

void Player::SetPrestige(double weight) {
    // The opponents of a player's first four games are half as strong.
    const double d = Seam::Get().GamesPlayed() >= kGentleGames ? weight : weight * 0.5;
    const double b = NameModifier(name, d);
    const double base = std::max(b / 3 - 1, 0.0);
    for (const PrestigeKind& kind : kPrestigeKinds) {
        const int k = Random::Range(0, 2);
        this->*kind.saved = std::trunc(b * k + base);
    }
}

double Player::NameModifier(const std::string& n, double d) {
    double result = d;
    if (n == "Bertram" || n == "Orrin") {
        result = d * 1.5;
    } else if (n == "Rex Volta" || n == "Dorian Feed") {
        result = d + d;
    } else if (n == "Cash Hoardwell") {
        result = d * 3;
    } else if (n == "Marisol" || n == "Greta" || n == "Thessaly") {
        result = d * 0.5 - 1;
    } else if (n == "Abby" || n == "Prudence" || n == "Fenwick" || n == "Ysolde") {
        result = std::trunc(d * static_cast<double>(1.15f));
    }
    return std::max(result, 0.0);
}

std::int64_t Player::StocksAt(int industryIndex, int businessIndex) const {
    return stocks.at(static_cast<std::size_t>(industryIndex * 5 + businessIndex));
}

double Player::EstimatedRevenueAt(int industryIndex, int businessIndex,
                                  const Businesses& businesses) const {
    const Industry* industry = businesses.GetIndustry(industryIndex);
    return industry->businesses.at(static_cast<std::size_t>(businessIndex))
               .GetEstimatedStockIncome() *
           static_cast<double>(StocksAt(industryIndex, businessIndex));
}

void Player::BuyStocks(std::int64_t quantity, int index, Businesses& businesses) {
    const std::int64_t a = businesses.CanBuyQuantity(index, money);
    // A count below 0 would hand shares back to the pool and pay the buyer for them.
    const std::int64_t n = std::max<std::int64_t>(a < quantity ? a : quantity, 0);
    const double cost = businesses.BuyStocks(n, index, money);
    money = money - cost;
    stocks.at(static_cast<std::size_t>(index)) += n;
}

void Player::BuyMaxStocks(int index, Businesses& businesses) {
    const std::int64_t q = businesses.CanBuyQuantity(index, money);
    // The purchase meets a second quote, which may be dearer: one share fewer, then two.
    // Any other failure ends the purchase.
    try {
        for (const std::int64_t fewer : {1, 2}) {
            const std::int64_t n = std::max<std::int64_t>(q - fewer, 0);
            if (const std::optional<double> cost =
                    businesses.BuyStocksIfAffordable(n, index, money)) {
                money = money - *cost;
                stocks.at(static_cast<std::size_t>(index)) += n;
                return;
            }
        }
    } catch (...) {
        // absorbed, as a refusal is
    }
}

void Player::SellStocks(std::int64_t quantity, int index, Businesses& businesses) {
    std::int64_t& held = stocks.at(static_cast<std::size_t>(index));
    // Never sell shares that are not held, nor a negative count.
    const std::int64_t n = std::clamp<std::int64_t>(quantity, 0, std::max<std::int64_t>(held, 0));
    held = held - n;
    money = money + businesses.SellStocks(n, index);
}

void Player::SellAllStocks(Businesses& businesses) {
    for (int i = 0; i < static_cast<int>(stocks.size()); ++i) {
        if (stocks[static_cast<std::size_t>(i)] >= 1) {
            SellStocks(stocks[static_cast<std::size_t>(i)], i, businesses);
        }
    }
}

void Player::ReimberseStocks(int index, Businesses& businesses) {
    constexpr auto kAll = static_cast<std::int64_t>(Business::kShareCount);
    std::int64_t& held = stocks.at(static_cast<std::size_t>(index));
    if (held > kAll) {
        const std::int64_t excess = held - kAll;
        held = kAll;
        money = money + businesses.GetStockPrice(index) * static_cast<double>(excess);
    }
}

void Player::MarkOwnedBusinesses(Businesses& businesses) const {
    for (int i = 0; i < static_cast<int>(stocks.size()); ++i) {
        businesses.BusinessAt(i).SetOwned(stocks[static_cast<std::size_t>(i)] > kControlShares);
    }
}

double Player::RevenueFactor() {
    const Seam& seam = Seam::Get();
    return (seam.BonusRevenueMonthsRemaining() >= 1 ? 1.25 : 1.0) * seam.RevenuePecentageModifier();
}

void Player::BusinessIncome(Businesses& businesses) {
    MarkOwnedBusinesses(businesses);
    const double r = businesses.CalculateIncome(stocks);
    const double dividends = RevenueFactor() * (r * (HigherDividendPrestige / 25 + 1));
    statement.dividends = dividends;
    money = money + dividends;
}

void Player::RealEstateIncome(double /*marketCondition*/) {
    const double factor = RevenueFactor();
    MonthStatement parts;
    const double income = realEstate->CalculateIncome(HigherRentPrestige / 50, &parts);
    // The factor scales the net rent as a whole: the mortgage payments and the cost with it.
    statement.rents = factor * parts.rents;
    statement.mortgagePayments = factor * parts.mortgagePayments;
    statement.managementCost = factor * parts.managementCost;
    money = money + factor * income;
}

void Player::AIBusinessIncome(Businesses& businesses) {
    const double r = businesses.CalculateIncome(stocks);
    money = std::min(money + r * (HigherDividendPrestige / 25 + 1), kMostMoney);
}

void Player::AIRealEstateIncome(double /*marketCondition*/) {
    money = std::min(money + realEstate->CalculateIncome(HigherRentPrestige / 50), kMostMoney);
}

void Player::CalcDebt() {
    debt = DebtNow();
}

std::int64_t Player::DebtNow() const {
    std::int64_t sum = 0;
    for (const auto& m : mortgages) {
        if (m && !m->IsPaid()) {
            AddDebt(sum, WholeDollars(m->GetPrincipal()));
        }
    }
    if (loan && !loan->IsPaid()) {
        AddDebt(sum, WholeDollars(loan->GetPrincipal()));
    }
    return sum;
}

double Player::NetWorth(const Businesses& businesses) {
    const double assets = AssetsWorth(businesses);
    CalcDebt();
    return WorthWith(assets);
}

void Player::RefreshBooks() {
    CalcDebt();
    propertyWorth = realEstate ? realEstate->CalculateNetWorth() : 0;
    heldCompanies = Businesses::PriceBoard::Held(stocks);
}

double Player::AssetsWorth(const Businesses& businesses) const {
    const double s = businesses.CalculateNetWorth(stocks);
    const double p = realEstate ? realEstate->CalculateNetWorth() : 0;
    return s + p;
}

void Player::LogDeepInDebt() {
    engine::Log::Write("wtff");
}

bool Player::CanGetLoan() {
    CalcDebt();
    return 0.67 * worth >= static_cast<double>(debt);
}

double Player::CanGetLoanAmount() const {
    // The debt is counted in whole dollars, up to the most a 64-bit count holds. A loan
    // past that would never show in the debt, so the limit, and the cash with it, would
    // grow with every loan taken until the cash is no number: the bank lends only what the
    // debt can still count.
    constexpr double kMostDebt = 9'223'372'036'854'775'808.0;  // 2^63
    const double room = kMostDebt - static_cast<double>(debt);
    return std::max(std::min(0.5 * worth - static_cast<double>(debt), room), 0.0);
}

void Player::UpdateNetWorthHistorical() {
    if (worthHistorical.size() >= kHistoryLength) {
        worthHistorical.erase(worthHistorical.begin());
    }
    worthHistorical.push_back(worth);
}

bool Player::CanBuyHouse(const AbstractClasses::Property& property,
                         double /*marketCondition*/) const {
    return property.GetActualValue() / 10 <= money;
}

bool Player::CanBuyApartment(const AbstractClasses::Property& property,
                             double /*marketCondition*/) const {
    return property.GetActualValue() / 5 <= money;
}

void Player::BuyProperty(std::unique_ptr<AbstractClasses::Property> property,
                         double marketCondition) {
    money = property->BuyProperty(LowerInterestRatePrestige, mortgages, money, marketCondition);
    realEstate->Add(std::move(property));
}

void Player::SellProperty(const AbstractClasses::Property& /*property*/,
                          double /*marketCondition*/) {}

void Player::PlayerPropertyCheck(double marketCondition) {
    realEstate->ConsolidateHomes(marketCondition);
}

void Player::AIPropertyCheck(double marketCondition) {
    realEstate->UberHome(mortgages, marketCondition);
}

void Player::BuyOffice() {
    money = realEstate->management.BuyOffice(money);
}

void Player::UpgradeOffice() {
    PropertyManagement& m = realEstate->management;
    if (m.CanUpgradeOffice(money)) {
        money = m.UpgradeOffice(money);
    }
}

void Player::RealEstateAppreciation(double marketCondition) {
    if (realEstate) {
        realEstate->Appreciation(RealEstateAppreciationPrestige, marketCondition, &statement);
    }
}

void Player::GetLoan(double amount, double marketCondition) {
    const std::shared_ptr<Mortgage> prev =
        loan && !loan->IsPaid() ? loan : std::make_shared<Mortgage>(std::string("empty"));
    loan = std::make_shared<Mortgage>(amount, marketCondition, *prev, LowerInterestRatePrestige);
    money = money + amount;
}

void Player::MonthlyLoanPayment() {
    if (!loan) {
        return;
    }
    if (loan->IsPaid()) {
        loan = nullptr;
        return;
    }
    const double payment = loan->Payment();
    statement.loanPayment = payment;
    money = money - payment;
}

void Player::PayMortgagesAll() {
    PayOffPass();
    PayMortgagesAllPartB();
}

void Player::PayMortgagesAllPartB() {
    PayOffPass();
}

void Player::PayOffPass() {
    if (mortgages.empty()) {
        if (!loan) {
            return;
        }
        money = loan->PayMortgage(money);
    } else {
        SortMortgagesInPlace(mortgages);
        for (std::size_t i = 0; i < mortgages.size();) {
            Mortgage* const m = mortgages[i].get();
            if (!m) {
                ++i;
            } else if (m->IsPaid()) {
                mortgages.erase(mortgages.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (loan && loan->IsPaid()) {
                // The loan is found settled: it goes, and this mortgage waits for the
                // next pass.
                loan = nullptr;
                ++i;
            } else if (loan && m->GetInterestRate() < loan->GetInterestRate()) {
                // The loan is dearer than this mortgage: the cash goes to the loan.
                money = loan->PayMortgage(money);
                ++i;
            } else {
                money = m->PayMortgage(money);
                ++i;
            }
        }
    }
    if (loan && loan->IsPaid()) {
        loan = nullptr;
    }
}

MortgageList Player::SortMortgages(const MortgageList& input) {
    MortgageList sorted = input;
    SortMortgagesInPlace(sorted);
    return sorted;
}

void Player::SortMortgagesInPlace(MortgageList& list) {
    if (list.size() < 2) {
        return;
    }
    // Most lists merge into themselves: no empty slot, and every record of the first half
    // dearer than the second half's first, so that the first half is taken whole before
    // any of the second. Such a list is left as it stands.
    const std::size_t middle = list.size() / 2;
    const auto present = [](const std::shared_ptr<Mortgage>& m) { return m != nullptr; };
    if (std::all_of(list.begin(), list.end(), present) &&
        std::all_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle),
                    [&list, middle](const std::shared_ptr<Mortgage>& m) {
                        return m->GetInterestRate() > list[middle]->GetInterestRate();
                    })) {
        return;
    }
    // Every pay-off pass of every opponent sorts: the records are moved into a list kept
    // for the purpose, never copied, and nothing is allocated once it is large enough.
    thread_local MortgageList merged;
    merged.clear();
    merged.reserve(list.size());
    const std::size_t half = list.size() / 2;
    const std::size_t end = list.size();
    // Empty slots are dropped.
    const auto next = [&list](std::size_t k, std::size_t last) {
        while (k < last && !list[k]) {
            ++k;
        }
        return k;
    };
    std::size_t i = next(0, half), j = next(half, end);
    while (i < half && j < end) {
        // On equal rates the second half's record comes first.
        if (list[i]->GetInterestRate() > list[j]->GetInterestRate()) {
            merged.push_back(std::move(list[i]));
            i = next(i + 1, half);
        } else {
            merged.push_back(std::move(list[j]));
            j = next(j + 1, end);
        }
    }
    for (; i < half; i = next(i + 1, half)) {
        merged.push_back(std::move(list[i]));
    }
    for (; j < end; j = next(j + 1, end)) {
        merged.push_back(std::move(list[j]));
    }
    list.swap(merged);
}

std::int64_t Player::MortgagesCount() const {
    return static_cast<std::int64_t>(mortgages.size());
}

}  // namespace velmor
