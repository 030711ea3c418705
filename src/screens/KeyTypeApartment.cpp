/*
 * Picks a listed apartment building's icon from the listing's pictures, leaving it unchanged
 * without a listing, and starts its purchase.
 */
#include "screens/KeyTypeApartment.h"

#include "screens/ListRealEstateAvailable.h"

namespace velmor {

void KeyTypeApartment::SetIcon(int index) {
    if (const ListRealEstateAvailable* listing = ListRealEstateAvailable::instance) {
        SetPicture(icon, listing->apartmentSprites, index);
    }
}

void KeyTypeApartment::Buy() {
    BuyThenRebuild(&PlayerActions::BuyApartment);
}

}  // namespace velmor
