#include "screens/PropertyManagementPanel.h"

#include <string>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"
#include "model/PropertyManagement.h"
#include "model/RealEstate.h"

namespace velmor {

PropertyManagementPanel::~PropertyManagementPanel() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PropertyManagementPanel::Wake() {
    instance = this;
    Efficency.SetMinimum(0.0f);
    Efficency.SetMaximum(1.0f);
    upgradeButton.AddPressHandler([this] { UpgradeOfficePointerDown(); });
    upgradeButton.AddReleaseHandler([this] { UpgradeOfficePointerUp(); });
    hireButton.AddPressHandler([this] { HireEmployeesPointerDown(); });
    hireButton.AddReleaseHandler([this] { HireEmployeesPointerUp(); });
    fireButton.AddPressHandler([this] { FireEmployeesPointerDown(); });
    fireButton.AddReleaseHandler([this] { FireEmployeesPointerUp(); });
    buyOfficeButton.AddClickHandler([this] { BuyOffice(); });
    GameSession::Active().screens.hideNoOffice = &PropertyManagementPanel::HideNoOffice;
}

void PropertyManagementPanel::OnShow() {
    const PropertyManagement* company = Company();
    if (company == nullptr) {
        return;
    }
    noOffice.SetShown(!company->OwnsCompany());
    UpdateUI();
}

void PropertyManagementPanel::OnHide() {
    // A hidden button cannot be held, and its release may never come.
    Upgrading = Hiring = Firing = false;
}

void PropertyManagementPanel::EveryFrame() {
    // One action a frame, whatever else is held: upgrade, then hire, then fire.
    if (Upgrading) {
        UpgradeOffice();
    } else if (Hiring) {
        HireEmployees();
    } else if (Firing) {
        FireEmployees();
    } else {
        return;
    }
    UpdateUI();
}

PropertyManagement* PropertyManagementPanel::Company() {
    Game* game = GameSession::Active().current.get();
    if (game == nullptr || !game->user.realEstate) {
        return nullptr;
    }
    return &game->user.realEstate->management;
}

void PropertyManagementPanel::UpgradeOffice() {
    if (GameSession::Active().current && GameSession::Active().current->user.realEstate) {
        last = PlayerActions().UpgradeOffice();
    }
}

void PropertyManagementPanel::HireEmployees() {
    if (Company() != nullptr) {
        last = PlayerActions().Hire();
    }
}

void PropertyManagementPanel::FireEmployees() {
    if (Company() != nullptr) {
        last = PlayerActions().Fire();
    }
}

void PropertyManagementPanel::BuyOffice() {
    // Buying again would put an owned office back to level 1, so an owner buys nothing.
    if (Company() == nullptr || Company()->OwnsCompany()) {
        return;
    }
    last = PlayerActions().BuyOffice();
    // Also without a controller to pass on the purchase, the overlay follows the company.
    noOffice.SetShown(!Company()->OwnsCompany());
    UpdateUI();
}

void PropertyManagementPanel::UpdateUI() {
    PropertyManagement* company = Company();
    if (company == nullptr) {
        return;
    }
    // Appended, since GCC 12 warns falsely about "literal" + a temporary string.
    std::string level = "Office Level: ";
    level += std::to_string(company->GetOfficeLevel());
    OfficeLevel.text = std::move(level);

    std::string employees = "Employees: ";
    employees += std::to_string(company->GetEmployeeCount());
    employees += '/';
    employees += std::to_string(company->GetMaxEmployeeCount());
    Employees.text = std::move(employees);

    // Worked out again and kept for the month's cost: a step of the game's own.
    Efficency.SetValue(PlayerActions().Efficiency());
    // Red at no efficiency, yellow at half, green at full.
    const float v = Efficency.Value();
    SliderColor.color = v <= 0.5f ? engine::Color{1.0f, 2.0f * v, 0.0f, 1.0f}
                                  : engine::Color{2.0f * (1.0f - v), 1.0f, 0.0f, 1.0f};
}

void PropertyManagementPanel::HideNoOffice() {
    if (instance != nullptr) {
        instance->noOffice.Hide();
    }
}

}  // namespace velmor
