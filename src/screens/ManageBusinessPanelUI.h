#pragma once

#include <array>
#include <optional>
#include <string>

#include "control/ActionResult.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace velmor {

class Business;

// The management screen of a company the user controls: three sliders, in percent, for
// the share of profit it spends on marketing (0), competition (1) and product sales (2).
// Each slider may rise only by the headroom the three leave below 100. The company is the
// industry screen's selection when the screen is shown; the settings are written back
// when it is hidden, whatever way it is left.
class ManageBusinessPanelUI : public engine::Component {
  public:
    static constexpr engine::InstanceOf<ManageBusinessPanelUI> instance{};

    ~ManageBusinessPanelUI() override;

    std::array<engine::Slider, 3> sliders;
    std::array<engine::Text, 3> texts;
    // A caption the screen layout fills.
    engine::Text CurrentBusiness;
    // The company managed (industry index, company index); -1 for none.
    int currentIndustry = -1;
    int currentBusiness = -1;
    // What the last settings written back did, for the window to tell.
    std::optional<ActionResult> last;

    // The sliders take the company's three percentages.
    void SetValues();
    // Each label shows its slider's value and "%".
    void SetText();
    void OnSliderChanged(int i);
    // Every slider other than i (all three with -1) may rise by the headroom left.
    void UpdateMaxValues(int i);
    // Writes the sliders back to the company's percentages.
    void Submit();
    // What the screen is headed with: the managed company's name, or a general title
    // while there is none. The caption text itself is left as the layout set it.
    std::string Caption() const;

  protected:
    void Wake() override;
    void OnShow() override;
    void OnHide() override;

  private:
    // The company managed; none without a game or a company set.
    static Business* Managed(int industryIndex, int businessIndex);
    void ChangeText(int i);

    // While the sliders take a company's values, their notifications wait: a headroom
    // worked out from a half-filled set would clip the values still to come.
    bool settingValues_ = false;
};

}  // namespace velmor
