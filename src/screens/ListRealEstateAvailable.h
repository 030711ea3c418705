#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "control/ActionResult.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Panel.h"
#include "screens/KeyTypeApartment.h"
#include "screens/KeyTypeHouse.h"

namespace velmor {

// The real-estate market: a tab of houses and a tab of apartment buildings on offer. Each
// of the first 25 offers of a kind gets an item showing its down payment, its yearly rent
// and its picture, with a button that buys it. A tab is rebuilt after every buy and
// every monthly change of the offers, so an item's index always names its offer.
class ListRealEstateAvailable : public engine::Component {
  public:
    // Pictures per kind of property; an offer's icon index lies below this.
    static constexpr std::size_t kPictures = 30;
    // Offers of one kind listed at most; later ones wait until earlier ones are bought.
    static constexpr std::size_t kListed = 25;
    using Pictures = std::array<int, kPictures>;

    // One listed house or apartment building: the part that knows the offer, and the
    // button that buys it.
    struct HouseItem {
        KeyTypeHouse house;
        engine::Button buy;
    };
    struct ApartmentItem {
        KeyTypeApartment apartment;
        engine::Button buy;
    };

    static constexpr engine::InstanceOf<ListRealEstateAvailable> instance{};

    ~ListRealEstateAvailable() override;

    // The picture of each icon index, as the screen layout numbers its pictures: houses
    // first, then apartment buildings, unless the layout says otherwise.
    Pictures apartmentSprites = PictureRange(static_cast<int>(kPictures));
    Pictures houseSprites = PictureRange(0);
    // What every new item starts as (the looks of its labels, icon and button); the
    // templates themselves are never listed.
    HouseItem houseTemplate;
    ApartmentItem apartmentTemplate;
    // The tabs' containers: the layout shows one and hides the other.
    engine::Panel availableHouses;
    engine::Panel availableApartments;
    // What the last purchase from the listing did, for the window to tell.
    std::optional<ActionResult> last;
    // Exactly the items in each container, in the order of the game's offers.
    std::vector<std::unique_ptr<HouseItem>> availableItemsHouses;
    std::vector<std::unique_ptr<ApartmentItem>> availableItemsApartment;

    // Destroys the house items and lists the game's first 25 houses afresh.
    void HouseList();
    // The same for apartment buildings.
    void ApartmentList();
    // Rebuilds the tabs whose containers are shown; nothing while no listing exists.
    static void RefreshList();

  protected:
    void Wake() override;
    void OnShow() override;

  private:
    static constexpr Pictures PictureRange(int first) {
        Pictures pictures{};
        for (std::size_t i = 0; i < kPictures; ++i) {
            pictures[i] = first + static_cast<int>(i);
        }
        return pictures;
    }

    // Counts the rebuilds of each tab. An item's own removal remembers the count it was
    // made at, so that it does nothing once a rebuild has destroyed the item already.
    std::uint64_t houseBuilds_ = 0;
    std::uint64_t apartmentBuilds_ = 0;
};

}  // namespace velmor
