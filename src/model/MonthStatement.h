#pragma once

namespace velmor {

// What the last month start booked to the user's cash, part by part, each amount as the
// booking computed it, and the events that struck the user since. The amounts taken are
// kept as positive figures. It belongs to the day's play only: no save holds it, and each
// month start begins it afresh.
struct MonthStatement {
    // The rents, the mortgage payments collected with them and the management cost, each
    // with the revenue factor that scales their booked total.
    double rents = 0;
    double mortgagePayments = 0;
    double managementCost = 0;
    // The dividends, noise, prestige and revenue factor included.
    double dividends = 0;
    double loanPayment = 0;
    // Good events add, bad ones take; signed.
    double events = 0;
    // The owned properties' value after the month's appreciation less before; no cash.
    double appreciation = 0;

    // The change of cash the parts make.
    double CashChange() const {
        return rents - mortgagePayments - managementCost + dividends - loanPayment + events;
    }
};

}  // namespace velmor
