#pragma once

#include "screens/ListedItem.h"

namespace velmor {

// The part of an item that shows a property the user owns. No screen makes such items
// yet; whoever does fills the labels and says how the item is destroyed.
class KeyTypeOwnedHouse : public ListedItem {
  public:
    // The item's button: destroys this item, then rebuilds the market listing.
    void Buy();
};

}  // namespace velmor
