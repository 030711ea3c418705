#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "control/PlayerActions.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace velmor {

// What every item of the real-estate screens knows: its cost and revenue labels, the
// place of its property in the game's list when the item was built, and how the item
// holding it is destroyed.
class ListedItem {
  public:
    engine::Text cost;
    engine::Text revenue;
    std::int32_t index = 0;

    // How the item holding this part is destroyed; set by whoever made it.
    void SetDestroyItem(std::function<void()> destroyItem) {
        destroyItem_ = std::move(destroyItem);
    }

  protected:
    // The item's button: the move `buy` (when given) with the item's index, then the item
    // destroyed, then the listing rebuilt; the listing keeps what the move did. Nothing of
    // the item is touched once it is destroyed.
    void BuyThenRebuild(ActionResult (PlayerActions::*buy)(int));
    // Picture `i` of `pictures` on `icon`; an index outside them leaves the icon as it is.
    template <std::size_t N>
    static void SetPicture(engine::Image& icon, const std::array<int, N>& pictures, int i) {
        if (i >= 0 && static_cast<std::size_t>(i) < N) {
            icon.picture = pictures[static_cast<std::size_t>(i)];
        }
    }

  private:
    std::function<void()> destroyItem_;
};

}  // namespace velmor
