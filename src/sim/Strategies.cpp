// The user's strategies: who buys what, when, and when they borrow and pay off. Each
// acts after a day, mostly on the first of the month, when the rents, dividends and new
// offers are in.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/Business.h"
#include "model/Mortgage.h"
#include "model/Player.h"
#include "sim/Strategy.h"

namespace velmor::sim {

namespace {

using Moves = Strategy::Moves;

constexpr int kIndustries = 5;
constexpr int kPerIndustry = 5;
// A sale moves at most this many shares, as the screens count them.
constexpr std::int64_t kMostSold = std::numeric_limits<int>::max();

// The strategies' own dice: a small generator (splitmix64) seeded from the game's seed and
// the strategy's name, so that two strategies of one seed choose apart and the game's
// random source is never touched.
class OwnDice {
  public:
    OwnDice(std::uint32_t gameSeed, std::string_view name) : state_(gameSeed) {
        for (const char c : name) {
            state_ = state_ * 131 + static_cast<unsigned char>(c);
        }
    }
    // Uniform in [a, b).
    double Between(double a, double b) {
        const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
        return a + (b - a) * unit;
    }

  private:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// The mortgage rate a purchase can expect in a market band: the middle of the band's
// range, halved for an apartment building's fifth down.
double ExpectedRate(int band, bool house) {
    static constexpr std::array<double, 5> kMiddle{0.10, 0.10, 0.075, 0.055, 0.04};
    const double rate = kMiddle[static_cast<std::size_t>(std::clamp(band, 0, 4))];
    return house ? rate : rate / 2;
}

// An offer to buy, and what it promises.
struct Pick {
    bool house = true;
    int offer = -1;
    double down = 0;
    // The yearly rent for each dollar of down payment.
    double yield = 0;
};

// The offer with the most rent for its down payment among those the budget reaches and
// whose rent covers the mortgage's expected payment with a margin; none when no offer
// does.
Pick BestOffer(const PlayerView& view, double budget) {
    Pick best;
    const auto consider = [&](bool house, int offer) {
        const AbstractClasses::Property& p = house ? view.House(offer) : view.Apartment(offer);
        const double value = p.GetActualValue();
        const double down = house ? view.HouseDown(offer) : view.ApartmentDown(offer);
        if (!(down > 0) || down > budget) {
            return;
        }
        const double payment = Mortgage::LevelPayment(
            value - down, ExpectedRate(view.MarketBand(), house), Mortgage::kTermMonths);
        const double rent = p.GetActualIncome() / 12;
        if (rent < 1.1 * payment) {
            return;
        }
        const double yield = p.GetActualIncome() / down;
        if (yield > best.yield) {
            best = {house, offer, down, yield};
        }
    };
    for (int i = 0; i < view.HouseOffers(); ++i) {
        consider(true, i);
    }
    for (int i = 0; i < view.ApartmentOffers(); ++i) {
        consider(false, i);
    }
    return best;
}

// Buys the best offers while the cash above `keep` pays their down payments; at most a
// dozen a month, as the offers thin out. Returns what the down payments took.
double BuyProperties(const PlayerView& view, Moves& moves, double keep) {
    double spent = 0;
    for (int bought = 0; bought < 12; ++bought) {
        const Pick pick = BestOffer(view, view.Cash() - keep);
        if (pick.offer < 0) {
            break;
        }
        const ActionResult r = moves.Do(pick.house ? PlayerAction::BuyHouse(pick.offer)
                                                   : PlayerAction::BuyApartment(pick.offer));
        if (!r.done) {
            break;
        }
        spent += pick.down;
    }
    return spent;
}

// Shares of a company for about `budget` dollars, a little below so the quote's noise
// does not take the cash below zero.
void BuyFor(const PlayerView& view, Moves& moves, int index, double budget) {
    const double price = view.SharePrice(index);
    if (!(price > 0) || view.Free(index) <= 0) {
        return;
    }
    const auto quantity = static_cast<std::int64_t>(
        std::min(std::floor(budget / (price * 1.05)), static_cast<double>(view.Free(index))));
    if (quantity >= 1) {
        moves.Do(PlayerAction::BuyShares(index, quantity));
    }
}

// Sells the whole holding of a company, in sales of the size the market takes.
void SellAll(const PlayerView& view, Moves& moves, int index) {
    for (int round = 0; round < 8 && view.Held(index) > 0; ++round) {
        const ActionResult r =
            moves.Do(PlayerAction::SellShares(index, std::min(view.Held(index), kMostSold)));
        if (!r.done) {
            break;
        }
    }
}

// The cash kept back from spending: a month's loan payment and more.
double Reserve(const PlayerView& view) {
    return std::max(2'000.0, 0.01 * std::max(view.NetWorth(), 0.0));
}

// While sheltering from a bad market: the debt paid off with the cash, once more than the
// reserve is there.
void PayOffFromSpareCash(const PlayerView& view, Moves& moves) {
    if (view.Debt() > 0 && view.Cash() > Reserve(view)) {
        moves.Do(PlayerAction::PayOff());
    }
}

// The plans below act once at the start and then on the first of every month.
class Monthly : public Strategy {
  public:
    void Play(const PlayerView& view, Moves& moves) final {
        if (started_ && view.Date().Day() != 1) {
            return;
        }
        started_ = true;
        // A watched video is a quarter more income for ten years: every plan watches one
        // when the boost is about to run out.
        if (view.BoostMonths() <= 1) {
            moves.Do(PlayerAction::VideoReward());
        }
        Month(view, moves);
    }

  protected:
    virtual void Month(const PlayerView& view, Moves& moves) = 0;

  private:
    bool started_ = false;
};

// Makes no move at all.
class Passive : public Strategy {
  public:
    std::string_view Name() const override { return "passive"; }
    void Play(const PlayerView&, Moves&) override {}
};

// Every month's cash into shares, an equal amount of each of the 25 companies; never sells.
class Index : public Monthly {
  public:
    std::string_view Name() const override { return "index"; }

  protected:
    void Month(const PlayerView& view, Moves& moves) override {
        const double budget = (view.Cash() - Reserve(view)) / PlayerView::kCompanies;
        if (budget < 100) {
            return;
        }
        for (int i = 0; i < PlayerView::kCompanies; ++i) {
            BuyFor(view, moves, i, budget);
        }
    }
};

// All in the industry whose share prices rose most over the last half year; when another
// industry overtakes it clearly, sells out and moves there. A move costs: shares sell at
// their bare price and are bought at a quote that a good market puts above it.
class Momentum : public Monthly {
  public:
    std::string_view Name() const override { return "momentum"; }

  protected:
    void Month(const PlayerView& view, Moves& moves) override {
        std::array<double, kIndustries> now{};
        for (int i = 0; i < PlayerView::kCompanies; ++i) {
            now[static_cast<std::size_t>(i / kPerIndustry)] += view.SharePrice(i);
        }
        history_[month_ % kLookBack] = now;
        ++month_;
        if (month_ > kLookBack) {
            const auto& then = history_[month_ % kLookBack];
            std::array<double, kIndustries> rise{};
            for (std::size_t k = 0; k < rise.size(); ++k) {
                rise[k] = then[k] > 0 ? now[k] / then[k] : 1;
            }
            const int leader =
                static_cast<int>(std::max_element(rise.begin(), rise.end()) - rise.begin());
            if (held_ < 0 || rise[static_cast<std::size_t>(leader)] >
                                 rise[static_cast<std::size_t>(held_)] + kMargin) {
                held_ = leader;
            }
        } else if (held_ < 0) {
            // Nothing to go by yet: the industry worth most.
            held_ = static_cast<int>(std::max_element(now.begin(), now.end()) - now.begin());
        }
        for (int i = 0; i < PlayerView::kCompanies; ++i) {
            if (i / kPerIndustry != held_ && view.Held(i) > 0) {
                SellAll(view, moves, i);
            }
        }
        const double budget = (view.Cash() - Reserve(view)) / kPerIndustry;
        if (budget < 100) {
            return;
        }
        for (int i = held_ * kPerIndustry; i < (held_ + 1) * kPerIndustry; ++i) {
            BuyFor(view, moves, i, budget);
        }
    }

  private:
    static constexpr int kLookBack = 7;
    // How much more another industry must have risen to be worth the move.
    static constexpr double kMargin = 0.1;
    std::array<std::array<double, kIndustries>, kLookBack> history_{};
    int month_ = 0;
    int held_ = -1;
};

// Houses and apartment buildings, the most rent for the down payment first, bought with
// the cash as it comes; no loans.
class Landlord : public Monthly {
  public:
    std::string_view Name() const override { return "landlord"; }

  protected:
    void Month(const PlayerView& view, Moves& moves) override {
        BuyProperties(view, moves, Reserve(view));
    }
};

// The largest loan the bank gives, and properties with it, while the market is average or
// better; when it turns (falls to bad), pays off what the cash reaches and borrows no
// more until it is good again.
class Leveraged : public Monthly {
  public:
    std::string_view Name() const override { return "leveraged"; }

  protected:
    void Month(const PlayerView& view, Moves& moves) override {
        const int band = view.MarketBand();
        if (band <= 1) {
            sheltering_ = true;
        } else if (band >= 3) {
            sheltering_ = false;
        }
        if (sheltering_) {
            PayOffFromSpareCash(view, moves);
            return;
        }
        if (view.LoanLimit() >= 1'000) {
            moves.Do(PlayerAction::Borrow(std::floor(view.LoanLimit())));
        }
        BuyProperties(view, moves, Reserve(view));
    }

  private:
    bool sheltering_ = false;
};

// Grows as the leveraged landlord does, and puts what the properties leave over into the
// company cheapest to control; once it holds the majority it manages it: marketing and
// product sales up, a part against the rivals.
class Manager : public Monthly {
  public:
    std::string_view Name() const override { return "manager"; }

  protected:
    void Month(const PlayerView& view, Moves& moves) override {
        if (target_ < 0) {
            target_ = Cheapest(view);
        }
        if (view.Controls(target_)) {
            if (!managing_ || view.Date().Month() == 1) {
                moves.Do(PlayerAction::ManageCompany(target_, 40, 20, 30));
                managing_ = true;
            }
        }
        if (view.MarketBand() >= 2 && view.LoanLimit() >= 1'000) {
            moves.Do(PlayerAction::Borrow(std::floor(view.LoanLimit())));
        }
        BuyProperties(view, moves, Reserve(view));
        // What no offer took goes into the company, up to a little past the majority.
        const double wanted =
            static_cast<double>(Player::kControlShares + 1'000'000 - view.Held(target_));
        if (wanted > 0) {
            const double budget =
                std::min(view.Cash() - Reserve(view), wanted * view.SharePrice(target_) * 1.05);
            BuyFor(view, moves, target_, budget);
        }
    }

  private:
    static int Cheapest(const PlayerView& view) {
        int cheapest = 0;
        for (int i = 1; i < PlayerView::kCompanies; ++i) {
            if (view.SharePrice(i) < view.SharePrice(cheapest)) {
                cheapest = i;
            }
        }
        return cheapest;
    }
    int target_ = -1;
    bool managing_ = false;
};

// A bit of everything: half the bank's limit borrowed while the market is average or
// better, a share of the cash (its own dice pick how much, once) in properties and the
// rest spread over shares; when the market turns bad it sells the shares and pays off.
class Mixed : public Monthly {
  public:
    Mixed(std::uint32_t gameSeed) : dice_(gameSeed, "mixed") {
        propertyShare_ = dice_.Between(0.5, 0.8);
    }
    std::string_view Name() const override { return "mixed"; }

  protected:
    void Month(const PlayerView& view, Moves& moves) override {
        const int band = view.MarketBand();
        if (band <= 1 && !sheltering_) {
            sheltering_ = true;
            for (int i = 0; i < PlayerView::kCompanies; ++i) {
                SellAll(view, moves, i);
            }
        } else if (band >= 3) {
            sheltering_ = false;
        }
        if (sheltering_) {
            PayOffFromSpareCash(view, moves);
            return;
        }
        if (view.LoanLimit() >= 2'000) {
            moves.Do(PlayerAction::Borrow(std::floor(view.LoanLimit() / 2)));
        }
        const double spare = view.Cash() - Reserve(view);
        if (spare <= 0) {
            return;
        }
        BuyProperties(view, moves, view.Cash() - spare * propertyShare_);
        const double budget = (view.Cash() - Reserve(view)) / PlayerView::kCompanies;
        if (budget >= 100) {
            for (int i = 0; i < PlayerView::kCompanies; ++i) {
                BuyFor(view, moves, i, budget);
            }
        }
    }

  private:
    OwnDice dice_;
    double propertyShare_ = 0.6;
    bool sheltering_ = false;
};

}  // namespace

std::unique_ptr<Strategy> Strategy::Named(std::string_view name, std::uint32_t gameSeed) {
    if (name == "passive") {
        return std::make_unique<Passive>();
    }
    if (name == "index") {
        return std::make_unique<Index>();
    }
    if (name == "momentum") {
        return std::make_unique<Momentum>();
    }
    if (name == "landlord") {
        return std::make_unique<Landlord>();
    }
    if (name == "leveraged") {
        return std::make_unique<Leveraged>();
    }
    if (name == "manager") {
        return std::make_unique<Manager>();
    }
    if (name == "mixed") {
        return std::make_unique<Mixed>(gameSeed);
    }
    return nullptr;
}

}  // namespace velmor::sim
