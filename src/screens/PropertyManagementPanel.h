#pragma once

#include <optional>

#include "control/ActionResult.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace velmor {

class PropertyManagement;

// The user's property-management company: its office level, its employees against the
// most the office holds, and its efficiency on a slider coloured from red through yellow
// to green. The upgrade, hire and fire buttons repeat once a frame while held down. Until
// the user owns an office an overlay offers one instead.
class PropertyManagementPanel : public engine::Component {
  public:
    static constexpr engine::InstanceOf<PropertyManagementPanel> instance{};

    ~PropertyManagementPanel() override;

    engine::Text OfficeLevel;
    engine::Text Employees;
    engine::Slider Efficency;
    engine::Image SliderColor;
    bool Upgrading = false;
    bool Hiring = false;
    bool Firing = false;
    engine::Panel noOffice;
    // The hold-to-repeat buttons, and the overlay's button that buys the first office.
    engine::Button upgradeButton;
    engine::Button hireButton;
    engine::Button fireButton;
    engine::Button buyOfficeButton;
    // What the last upgrade, hire, fire or office purchase did, for the window to tell.
    std::optional<ActionResult> last;

    // One office level more, for 250,000, when the user has more than that.
    void UpgradeOffice();
    // One employee more, up to what the office holds.
    void HireEmployees();
    // One employee fewer, down to none.
    void FireEmployees();
    // The office level, the employees and the efficiency, from the current game.
    void UpdateUI();
    // The overlay's button: the first office, for 250,000, when the user has that much and
    // owns none yet.
    void BuyOffice();

    void UpgradeOfficePointerDown() { Upgrading = true; }
    void HireEmployeesPointerDown() { Hiring = true; }
    void FireEmployeesPointerDown() { Firing = true; }
    void UpgradeOfficePointerUp() { Upgrading = false; }
    void HireEmployeesPointerUp() { Hiring = false; }
    void FireEmployeesPointerUp() { Firing = false; }

    // The user bought an office: the overlay goes, if there is a panel.
    static void HideNoOffice();

  protected:
    void Wake() override;
    void OnShow() override;
    void OnHide() override;
    void EveryFrame() override;

  private:
    // The user's management company, or nullptr with no game.
    static PropertyManagement* Company();
};

}  // namespace velmor
