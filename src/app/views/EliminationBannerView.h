#pragma once

#include "app/views/Overlay.h"
#include "screens/EliminationBanner.h"

namespace velmor::app {

// The elimination banner: a red band across the top that fades as its backdrop does. It
// takes no taps, so the game under it plays on.
class EliminationBannerView : public Overlay {
  public:
    explicit EliminationBannerView(const EliminationBanner& banner) : eliminationBanner_(&banner) {}

    bool Up() const override { return eliminationBanner_->IsShown(); }
    bool Blocks() const override { return false; }
    void Draw() override;

  private:
    const EliminationBanner* eliminationBanner_;
};

}  // namespace velmor::app
