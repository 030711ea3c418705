#pragma once

#include <cstdint>
#include <functional>

#include "engine/Text.h"

namespace velmor {

// The part of an item that shows a property the user owns. No screen makes such items
// yet; whoever does fills the labels and says how the item is destroyed.
class KeyTypeOwnedHouse {
  public:
    engine::Text cost;
    engine::Text revenue;
    std::int32_t index = 0;

    // The item's button: destroys this item, then rebuilds the market listing. Nothing of
    // the item may be touched once it is destroyed.
    void Buy();

    // How the item holding this part is destroyed; set by whoever made it.
    void SetDestroyItem(std::function<void()> destroyItem) {
        destroyItem_ = std::move(destroyItem);
    }

  private:
    std::function<void()> destroyItem_;
};

}  // namespace velmor
