#pragma once

#include "engine/Image.h"
#include "screens/ListedItem.h"

namespace velmor {

// The part of a listed apartment building that knows its offer: the down payment and the
// yearly rent shown on the item, the offer's place in the game's list of buildings when
// the item was built, and the building's picture.
class KeyTypeApartment : public ListedItem {
  public:
    engine::Image icon;

    // The icon takes picture `index` of the listing's apartment building pictures; an index outside
    // them leaves the icon as it is.
    void SetIcon(int index);
    // The item's buy button: buys the offer when the user can afford its down payment,
    // then destroys this item, bought or not, and rebuilds the listing.
    void Buy();
};

}  // namespace velmor
