#include "screens/KeyTypeOwnedHouse.h"

#include <utility>

#include "screens/ListRealEstateAvailable.h"

namespace velmor {

void KeyTypeOwnedHouse::Buy() {
    // Taken out of the item first: destroying the item ends this part with it.
    std::function<void()> destroyItem = std::exchange(destroyItem_, nullptr);
    if (destroyItem) {
        destroyItem();
    }
    ListRealEstateAvailable::RefreshList();
}

}  // namespace velmor
