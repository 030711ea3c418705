#pragma once

#include <string>
#include <vector>

#include "app/views/Overlay.h"

namespace velmor::app {

// Damaged files kept aside, told one at a time until the player has read each.
class DamagedFileView : public Overlay {
  public:
    // The files found damaged since the last frame join those still to tell.
    void TakeNew();
    bool Up() const override { return !notices_.empty(); }
    void Draw() override;

  private:
    std::vector<std::string> notices_;
};

}  // namespace velmor::app
