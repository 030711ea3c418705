/*
 * Picks a listed house's icon from the listing's house pictures and sends its purchase through the
 * shared buy-and-rebuild sequence.
 */
#include "screens/KeyTypeHouse.h"

#include "screens/ListRealEstateAvailable.h"

namespace velmor {

void KeyTypeHouse::SetIcon(int index) {
    if (const ListRealEstateAvailable* listing = ListRealEstateAvailable::instance) {
        SetPicture(icon, listing->houseSprites, index);
    }
}

void KeyTypeHouse::Buy() {
    BuyThenRebuild(&PlayerActions::BuyHouse);
}

}  // namespace velmor
