#include "screens/KeyTypeHouse.h"

#include <memory>
#include <utility>

#include "control/GameHandler.h"
#include "screens/ListRealEstateAvailable.h"

namespace velmor {

void KeyTypeHouse::SetIcon(int index) {
    const ListRealEstateAvailable* listing = ListRealEstateAvailable::instance;
    if (listing == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= listing->houseSprites.size()) {
        return;
    }
    icon.picture = listing->houseSprites[static_cast<std::size_t>(index)];
}

void KeyTypeHouse::Buy() {
    // Taken out of the item first: destroying the item ends this part with it.
    const std::int32_t offer = index;
    std::function<void()> destroyItem = std::exchange(destroyItem_, nullptr);
    if (const std::shared_ptr<Game> game = GameHandler::current) {
        game->BuyHouse(offer);
    }
    if (destroyItem) {
        destroyItem();
    }
    ListRealEstateAvailable::RefreshList();
}

}  // namespace velmor
