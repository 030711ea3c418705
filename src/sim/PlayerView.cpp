/*
 * Reads figures about the market, its companies and the property offers from a game without
 * changing it. Company questions go to the business at an index, while the market band and the
 * share price are worked out here from the market condition. The boost months come from the active
 * session instead of the game held here, so that session must be the game's own.
 */
#include "sim/PlayerView.h"

#include "control/GameHandler.h"

namespace velmor::sim {

int PlayerView::MarketBand() const {
    // The display's bounds, in single precision as it compares them.
    const double c = game_.marketCondition;
    int band = 0;
    // Each bound reached adds one, giving bands 0 to 4: a condition of 0.5 passes 0.2 and 0.4 and
    // is in band 2. Widened to double, 0.2f lies slightly above 0.2, so a condition of exactly 0.2
    // stays in band 0.
    for (const float bound : {0.2f, 0.4f, 0.6f, 0.8f}) {
        if (c >= static_cast<double>(bound)) {
            ++band;
        }
    }
    return band;
}

int PlayerView::BoostMonths() const {
    return GameSession::Active().BonusRevenueMonthsRemaining;
}

const std::string& PlayerView::CompanyName(int index) const {
    return game_.businesses.BusinessAt(index).GetName();
}

double PlayerView::SharePrice(int index) const {
    const Business& b = game_.businesses.BusinessAt(index);
    const double c = game_.marketCondition;
    const double p = b.stockPrice;
    // A quote's factor for the market condition, without its noise.
    if (c > 0.5) {
        // For a stock price of 100, a condition of 1 gives about 133.34 here, 0 gives 75 in the
        // branch below, and exactly 0.5 leaves 100.
        return p + p * ((c / 3) * 2 - static_cast<double>(0.3333f));
    }
    if (c < 0.5) {
        return p + p * ((c - 1) * 0.5 + 0.25);
    }
    return p;
}

double PlayerView::MarketShare(int index) const {
    return game_.businesses.BusinessAt(index).GetMarketShare();
}

double PlayerView::Brand(int index) const {
    return game_.businesses.BusinessAt(index).GetBrandValue();
}

double PlayerView::Dividend(int index) const {
    return game_.businesses.BusinessAt(index).GetEstimatedStockIncome();
}

std::int64_t PlayerView::Free(int index) const {
    return game_.businesses.BusinessAt(index).GetAvailableStocks();
}

bool PlayerView::Controls(int index) const {
    // Holding exactly kControlShares is not yet control; it takes one share more.
    return Held(index) > Player::kControlShares;
}

const AbstractClasses::Property& PlayerView::House(int offer) const {
    // A negative offer becomes a huge index through the cast, so at() throws for it as it does for
    // one past the end.
    return *game_.availableHouses.at(static_cast<std::size_t>(offer));
}

const AbstractClasses::Property& PlayerView::Apartment(int offer) const {
    return *game_.availableApartments.at(static_cast<std::size_t>(offer));
}

}  // namespace velmor::sim
