#pragma once

#include <cstdint>
#include <string>

#include "engine/Date.h"
#include "model/Game.h"

namespace velmor::sim {

// What the player can see of a game on its screens, read without a draw: the display's
// figures, the market's band, each company's row (its price as the table shows it, less
// the quote's noise), the offers, the bank's limit, the portfolio and the management
// office, and where the user stands. A strategy decides from this alone.
class PlayerView {
  public:
    explicit PlayerView(const Game& game) : game_(game) {}

    engine::Date Date() const { return game_.date; }
    double Cash() const { return game_.user.money; }
    // As the display last worked it out.
    double NetWorth() const { return game_.user.worth; }
    std::int64_t Debt() const { return game_.user.debt; }
    // The most the bank lends now.
    double LoanLimit() const { return game_.user.CanGetLoanAmount(); }
    // The market's band as the display names it: 0 horrible, 1 bad, 2 average, 3 good,
    // 4 amazing.
    int MarketBand() const;
    // Months of revenue boost left; none at 0 or below.
    int BoostMonths() const;

    // Companies by their global index, 0 to 24 (industry × 5 + place).
    static constexpr int kCompanies = 25;
    const std::string& CompanyName(int index) const;
    // A share's price as the stock table shows it, less the quote's noise.
    double SharePrice(int index) const;
    double MarketShare(int index) const;
    double Brand(int index) const;
    // The monthly dividend per share the table estimates.
    double Dividend(int index) const;
    std::int64_t Held(int index) const {
        return game_.user.stocks[static_cast<std::size_t>(index)];
    }
    std::int64_t Free(int index) const;
    // Managed by the user: more than half its shares held.
    bool Controls(int index) const;

    // The offers on the market: houses and apartment buildings.
    int HouseOffers() const { return static_cast<int>(game_.availableHouses.size()); }
    int ApartmentOffers() const { return static_cast<int>(game_.availableApartments.size()); }
    const AbstractClasses::Property& House(int offer) const;
    const AbstractClasses::Property& Apartment(int offer) const;
    // The cash a purchase takes: a tenth of a house's value, a fifth of a building's.
    double HouseDown(int offer) const { return House(offer).GetActualValue() / 10; }
    double ApartmentDown(int offer) const { return Apartment(offer).GetActualValue() / 5; }

    int PropertiesOwned() const { return static_cast<int>(game_.user.realEstate->Count()); }
    const PropertyManagement& Office() const { return game_.user.realEstate->management; }

    int OpponentsLeft() const { return static_cast<int>(game_.AIs.size()); }

  private:
    const Game& game_;
};

}  // namespace velmor::sim
