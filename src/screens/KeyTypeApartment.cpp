#include "screens/KeyTypeApartment.h"

#include <memory>
#include <utility>

#include "control/GameHandler.h"
#include "screens/ListRealEstateAvailable.h"

namespace velmor {

void KeyTypeApartment::SetIcon(int index) {
    const ListRealEstateAvailable* listing = ListRealEstateAvailable::instance;
    if (listing == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= listing->apartmentSprites.size()) {
        return;
    }
    icon.picture = listing->apartmentSprites[static_cast<std::size_t>(index)];
}

void KeyTypeApartment::Buy() {
    // Taken out of the item first: destroying the item ends this part with it.
    const std::int32_t offer = index;
    std::function<void()> destroyItem = std::exchange(destroyItem_, nullptr);
    if (const std::shared_ptr<Game> game = GameHandler::current) {
        game->BuyApartment(offer);
    }
    if (destroyItem) {
        destroyItem();
    }
    ListRealEstateAvailable::RefreshList();
}

}  // namespace velmor
