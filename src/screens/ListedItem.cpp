#include "screens/ListedItem.h"

#include <memory>
#include <optional>
#include <utility>

#include "control/GameHandler.h"
#include "screens/ListRealEstateAvailable.h"

namespace velmor {

void ListedItem::BuyThenRebuild(ActionResult (PlayerActions::*buy)(int)) {
    // Taken out of the item first: destroying the item ends this part with it.
    const std::int32_t offer = index;
    std::function<void()> destroyItem = std::exchange(destroyItem_, nullptr);
    std::optional<ActionResult> result;
    if (GameSession::Active().current && buy != nullptr) {
        PlayerActions actions;
        result = (actions.*buy)(offer);
    }
    if (destroyItem) {
        destroyItem();
    }
    ListRealEstateAvailable::RefreshList();
    if (result && ListRealEstateAvailable::instance != nullptr) {
        ListRealEstateAvailable::instance->last = std::move(result);
    }
}

}  // namespace velmor
