/*
 * Puts what happened to the user into sentences and keeps them, with the game's news, in a dated
 * log. For a move, Holdings are taken beforehand and handed to Moved afterwards, which takes them
 * again and lets Outcome compare the two; the sentence, or failing that the refusal, goes on to
 * Tell. The refusals come from the checks of the player's actions, so they have to be asked for
 * before the move. Wake sets the session's hooks, through which events, eliminations and year ends
 * reach Tell as well.
 */
#include "screens/NewsLog.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"
#include "control/Truncate.h"
#include "engine/Preferences.h"
#include "model/Apartment.h"
#include "model/House.h"
#include "model/PropertyManagement.h"
#include "screens/SurvivalPanel.h"

namespace velmor {

namespace {

// Exactly 1 takes the singular, so 0 and 1,500 both take the plural.
std::string Count(std::int64_t n, const char* one, const char* many) {
    return Truncate::AddCommas(static_cast<double>(n)) + " " + (n == 1 ? one : many);
}

}  // namespace

// The sign is dropped, so -1234.4 gives "$1,234"; callers put the direction into their own words.
std::string NewsLog::Money(double x) {
    return Truncate::Dollars(Truncate::AddCommas(std::round(std::abs(x))));
}

// The sign is judged after rounding, so -0.4 gives "$0" and not "-$0", while -0.5 rounds to -1 and
// gives "-$1".
std::string NewsLog::SignedMoney(double x) {
    // Appended, as GCC 12 warns falsely about "-" + a temporary string.
    std::string text = std::round(x) < 0 ? "-" : "";
    text += Money(x);
    return text;
}

NewsLog::Holdings NewsLog::Take(const Game& game) {
    const Player& u = game.user;
    Holdings h;
    h.money = u.money;
    h.debt = u.GetDebt();
    // Empty entries and mortgages marked paid are passed over, so the sum holds only principal
    // still owed.
    for (const auto& m : u.mortgages) {
        if (m && !m->paid) {
            h.mortgaged += m->GetPrincipal();
        }
    }
    h.loans = u.MortgagesCount() + (u.loan ? 1 : 0);
    h.stocks = u.stocks;
    if (u.realEstate) {
        for (const auto& p : u.realEstate->usersHomes) {
            // The cast of an empty entry gives null too, which is why the other branch tests the
            // pointer before it counts a house. Whatever is not an Apartment counts as a house.
            if (dynamic_cast<const Apartment*>(p.get()) != nullptr) {
                ++h.apartments;
            } else if (p) {
                ++h.houses;
            }
        }
        const PropertyManagement& m = u.realEstate->management;
        h.office = m.OwnsCompany();
        h.officeLevel = m.GetOfficeLevel();
        h.employees = m.GetEmployeeCount();
    }
    return h;
}

// The tests run in a fixed order and the first that matches gives the whole sentence, so the more
// telling changes stand before the plain ones of cash and debt. A new kind of move has to be
// placed before any test it would also meet.
std::string NewsLog::Outcome(const Game& game, const Holdings& before, const Holdings& after) {
    // Negative when cash came in; Money drops the sign. Selling 10 shares that lift the cash from
    // 5,000 to 6,200 makes this -1,200, told as "Sold 10 shares" and "received $1,200".
    const double paid = before.money - after.money;
    for (std::size_t i = 0; i < after.stocks.size(); ++i) {
        const std::int64_t n = after.stocks[i] - before.stocks[i];
        if (n == 0) {
            continue;
        }
        // A position in the holdings is also the company's index among the businesses. Only the
        // first company whose count changed is told.
        const std::string company = game.businesses.BusinessAt(static_cast<int>(i)).GetName();
        return (n > 0 ? "Bought " : "Sold ") + Count(std::llabs(n), "share", "shares") + " of " +
               company + (n > 0 ? " for " : ", received ") + Money(paid);
    }
    // Tested before the debt, since the mortgage of a purchase may raise that as well. The rise in
    // mortgaged is the new mortgage's principal.
    if (after.houses > before.houses || after.apartments > before.apartments) {
        const bool house = after.houses > before.houses;
        return std::string(house ? "Bought a house" : "Bought an apartment building") +
               ": down payment " + Money(paid) + ", mortgage " +
               Money(after.mortgaged - before.mortgaged);
    }
    // Ownership comes before the level, so that a purchase that also sets the level is not told as
    // an upgrade.
    if (!before.office && after.office) {
        return "Bought a management office for " + Money(paid);
    }
    if (after.officeLevel > before.officeLevel) {
        return "Office upgraded to level " + std::to_string(after.officeLevel) + " for " +
               Money(paid);
    }
    // From 4 employees to 5, n is 1 and the text starts "Hired 1 employee: 5 now", followed by the
    // salaries of all five for a month.
    if (after.employees != before.employees) {
        const int n = after.employees - before.employees;
        return (n > 0 ? "Hired " : "Fired ") + Count(std::abs(n), "employee", "employees") + ": " +
               std::to_string(after.employees) + " now, $" +
               Truncate::AddCommas(after.employees * PropertyManagement::kMonthlySalary) +
               " a month";
    }
    // Both must rise: cash alone could come from elsewhere, and debt alone brought the user no
    // money.
    if (after.money > before.money && after.debt > before.debt) {
        return "Borrowed " + Money(after.money - before.money) + ": debt " +
               Money(static_cast<double>(after.debt));
    }
    // The debt that went and the cash it took are told separately, as the two figures need not be
    // equal.
    if (after.debt < before.debt) {
        return "Paid off " + Money(static_cast<double>(before.debt - after.debt)) +
               " of debt for " + Money(paid) + ": debt " + Money(static_cast<double>(after.debt));
    }
    return {};
}

// The reasons are the player's actions' own, from their checks.
std::string NewsLog::ShareRefusal(const Game& game, int index, std::int64_t quantity) {
    return PlayerActions::CheckOn(game, PlayerAction::BuyShares(index, quantity)).reason;
}

// The action names an offer by its index, so the offer is looked up by address in the list of its
// kind; an equal copy would not be found. Without a match the down payment is a tenth of the value
// for a house and a fifth for an apartment building: 20,000 or 40,000 for a value of 200,000.
std::string NewsLog::OfferRefusal(const Game& game, const AbstractClasses::Property& offer,
                                  bool house) {
    const PropertyList& offers = house ? game.availableHouses : game.availableApartments;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (offers[i].get() == &offer) {
            const int at = static_cast<int>(i);
            return PlayerActions::CheckOn(
                       game, house ? PlayerAction::BuyHouse(at) : PlayerAction::BuyApartment(at))
                .reason;
        }
    }
    // An offer off the market: only its down payment against the cash.
    const double down = offer.GetActualValue() / (house ? 10 : 5);
    // Cash exactly equal to the down payment is enough.
    if (down <= game.user.money) {
        return {};
    }
    return "Not enough cash: down payment " + Money(down) + ", cash " + Money(game.user.money);
}

std::string NewsLog::LoanRefusal(const Game& game, double amount) {
    return PlayerActions::CheckOn(game, PlayerAction::Borrow(amount)).reason;
}

std::string NewsLog::PayOffRefusal(const Game& game) {
    return PlayerActions::CheckOn(game, PlayerAction::PayOff()).reason;
}

std::string NewsLog::OfficeRefusal(const Game& game) {
    return PlayerActions::CheckOn(game, PlayerAction::BuyOffice()).reason;
}

std::string NewsLog::UpgradeRefusal(const Game& game) {
    return PlayerActions::CheckOn(game, PlayerAction::UpgradeOffice()).reason;
}

std::string NewsLog::HireRefusal(const Game& game) {
    return PlayerActions::CheckOn(game, PlayerAction::Hire()).reason;
}

std::string NewsLog::FireRefusal(const Game& game) {
    return PlayerActions::CheckOn(game, PlayerAction::Fire()).reason;
}

// The hooks capture this object, so it has to outlive their last call.
void NewsLog::Wake() {
    auto& hooks = GameSession::Active().screens;
    hooks.eventStruck = [this](const std::string& text, double amount, bool) {
        // The sentences come as the game words them, some with a leading space.
        const std::size_t start = text.find_first_not_of(' ');
        // For a text of nothing but spaces the search gives npos, which substr would answer with
        // an exception, so it is then taken from 0. The sign comes from the amount, and zero
        // counts as a gain.
        Tell("Event: " + text.substr(start == std::string::npos ? 0 : start) + " " +
             (amount < 0 ? "-" : "+") + Money(amount));
    };
    hooks.participantOut = [this](const std::string& name, double worth) {
        Tell(name + " was eliminated with a net worth of " + Money(worth));
    };
    hooks.yearEnded = [this] {
        if (!GameSession::Active().current) {
            return;
        }
        // Only the rank and the number of participants are used here, and neither depends on the
        // games played.
        const auto s = SurvivalPanel::Of(*GameSession::Active().current,
                                         engine::Preferences::GetInt("gamesPlayed"));
        Tell("New year " + std::to_string(GameSession::Active().current->GetDate().Year()) +
             ": you are " + SurvivalPanel::Ordinal(s.rank) + " of " +
             std::to_string(s.participants));
    };
}

void NewsLog::Tell(const std::string& text) {
    // Without a current game the entry is kept with an empty date.
    const std::string date = GameSession::Active().current
                                 ? GameSession::Active().current->GetDate().ShortText()
                                 : std::string();
    // The newest entry stands first, so the one dropped from the back is the oldest.
    entries_.push_front({date, text});
    if (entries_.size() > kMostEntries) {
        entries_.pop_back();
    }
    message.text = text;
    // A later message restarts the wait; the timer runs on the main clock and draws nothing.
    CancelInvoke();
    Invoke(kMessageSeconds, [this] { message.text.clear(); });
}

// A change that was found outranks the refusal: the reason is told only when the figures before
// and after give no sentence. With neither, the log stays as it is.
void NewsLog::Moved(const Holdings& before, const std::string& refusal) {
    if (!GameSession::Active().current) {
        return;
    }
    const std::string done =
        Outcome(*GameSession::Active().current, before, Take(*GameSession::Active().current));
    if (!done.empty()) {
        Tell(done);
    } else if (!refusal.empty()) {
        Tell(refusal);
    }
}

}  // namespace velmor
