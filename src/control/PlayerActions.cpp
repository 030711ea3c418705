/*
 * Checks the player's moves against a game and carries them out. Check works out whether a move is
 * allowed, with its cash, price and limit; Do takes that check first, announces the move through
 * Tell, then makes it and reports what really changed by comparing the game before and after. The
 * named methods mostly build a PlayerAction and hand it to Do, so screens and prepared actions
 * share one path. Video moves branch off early because they also work with no game. A refusal
 * doesn't stop Do: its reason becomes the text of the result when nothing was done.
 */
#include "control/PlayerActions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "control/GameHandler.h"
#include "control/Truncate.h"
#include "engine/AdService.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "model/Game.h"
#include "model/PropertyManagement.h"
#include "model/RealEstate.h"

namespace velmor {

namespace {

using Kind = PlayerAction::Kind;

// Five industries of five companies: Maximum and Quote split an index with / 5 and % 5, so this
// number and those divisions belong together.
constexpr int kCompanies = 25;

bool IsCompany(int index) {
    return index >= 0 && index < kCompanies;
}

// "$1,234" for the figures of a move's news.
std::string Money(double x) {
    // The sign is dropped, so a figure that may be negative goes through Cash instead.
    return Truncate::Dollars(Truncate::AddCommas(std::round(std::abs(x))));
}

// The same with its sign, for cash that may be below nothing.
std::string Cash(double x) {
    // The sign is decided on the rounded value: -0.4 gets no minus in front of a zero, while -12.6
    // gets one in front of 13.
    std::string text = std::round(x) < 0 ? "-" : "";
    text += Money(x);
    return text;
}

// Only exactly 1 takes the singular, so 0 reads as "0 shares".
std::string Count(std::int64_t n, const char* one, const char* many) {
    std::string text = Truncate::AddCommas(static_cast<double>(n));
    text += ' ';
    text += n == 1 ? one : many;
    return text;
}

// The offer at `index` of a kind; none when the index names no offer.
const AbstractClasses::Property* Offer(const Game& game, bool house, int index) {
    const PropertyList& offers = house ? game.availableHouses : game.availableApartments;
    // The negative test comes first because the cast would turn -1 into a huge size. The pointer
    // handed back is borrowed from the list and must not outlive the offer's place in it.
    if (index < 0 || static_cast<std::size_t>(index) >= offers.size()) {
        return nullptr;
    }
    return offers[static_cast<std::size_t>(index)].get();
}

// The down payment of an offer: a tenth of a house's value, a fifth of a building's.
double DownPayment(const AbstractClasses::Property& offer, bool house) {
    // An offer worth 300,000 asks 30,000 down as a house and 60,000 as a building.
    return offer.GetActualValue() / (house ? 10 : 5);
}

// What the user's mortgages still owe, read from the records: a new one counts at once.
double Mortgaged(const Player& user) {
    double owed = 0;
    for (const auto& m : user.mortgages) {
        // Empty slots and mortgages already paid add nothing.
        if (m && !m->paid) {
            owed += m->GetPrincipal();
        }
    }
    return owed;
}

std::string SalaryText(int employees) {
    std::string text = std::to_string(employees);
    text += " now, $";
    text += Truncate::AddCommas(employees * PropertyManagement::kMonthlySalary);
    text += " a month";
    return text;
}

std::string Percent(float p) {
    std::string text = engine::NumberText::Of(p);
    text += '%';
    return text;
}

// Takes the check by value and keeps what it holds, so the cash, price and limit filled in before
// a refusal still reach the caller. That is why the checks below set those figures ahead of their
// tests.
ActionCheck Refused(ActionCheck check, std::string reason) {
    check.allowed = false;
    check.reason = std::move(reason);
    return check;
}

ActionCheck CheckShares(const Game& game, const PlayerAction& a, bool buying) {
    ActionCheck c;
    c.cash = game.user.money;
    if (!IsCompany(a.index)) {
        return Refused(c, "No such company");
    }
    const Business& company = game.businesses.BusinessAt(a.index);
    // The stored price before the day's quote: a share costs about this much.
    c.price = company.stockPrice;
    const std::int64_t held = game.user.stocks.at(static_cast<std::size_t>(a.index));
    if (buying) {
        // A negative count becomes 0, since std::clamp needs its upper bound to be no lower than
        // its lower one.
        const std::int64_t available = std::max<std::int64_t>(company.GetAvailableStocks(), 0);
        // With cash 1,000 and a price of 30 this gives 33 shares, and the limit is 20 if only 20
        // are available. A price of 0 or less skips the division, and negative cash ends at 0
        // through the clamp.
        const double affordable = c.price > 0 ? std::floor(c.cash / c.price) : 0;
        c.limit = std::clamp(affordable, 0.0, static_cast<double>(available));
    } else {
        c.limit = static_cast<double>(std::max<std::int64_t>(held, 0));
    }
    // Only an amount of zero or less is refused. A quantity above the limit still passes: the
    // limit is reported, and Do counts what was really traded.
    if (a.quantity <= 0) {
        return Refused(c, "Pick a number of shares first");
    }
    if (buying && company.GetAvailableStocks() <= 0) {
        return Refused(c, "No share of " + company.GetName() + " is left to buy");
    }
    // Cash for one share at the stored price is enough to pass. The day's quote can still be
    // higher, and Do has its own text for a purchase that then comes to nothing.
    if (buying && c.cash < c.price) {
        return Refused(c, "Cash " + Cash(c.cash) + " buys no share of " + company.GetName() +
                              " (about " + Money(c.price) + " each)");
    }
    if (!buying && held <= 0) {
        return Refused(c, "You hold no shares of " + company.GetName());
    }
    c.allowed = true;
    return c;
}

// The price is the down payment, due in cash, while the limit carries the full value of the offer.
// Cash exactly equal to the down payment passes.
ActionCheck CheckOffer(const Game& game, const PlayerAction& a, bool house) {
    ActionCheck c;
    c.cash = game.user.money;
    const AbstractClasses::Property* offer = Offer(game, house, a.index);
    if (offer == nullptr) {
        return Refused(c, "That offer is no longer on the market");
    }
    c.price = DownPayment(*offer, house);
    c.limit = offer->GetActualValue();
    if (c.price > c.cash) {
        return Refused(
            c, "Not enough cash: down payment " + Money(c.price) + ", cash " + Cash(c.cash));
    }
    c.allowed = true;
    return c;
}

ActionCheck CheckManagement(const Game& game, Kind kind) {
    ActionCheck c;
    c.cash = game.user.money;
    // The management lives inside the portfolio, so this test must come before the reference below
    // is taken.
    if (!game.user.realEstate) {
        return Refused(c, "No property portfolio");
    }
    const PropertyManagement& m = game.user.realEstate->management;
    switch (kind) {
        case Kind::BuyOffice:
            c.price = PropertyManagement::kOfficePrice;
            if (m.OwnsCompany()) {
                return Refused(c, "You own a management office already");
            }
            if (c.cash < c.price) {
                return Refused(c, "The office costs " + Money(c.price) + ", cash " + Cash(c.cash));
            }
            break;
        case Kind::UpgradeOffice:
            c.price = PropertyManagement::kOfficePrice;
            // The decision is left to the management's own rule, with the price only reported, so
            // the two can't drift apart through a second comparison here.
            if (!m.CanUpgradeOffice(c.cash)) {
                return Refused(c, "An upgrade costs " + Money(c.price) +
                                      " and needs more cash than that: cash " + Cash(c.cash));
            }
            break;
        case Kind::Hire:
            // For hiring, the limit is the room in the office; for firing, it is the present
            // headcount.
            c.limit = m.GetMaxEmployeeCount();
            if (m.GetEmployeeCount() >= m.GetMaxEmployeeCount()) {
                return Refused(c, "The office holds " + std::to_string(m.GetMaxEmployeeCount()) +
                                      " employees: upgrade it to hire more");
            }
            break;
        default:  // firing
            c.limit = m.GetEmployeeCount();
            if (m.GetEmployeeCount() <= 0) {
                return Refused(c, "No employee to fire");
            }
            break;
    }
    c.allowed = true;
    return c;
}

ActionCheck CheckBank(const Game& game, const PlayerAction& a) {
    const Player& u = game.user;
    ActionCheck c;
    c.cash = u.money;
    // The debt as the bank works it out before it answers.
    const auto debt = static_cast<double>(u.DebtNow());
    // Paying off uses the limit for the whole debt and sets no price. It needs at least one dollar
    // of cash but not the full debt.
    if (a.kind == Kind::PayOff) {
        c.limit = debt;
        if (debt <= 0) {
            return Refused(c, "No debt to pay off");
        }
        if (c.cash < 1) {
            return Refused(c, "No cash to pay off debt with: cash " + Cash(c.cash));
        }
        c.allowed = true;
        return c;
    }
    c.price = a.amount;
    // The limit is what the bank would lend; an amount above it isn't refused here.
    c.limit = u.CanGetLoanAmount();
    // With a net worth of 300,000 the bound is 201,000, so a debt of 210,000 is refused and one of
    // 150,000 passes. This comes before the amount is looked at, so the debt is the reason given
    // even when no amount has been picked.
    if (0.67 * u.GetWorth() < debt) {
        return Refused(c, "No loan: debt " + Money(debt) +
                              " is above two thirds of your net worth " + Money(u.GetWorth()));
    }
    if (a.amount < 1) {
        return Refused(c, "Pick an amount to borrow first");
    }
    c.allowed = true;
    return c;
}

}  // namespace

// Takes a share of the cash, cut at that stake's cap and never below 0, so negative cash gives 0.
// The .at() calls throw for an index outside the tables; callers test it against kStakes first.
double PlayerActions::StakeOf(double cash, int stake) {
    const auto i = static_cast<std::size_t>(stake);
    return std::max(0.0, std::min(cash * kStakeShare.at(i), kStakeCap.at(i)));
}

namespace {

// The videos are the program's, not a game's: they are watched and pay with no game too.
bool NeedsGame(Kind kind) {
    return kind != Kind::WatchVideo && kind != Kind::VideoReward;
}

}  // namespace

// With no game, a video move is answered by Videos and the rest are refused with "No game". With a
// game, video moves go through CheckOn like the others.
ActionCheck PlayerActions::Check(const PlayerAction& action) const {
    if (!GameSession::Active().current && !NeedsGame(action.kind)) {
        return Videos(action);
    }
    if (!GameSession::Active().current) {
        ActionCheck none;
        none.reason = "No game";
        return none;
    }
    return CheckOn(*GameSession::Active().current, action);
}

// Judges a move against the game passed in rather than the session's current one; only the video
// moves look at the session and the ad service as well.
ActionCheck PlayerActions::CheckOn(const Game& game, const PlayerAction& a) {
    ActionCheck c;
    c.cash = game.user.money;
    switch (a.kind) {
        case Kind::BuyShares:
        case Kind::SellShares:
            return CheckShares(game, a, a.kind == Kind::BuyShares);
        case Kind::BuyHouse:
        case Kind::BuyApartment:
            return CheckOffer(game, a, a.kind == Kind::BuyHouse);
        case Kind::BuyOffice:
        case Kind::UpgradeOffice:
        case Kind::Hire:
        case Kind::Fire:
            return CheckManagement(game, a.kind);
        case Kind::Borrow:
        case Kind::PayOff:
            return CheckBank(game, a);
        case Kind::Stake:
            if (a.index < 0 || a.index >= kStakes) {
                return Refused(c, "No such stake");
            }
            // The price is the dollars this stake would play with the cash at hand, and the limit
            // is the cap it can't exceed.
            c.price = StakeOf(c.cash, a.index);
            c.limit = kStakeCap.at(static_cast<std::size_t>(a.index));
            if (c.price <= 0) {
                return Refused(c, "No cash to stake: cash " + Cash(c.cash));
            }
            break;
        case Kind::CardGuess:
            c.price = a.amount;
            if (a.amount <= 0) {
                return Refused(c, "Pick a stake first");
            }
            break;
        case Kind::SampleWorths:
        case Kind::Efficiency:
            break;
        case Kind::ManageCompany:
        case Kind::QuoteMaximum:
        case Kind::QuotePrice:
            if (!IsCompany(a.index)) {
                return Refused(c, "No such company");
            }
            if (a.kind == Kind::ManageCompany) {
                // Only a company the user controls shows its management button.
                c.limit = 100;
                const std::int64_t held = game.user.stocks.at(static_cast<std::size_t>(a.index));
                // Exactly kControlShares isn't enough; it takes more. The figure in the message is
                // written out by hand, so it has to change together with the constant.
                if (held <= Player::kControlShares) {
                    return Refused(c, "You hold " + Truncate::AddCommas(static_cast<double>(held)) +
                                          " shares of " +
                                          game.businesses.BusinessAt(a.index).GetName() +
                                          ": managing it takes more than 5,000,000,000");
                }
            }
            break;
        case Kind::WatchVideo:
        case Kind::VideoReward: {
            ActionCheck v = Videos(a);
            // Videos reads the cash of the session's game, which need not be the game being
            // checked here.
            v.cash = c.cash;
            return v;
        }
    }
    c.allowed = true;
    return c;
}

// Passes the move to the handler's listener if there is a handler and a listener is set; otherwise
// the move goes on unannounced. Do and QuoteCompany call this before they touch the game, so the
// listener finds it as it was before the move.
void PlayerActions::Tell(const PlayerAction& action) {
    if (GameSession::Active().Instance != nullptr && GameSession::Active().Instance->actionTaken) {
        GameSession::Active().Instance->actionTaken(action);
    }
}

// Makes one move and reports on it. The check is taken before the announcement and the change, so
// its figures describe the game beforehand, while cash and debt in the result describe it
// afterwards.
ActionResult PlayerActions::Do(const PlayerAction& a) {
    ActionResult r;
    r.action = a;
    r.check = Check(a);
    // A shared pointer of its own keeps the game alive to the end of the move, even if a listener
    // or a screen replaces the session's current game meanwhile.
    const std::shared_ptr<Game> game = GameSession::Active().current;
    if (!NeedsGame(a.kind)) {
        Tell(a);
        // WatchOrReward returns a whole new result, so the check is set aside and put back. It
        // can't be taken afterwards instead, because showing or loading a video may change whether
        // one is ready.
        ActionCheck before = std::move(r.check);
        r = WatchOrReward(a);
        r.check = std::move(before);
        if (game) {
            r.cash = game->user.money;
            r.debt = game->user.GetDebt();
        }
        return r;
    }
    // Without a game the move isn't announced, and the result carries the check's reason as its
    // text.
    if (!game) {
        r.text = r.check.reason;
        return r;
    }
    Tell(a);
    Player& u = game->user;
    const double cashBefore = u.money;
    // Closes a result by reading cash and debt as they are now, so it must be called after the
    // changes. If nothing was done and the check gave a reason, that reason replaces the text
    // passed in; an allowed move that came to nothing keeps its own text.
    const auto finish = [&](bool done, std::string text) {
        r.done = done;
        r.cash = u.money;
        r.debt = u.GetDebt();
        r.text = done || r.check.reason.empty() ? std::move(text) : r.check.reason;
        return r;
    };
    switch (a.kind) {
        case Kind::BuyShares:
        case Kind::SellShares: {
            if (!IsCompany(a.index)) {
                return finish(false, {});
            }
            // The holding before the trade. The difference afterwards is what was traded, whatever
            // was asked: from 10 to 43 shares reads as 33 bought even if 50 were wanted.
            const std::int64_t held = u.stocks[static_cast<std::size_t>(a.index)];
            const std::string& name = game->businesses.BusinessAt(a.index).GetName();
            if (a.kind == Kind::BuyShares) {
                game->BuyStocks(a.quantity, a.index);
            } else {
                // The market takes sales in whole numbers of the size the screens count in.
                game->SellStocks(static_cast<int>(std::clamp<std::int64_t>(
                                     a.quantity, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max())),
                                 a.index);
            }
            const std::int64_t n = u.stocks[static_cast<std::size_t>(a.index)] - held;
            r.count = std::llabs(n);
            // Taken from the change in cash, so it is the sum really paid or received and not the
            // quantity times a stored price.
            r.amount = std::abs(u.money - cashBefore);
            if (n > 0) {
                return finish(true, "Bought " + Count(r.count, "share", "shares") + " of " + name +
                                        " for " + Money(r.amount));
            }
            if (n < 0) {
                return finish(true, "Sold " + Count(r.count, "share", "shares") + " of " + name +
                                        ", received " + Money(r.amount));
            }
            return finish(false, a.kind == Kind::BuyShares
                                     ? "No share of " + name + " bought: at today's quote cash " +
                                           Cash(u.money) + " buys none"
                                     : "No share of " + name + " sold");
        }
        case Kind::BuyHouse:
        case Kind::BuyApartment: {
            const bool house = a.kind == Kind::BuyHouse;
            // The count of properties and the mortgages owed are noted first: an unchanged count
            // means no purchase, and the rise in what is owed is the new mortgage.
            const std::int64_t homes = u.realEstate ? u.realEstate->Count() : 0;
            const double owed = Mortgaged(u);
            if (house) {
                game->BuyHouse(a.index);
            } else {
                game->BuyApartment(a.index);
            }
            if ((u.realEstate ? u.realEstate->Count() : 0) == homes) {
                return finish(false, "Nothing bought");
            }
            r.count = 1;
            r.amount = cashBefore - u.money;
            return finish(true,
                          std::string(house ? "Bought a house" : "Bought an apartment building") +
                              ": down payment " + Money(r.amount) + ", mortgage " +
                              Money(Mortgaged(u) - owed));
        }
        case Kind::BuyOffice:
        case Kind::UpgradeOffice:
        case Kind::Hire:
        case Kind::Fire: {
            if (!u.realEstate) {
                return finish(false, {});
            }
            PropertyManagement& m = u.realEstate->management;
            // m refers to the live management, so the old level and headcount have to be copied
            // before the move.
            const int level = m.GetOfficeLevel();
            const int employees = m.GetEmployeeCount();
            if (a.kind == Kind::BuyOffice) {
                // Buying again would put an owned office back to level 1.
                if (m.OwnsCompany()) {
                    // The text can stay empty because the check has already refused with its own
                    // reason, which finish uses.
                    return finish(false, {});
                }
                game->BuyOffice();
                r.amount = cashBefore - u.money;
                // Whether the purchase worked is read back from the ownership afterwards.
                r.count = m.OwnsCompany() ? 1 : 0;
                return finish(m.OwnsCompany(), "Bought a management office for " + Money(r.amount));
            }
            if (a.kind == Kind::UpgradeOffice) {
                u.UpgradeOffice();
                r.amount = cashBefore - u.money;
                r.count = m.GetOfficeLevel() - level;
                return finish(r.count > 0, "Office upgraded to level " +
                                               std::to_string(m.GetOfficeLevel()) + " for " +
                                               Money(r.amount));
            }
            if (a.kind == Kind::Hire) {
                m.HireEmployee();
            } else {
                m.FireEmployee();
            }
            // One expression serves both directions: 4 to 5 and 5 to 4 each count as 1, and an
            // unchanged headcount gives 0 and so nothing done.
            r.count = std::abs(m.GetEmployeeCount() - employees);
            return finish(r.count > 0, std::string(a.kind == Kind::Hire ? "Hired " : "Fired ") +
                                           Count(r.count, "employee", "employees") + ": " +
                                           SalaryText(m.GetEmployeeCount()));
        }
        case Kind::Borrow: {
            // The bank works out the debt again and lends while it is at most two thirds of
            // the net worth; a loan of nothing still renews the loan record.
            if (!u.CanGetLoan()) {
                return finish(false, {});
            }
            u.GetLoan(a.amount, game->GetMarketCondition());
            // The debt is worked out again before the text and finish read it.
            game->CalcDebt();
            r.count = 1;
            r.amount = u.money - cashBefore;
            return finish(r.amount > 0, "Borrowed " + Money(r.amount) + ": debt " +
                                            Money(static_cast<double>(u.GetDebt())));
        }
        case Kind::PayOff: {
            // Worked out afresh before paying, so that the fall in debt below starts from an
            // up-to-date figure.
            const std::int64_t debt = u.DebtNow();
            game->PayMortgagesB();
            // Has to run before the screen is told, since the bank then shows the new debt. The
            // qualified name in the next statement is needed because the member Tell hides the
            // function of the same name in the namespace.
            game->CalcDebt();
            ::velmor::Tell(
                GameSession::Active().screens.mortgagesPaid);  // the bank shows the new debt
            // This is the fall in debt, kept apart from the cash spent; the text reports both.
            r.amount = static_cast<double>(debt - u.GetDebt());
            return finish(r.amount > 0, "Paid off " + Money(r.amount) + " of debt for " +
                                            Money(cashBefore - u.money) + ": debt " +
                                            Money(static_cast<double>(u.GetDebt())));
        }
        case Kind::Stake:
            // Choosing a stake changes nothing of the game: the guess plays it.
            r.amount = a.index >= 0 && a.index < kStakes ? StakeOf(u.money, a.index) : 0;
            return finish(false, {});
        case Kind::CardGuess: {
            // Guessing higher with 7 face up and 11 drawn gives -4 and wins. Equal ranks give 0
            // and lose for either guess.
            const int difference = a.faceUp - a.drawn;
            r.won = a.higher ? difference < 0 : difference > 0;
            r.amount = a.amount;
            if (r.won) {
                u.money += a.amount;
            } else {
                u.money -= a.amount;
            }
            std::string text = r.won ? "Right! You won $" : "Wrong: you lost $";
            text += Truncate::AddCommas(a.amount);
            // A lost guess counts as done too, since money has moved; r.won tells the outcome.
            return finish(a.amount != 0, std::move(text));
        }
        case Kind::ManageCompany: {
            if (!IsCompany(a.index)) {
                return finish(false, {});
            }
            // The percentages become fractions, 25 giving 0.25. The division is done in float and
            // then widened, so 10 gives the float nearest 0.1 and not the double; dividing in
            // double would store slightly different values.
            Business& company = game->businesses.BusinessAt(a.index);
            // In single precision, as the sliders hold the percentages.
            company.SetMarketingPercentage(static_cast<double>(a.percentages[0] / 100.0f));
            company.SetCompetitionPercentage(static_cast<double>(a.percentages[1] / 100.0f));
            company.SetProductSalesPercentage(static_cast<double>(a.percentages[2] / 100.0f));
            return finish(true, company.GetName() + " spends " + Percent(a.percentages[0]) +
                                    " on marketing, " + Percent(a.percentages[1]) +
                                    " on competition and " + Percent(a.percentages[2]) +
                                    " on product sales");
        }
        case Kind::WatchVideo:
        case Kind::VideoReward:
            break;  // made above
        case Kind::QuoteMaximum:
            // The answer travels in the count while done stays false, as for the other steps that
            // only ask for a figure or take a sample.
            r.count = Maximum(*game, a.index);
            return finish(false, {});
        case Kind::QuotePrice:
            // Of the quote's figures, the result has room for the price only; QuoteCompany returns
            // them all.
            r.amount = Quote(*game, a.index).price;
            return finish(false, {});
        case Kind::SampleWorths:
            for (Player& opponent : game->AIs) {
                opponent.UpdateNetWorthHistorical();
            }
            u.UpdateNetWorthHistorical();
            return finish(false, {});
        case Kind::Efficiency:
            // With no portfolio the efficiency is reported as 0.
            r.amount = u.realEstate ? u.realEstate->UpdateManagementEfficency() : 0;
            return finish(false, {});
    }
    // The video kinds have already returned near the top, so their break doesn't lead here in
    // practice; the line gives a value outside the enumerators a result as well.
    return finish(false, {});
}

// Only watching depends on a loaded video; a reward is always allowed. The cash is 0 when there is
// no game.
ActionCheck PlayerActions::Videos(const PlayerAction& a) {
    ActionCheck c;
    c.cash = GameSession::Active().current ? GameSession::Active().current->user.money : 0;
    if (a.kind == Kind::WatchVideo && !engine::AdService::Video().IsLoaded()) {
        return Refused(c, "No video is ready yet: one is on its way");
    }
    c.allowed = true;
    return c;
}

// Handles both video moves using the session and the ad service alone, so it needs no game. Do
// adds the cash and debt afterwards if there is one.
ActionResult PlayerActions::WatchOrReward(const PlayerAction& a) {
    ActionResult r;
    r.action = a;
    if (a.kind == Kind::WatchVideo) {
        auto& video = engine::AdService::Video();
        if (video.IsLoaded()) {
            video.Show();
            r.done = true;
            r.text = "Enjoy the video: it earns " + std::to_string(kVideoMonths) +
                     " months of revenue boost";
        } else {
            // Nothing is ready, so a video is requested for a later try, and the move counts as
            // not done.
            video.LoadAd(engine::AdService::Request::Default(),
                         engine::AdService::rewardedVideoUnitId);
            r.text = "No video is ready yet: one is on its way";
        }
        return r;
    }
    // A reference to the session's own counter, so the assignment below changes the session
    // directly.
    int& months = GameSession::Active().BonusRevenueMonthsRemaining;
    // A counter at 0 or below starts afresh: -2 gives kVideoMonths in full, not two less, while 3
    // months left give kVideoMonths + 3.
    months = months <= 0 ? kVideoMonths : months + kVideoMonths;
    // Called after the counter has changed, so the handler can already see the new number of
    // months.
    if (GameSession::Active().Instance != nullptr) {
        GameSession::Active().Instance->AdButton();
    }
    r.done = true;
    r.count = months;
    r.text = "Revenue boost: " + std::to_string(months) + " months left";
    return r;
}

std::int64_t PlayerActions::Maximum(const Game& game, int index) {
    if (!IsCompany(index)) {
        return 0;
    }
    // Index 13 is industry 2, business 3. The range test above keeps both parts between 0 and 4.
    const int industryIndex = index / 5;
    const int businessIndex = index % 5;
    engine::Log::Write(std::to_string(industryIndex) + "/" + std::to_string(businessIndex));
    const Industry* industry = game.businesses.GetIndustry(industryIndex);
    return industry != nullptr ? industry->CanBuyQuantity(businessIndex, game.user.money) : 0;
}

// An index that names no company gets a default quote, and no price is drawn for it.
CompanyQuote PlayerActions::Quote(const Game& game, int index) {
    CompanyQuote q;
    if (!IsCompany(index)) {
        return q;
    }
    const int i = index / 5;
    const int r = index % 5;
    const Business& company = game.businesses.BusinessAt(index);
    // In the order the industry table fills its row: the price's quote is its one draw.
    q.marketShare = company.GetMarketShare();
    q.price = company.GetStockCost();
    q.brandValue = company.GetBrandValue();
    q.owned = game.user.StocksAt(i, r);
    q.estimatedRevenue = game.user.EstimatedRevenueAt(i, r, game.businesses);
    return q;
}

// Goes through Do so that the step is announced like a move; the answer is in the count.
std::int64_t PlayerActions::QuoteMaximum(int index) {
    return Do(PlayerAction::QuoteMaximum(index)).count;
}

// Does by hand what Do does for the other steps, because a CompanyQuote holds more than an
// ActionResult can carry. Calling Do and then Quote would draw two prices for one row of the
// table.
CompanyQuote PlayerActions::QuoteCompany(int index) {
    const std::shared_ptr<Game> game = GameSession::Active().current;
    if (!game) {
        return {};
    }
    Tell(PlayerAction::QuotePrice(index));
    return Quote(*game, index);
}

void PlayerActions::SampleWorths() {
    Do(PlayerAction::SampleWorths());
}

// The figure comes back in the result's amount as a double and is narrowed for the screen.
float PlayerActions::Efficiency() {
    return static_cast<float>(Do(PlayerAction::Efficiency()).amount);
}

// This and the named moves below hold no rules of their own. Checks, announcement and reporting
// all happen in Do, so a new rule belongs there or in CheckOn.
ActionResult PlayerActions::BuyShares(int index, std::int64_t quantity) {
    return Do(PlayerAction::BuyShares(index, quantity));
}

ActionResult PlayerActions::SellShares(int index, std::int64_t quantity) {
    return Do(PlayerAction::SellShares(index, quantity));
}

ActionResult PlayerActions::BuyHouse(int offer) {
    return Do(PlayerAction::BuyHouse(offer));
}

ActionResult PlayerActions::BuyApartment(int offer) {
    return Do(PlayerAction::BuyApartment(offer));
}

ActionResult PlayerActions::BuyOffice() {
    return Do(PlayerAction::BuyOffice());
}

ActionResult PlayerActions::UpgradeOffice() {
    return Do(PlayerAction::UpgradeOffice());
}

ActionResult PlayerActions::Hire() {
    return Do(PlayerAction::Hire());
}

ActionResult PlayerActions::Fire() {
    return Do(PlayerAction::Fire());
}

ActionResult PlayerActions::Borrow(double amount) {
    return Do(PlayerAction::Borrow(amount));
}

ActionResult PlayerActions::PayOff() {
    return Do(PlayerAction::PayOff());
}

// Returns the stake in dollars in the result's amount and leaves the cash alone. That amount, not
// the index, is what CardGuess expects.
ActionResult PlayerActions::Stake(int stake) {
    return Do(PlayerAction::Stake(stake));
}

// The caller has drawn the cards already; Do compares the two ranks and moves the stake, so the
// same action gives the same outcome again.
ActionResult PlayerActions::CardGuess(bool higher, double stake, int faceUpRank, int drawnRank) {
    return Do(PlayerAction::CardGuess(higher, stake, faceUpRank, drawnRank));
}

// The figures are percentages, 25 for a quarter; Do turns them into fractions.
ActionResult PlayerActions::ManageCompany(int index, float marketing, float competition,
                                          float productSales) {
    return Do(PlayerAction::ManageCompany(index, marketing, competition, productSales));
}

ActionResult PlayerActions::WatchVideo() {
    return Do(PlayerAction::WatchVideo());
}

// Each call adds another kVideoMonths to the boost, so it belongs once at the end of a watched
// video.
ActionResult PlayerActions::VideoReward() {
    return Do(PlayerAction::VideoReward());
}

}  // namespace velmor
