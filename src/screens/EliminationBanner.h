#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/FadeOut.h"

namespace velmor {

// The banner that announces an eliminated opponent. It is hidden until an elimination
// shows it, and fades out by itself a few seconds later.
class EliminationBanner : public engine::Component {
  public:
    static constexpr engine::InstanceOf<EliminationBanner> instance{};

    ~EliminationBanner() override;

    engine::Text text;
    // The banner's backdrop, which the fade makes transparent.
    engine::Image background;
    FadeOut fade;

    // Shows the banner with this sentence. Without a banner the elimination passes unseen.
    static void Announce(const std::string& sentence);

  protected:
    void Wake() override;
    void OnShow() override;
    void OnHide() override;
};

}  // namespace velmor
