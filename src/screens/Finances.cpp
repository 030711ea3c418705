/*
 * Writes the finance screen's text from the user's stored figures and records what a month start
 * did to the cash. Wake installs two session hooks that work as a pair: dayStarting notes the cash
 * before a day that begins a month, and dayPlayed turns the note into lastMonth_. Sections reads
 * the current game on each call and returns shares, properties, debts and last month in that
 * order, or nothing without a game.
 */
#include "screens/Finances.h"

#include <cmath>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "model/Apartment.h"
#include "screens/NewsLog.h"

namespace velmor {

namespace {

std::string Money(double x) {
    return NewsLog::SignedMoney(x);
}

std::string Percent(double rate) {
    // The rate is a fraction: 0.045 is formatted as 4.5.
    return Truncate::OneDecimal(rate * 100) + " %";
}

// A debt is open while it exists, isn't marked paid and has more than 0.1 left, so a remainder of
// 0.03 counts as settled. The totals and the debt list share this test and therefore agree.
bool Open(const std::shared_ptr<Mortgage>& m) {
    return m && !m->paid && m->GetPrincipal() > 0.1;
}

}  // namespace

double Finances::PropertyValue(const Player& user) {
    double sum = 0;
    if (user.realEstate) {
        for (const auto& p : user.realEstate->usersHomes) {
            sum += p ? p->GetActualValue() : 0;
        }
    }
    return sum;
}

// Covers mortgages only; the bank loan is held apart in user.loan and gets its own line in
// Sections.
double Finances::MortgagePayments(const Player& user) {
    double sum = 0;
    for (const auto& m : user.mortgages) {
        if (Open(m)) {
            sum += m->GetPayment();
        }
    }
    return sum;
}

void Finances::Wake() {
    auto& hooks = GameSession::Active().screens;
    // Both hooks capture this object's address, so it has to outlive their last call.
    hooks.dayStarting = [this] {
        const auto& game = GameSession::Active().current;
        // Drops a note left by an earlier day, so that it can't be paired with this one.
        cashBefore_.reset();
        // Only the day that starts a month is recorded.
        if (game && game->GetDate().AddDays(1).Day() == 1) {
            cashBefore_ = game->user.money;
        }
    };
    hooks.dayPlayed = [this] {
        const auto& game = GameSession::Active().current;
        // The note exists only if this day began a month; after any other day the previous
        // statement stays.
        if (cashBefore_ && game) {
            lastMonth_ = Statement{game->GetDate().ShortText(), *cashBefore_, game->user.money,
                                   game->user.statement};
        }
        cashBefore_.reset();
    };
}

std::vector<Finances::Section> Finances::Sections() const {
    std::vector<Section> out;
    const auto& game = GameSession::Active().current;
    if (!game) {
        return out;
    }
    const Player& u = game->user;
    Section shares{"Shares (at the last set price; dividends estimated a month)", {}};
    for (int i = 0; i < static_cast<int>(u.stocks.size()); ++i) {
        const std::int64_t n = u.stocks[static_cast<std::size_t>(i)];
        if (n <= 0) {
            continue;
        }
        const Business& b = game->businesses.BusinessAt(i);
        // Position i in stocks is the global company index, split again for the estimate: 13 is
        // industry 13 / 5 = 2, row 13 % 5 = 3.
        shares.lines.push_back(b.GetName() + ": " + Truncate::AddCommas(static_cast<double>(n)) +
                               " shares, " + Money(static_cast<double>(n) * b.stockPrice) +
                               ", dividend " +
                               Money(u.EstimatedRevenueAt(i / 5, i % 5, game->businesses)));
    }
    if (shares.lines.empty()) {
        shares.lines.emplace_back("No shares.");
    }
    out.push_back(shares);

    Section homes{"Properties", {}};
    int houses = 0, apartments = 0;
    double houseValue = 0, apartmentValue = 0, rent = 0;
    if (u.realEstate) {
        for (const auto& p : u.realEstate->usersHomes) {
            if (!p) {
                continue;
            }
            // The cast tells the kinds apart: an Apartment, or a class derived from it, counts as
            // an apartment building and everything else as a house.
            const bool apartment = dynamic_cast<const Apartment*>(p.get()) != nullptr;
            (apartment ? apartments : houses) += 1;
            (apartment ? apartmentValue : houseValue) += p->GetActualValue();
            rent += p->GetActualRevenue();
        }
    }
    homes.lines.push_back("Houses: " + std::to_string(houses) + ", worth " + Money(houseValue));
    homes.lines.push_back("Apartment buildings: " + std::to_string(apartments) + ", worth " +
                          Money(apartmentValue));
    // The two sums cover different periods: rent of 12,000 a year only balances mortgages of 1,000
    // a month.
    homes.lines.push_back("Rent " + Money(rent) + " a year; mortgages " +
                          Money(MortgagePayments(u)) + " a month");
    out.push_back(homes);

    Section debts{"Loans and mortgages", {}};
    // Appends to debts by reference, so its calls must come before debts is copied into out.
    const auto line = [&](const char* what, const Mortgage& m) {
        debts.lines.push_back(std::string(what) + ": " + Money(m.GetPrincipal()) + " left at " +
                              Percent(m.GetInterestRate()) + ", " + Money(m.GetPayment()) +
                              " a month, " + std::to_string(m.remainingMonths) + " months left");
    };
    if (Open(u.loan)) {
        line("Bank loan", *u.loan);
    }
    for (const auto& m : u.mortgages) {
        if (Open(m)) {
            line("Mortgage", *m);
        }
    }
    if (debts.lines.empty()) {
        debts.lines.emplace_back("No debt.");
    }
    out.push_back(debts);

    Section month{"Last month start", {}};
    if (!lastMonth_) {
        month.lines.emplace_back("Recorded at the next month start.");
    } else {
        const Statement& s = *lastMonth_;
        const MonthStatement& p = s.parts;
        // The minus is written here, so this calls NewsLog::Money and not the signed helper above;
        // the parts passed in are expected as positive costs.
        const auto taken = [](double x) {
            std::string text = "-";
            text += NewsLog::Money(x);
            return text;
        };
        month.lines = {
            s.date + ": cash " + Money(s.cashBefore) + " to " + Money(s.cashAfter),
            "Rents " + Money(p.rents) + ", mortgage payments " + taken(p.mortgagePayments) +
                ", management cost " + taken(p.managementCost),
            "Dividends " + Money(p.dividends) + ", loan payment " + taken(p.loanPayment),
            "Events " + Money(p.events) + "; properties appreciated " + Money(p.appreciation),
        };
    }
    out.push_back(month);
    return out;
}

}  // namespace velmor
