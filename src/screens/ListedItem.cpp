#include "screens/ListedItem.h"

#include <memory>
#include <utility>

#include "control/GameHandler.h"
#include "screens/ListRealEstateAvailable.h"

namespace velmor {

void ListedItem::BuyThenRebuild(void (Game::*buy)(int)) {
    // Taken out of the item first: destroying the item ends this part with it.
    const std::int32_t offer = index;
    std::function<void()> destroyItem = std::exchange(destroyItem_, nullptr);
    if (const std::shared_ptr<Game> game = GameSession::Active().current; game && buy != nullptr) {
        ((*game).*buy)(offer);
    }
    if (destroyItem) {
        destroyItem();
    }
    ListRealEstateAvailable::RefreshList();
}

}  // namespace velmor
