/*
 * Passes no move, so pressing the button only destroys the item and rebuilds the listing.
 */
#include "screens/KeyTypeOwnedHouse.h"

namespace velmor {

void KeyTypeOwnedHouse::Buy() {
    BuyThenRebuild(nullptr);
}

}  // namespace velmor
