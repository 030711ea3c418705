#pragma once

#include <cstdint>
#include <functional>

#include "engine/Image.h"
#include "engine/Text.h"

namespace velmor {

// The part of a listed apartment building that knows its offer: the down payment and the
// yearly rent shown on the item, the offer's place in the game's list of buildings when
// the item was built, and the building's picture.
class KeyTypeApartment {
  public:
    engine::Text cost;
    engine::Text revenue;
    std::int32_t index = 0;
    engine::Image icon;

    // The icon takes picture `index` of the listing's apartment pictures; an index outside
    // them leaves the icon as it is.
    void SetIcon(int index);
    // The item's buy button: buys the offer when the user can afford its down payment,
    // then destroys this item, bought or not, and rebuilds the listing. Nothing of the
    // item may be touched once it is destroyed.
    void Buy();

    // How the item holding this part is destroyed; set by the listing that made it.
    void SetDestroyItem(std::function<void()> destroyItem) {
        destroyItem_ = std::move(destroyItem);
    }

  private:
    std::function<void()> destroyItem_;
};

}  // namespace velmor
