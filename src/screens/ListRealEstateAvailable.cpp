#include "screens/ListRealEstateAvailable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "control/GameHandler.h"
#include "model/Property.h"

namespace velmor {

namespace {

// A figure as the items show it: cut toward zero to a 32-bit whole number, in plain digits
// without sign of currency or grouping. Figures beyond the 32-bit range show as its ends.
std::string PlainDigits(double x) {
    if (std::isnan(x)) {
        return "0";
    }
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return std::to_string(static_cast<std::int32_t>(std::clamp(std::trunc(x), lowest, highest)));
}

// Destroys one item of a tab, if it is still there.
template <typename Item>
void Remove(std::vector<std::unique_ptr<Item>>& items, const Item* item) {
    std::erase_if(items,
                  [item](const std::unique_ptr<Item>& listed) { return listed.get() == item; });
}

// Rebuilds one tab from its offers. `part` picks the item's part; the down payment is the
// offer's value divided by `downPaymentDivisor`. `builds` counts the tab's rebuilds: an
// item removes itself from the tab only while the rebuild that made it is the last one.
template <typename Item, typename Part>
void Rebuild(std::vector<std::unique_ptr<Item>>& items, const Item& prototype, Part Item::*part,
             const PropertyList* offers, double downPaymentDivisor, std::uint64_t& builds) {
    const std::uint64_t build = ++builds;
    items.clear();
    if (offers == nullptr) {
        return;
    }
    const std::size_t listed = std::min(offers->size(), ListRealEstateAvailable::kListed);
    for (std::size_t i = 0; i < listed; ++i) {
        const auto& offer = (*offers)[i];
        if (!offer) {
            continue;  // an empty place has nothing to show or buy
        }
        items.push_back(std::make_unique<Item>(prototype));
        Item& item = *items.back();
        Part& p = item.*part;
        p.index = static_cast<std::int32_t>(i);
        p.cost.text = PlainDigits(offer->GetActualValue() / downPaymentDivisor);
        p.revenue.text = PlainDigits(offer->GetActualRevenue());
        p.SetIcon(offer->iconIndex);
        p.SetDestroyItem([&items, &builds, build, made = &item] {
            if (build == builds) {
                Remove(items, made);
            }
        });
        item.buy.RemoveAllHandlers();  // the template's button buys nothing
        item.buy.AddClickHandler([&p] { p.Buy(); });
    }
}

}  // namespace

ListRealEstateAvailable::~ListRealEstateAvailable() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ListRealEstateAvailable::Wake() {
    instance = this;
    GameSession::Active().screens.refreshList = &ListRealEstateAvailable::RefreshList;
}

void ListRealEstateAvailable::OnShow() {
    HouseList();
    ApartmentList();
}

void ListRealEstateAvailable::HouseList() {
    const Game* game = GameSession::Active().current.get();
    Rebuild(availableItemsHouses, houseTemplate, &HouseItem::house,
            game != nullptr ? &game->availableHouses : nullptr, 10.0, houseBuilds_);
}

void ListRealEstateAvailable::ApartmentList() {
    const Game* game = GameSession::Active().current.get();
    Rebuild(availableItemsApartment, apartmentTemplate, &ApartmentItem::apartment,
            game != nullptr ? &game->availableApartments : nullptr, 5.0, apartmentBuilds_);
}

void ListRealEstateAvailable::RefreshList() {
    if (instance == nullptr) {
        return;
    }
    if (instance->availableHouses.IsShown()) {
        instance->HouseList();
    }
    if (instance->availableApartments.IsShown()) {
        instance->ApartmentList();
    }
}

}  // namespace velmor
