/*
 * Divides up to 100 percent of a company's profit among three sliders. Showing the panel notes
 * which company is selected, loads its fractions as percents, writes the labels and then sets the
 * limits. After that, each slider's change handler refreshes its own label and the other two
 * maxima. Hiding the panel sends the values to PlayerActions for the company noted on showing, so
 * a selection changed in between does not redirect them.
 */
#include "screens/ManageBusinessPanelUI.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "control/GameHandler.h"
#include "control/PlayerActions.h"
#include "engine/NumberText.h"
#include "screens/BusinessPanelUI.h"
#include "screens/IndustryDetailsPanel.h"

namespace velmor {

namespace {

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

ManageBusinessPanelUI::~ManageBusinessPanelUI() {
    // Clears the pointer only while it still names this panel, so one registered later stays
    // reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

void ManageBusinessPanelUI::Wake() {
    instance = this;
    for (int i = 0; i < 3; ++i) {
        engine::Slider& slider = sliders[At(i)];
        // Whole percents from 0 to 100.
        slider.SetMinimum(0.0f);
        slider.SetMaximum(100.0f);
        slider.SetWholeNumbers(true);
        slider.AddChangeHandler([this, i](float) {
            if (!settingValues_) {
                OnSliderChanged(i);
            }
        });
    }
}

void ManageBusinessPanelUI::OnShow() {
    currentIndustry = BusinessPanelUI::industryIndex;
    // With no industry screen the company is -1, which makes both SetValues and Submit do nothing.
    currentBusiness = IndustryDetailsPanel::instance != nullptr
                          ? IndustryDetailsPanel::instance->selectedIndex
                          : -1;
    SetValues();
    // Needed because SetValues mutes the change handlers that would otherwise write the labels.
    SetText();
    // Comes last, since the headroom is worked out from the values just loaded.
    UpdateMaxValues(-1);
}

void ManageBusinessPanelUI::OnHide() {
    Submit();
}

Business* ManageBusinessPanelUI::Managed(int industryIndex, int businessIndex) {
    // Negative indices must be turned away here: At would turn -1 into a huge unsigned position.
    if (!GameSession::Active().current || industryIndex < 0 || businessIndex < 0) {
        return nullptr;
    }
    Industry* industry = GameSession::Active().current->businesses.GetIndustry(industryIndex);
    if (industry == nullptr || At(businessIndex) >= industry->businesses.size()) {
        return nullptr;
    }
    return &industry->businesses[At(businessIndex)];
}

void ManageBusinessPanelUI::SetValues() {
    const Business* company = Managed(currentIndustry, currentBusiness);
    if (company == nullptr) {
        return;
    }
    // The getters give fractions, so 0.25 becomes 25 on the slider.
    const float values[3] = {static_cast<float>(company->GetMarketingPercentage()) * 100.0f,
                             static_cast<float>(company->GetCompetitionPercentage()) * 100.0f,
                             static_cast<float>(company->GetProductSalesPercentage()) * 100.0f};
    settingValues_ = true;
    // The maxima left from the last company managed must not clip this one's values.
    for (engine::Slider& slider : sliders) {
        slider.SetMaximum(100.0f);
    }
    for (int i = 0; i < 3; ++i) {
        sliders[At(i)].SetValue(values[i]);
    }
    settingValues_ = false;
}

void ManageBusinessPanelUI::ChangeText(int i) {
    std::string label = engine::NumberText::Of(sliders[At(i)].Value());
    label += "%";
    texts[At(i)].text = std::move(label);
}

void ManageBusinessPanelUI::SetText() {
    for (int i = 0; i < 3; ++i) {
        ChangeText(i);
    }
}

void ManageBusinessPanelUI::OnSliderChanged(int i) {
    if (i < 0 || i >= 3) {
        return;
    }
    ChangeText(i);
    UpdateMaxValues(i);
}

// With sliders at 20, 30 and 10 the headroom is 40 and the maxima are 60, 70 and 50. Moving the
// first to 40 leaves 20, so the others drop to 50 and 30. The moved slider is skipped because its
// own limit, value plus headroom, is still 60.
void ManageBusinessPanelUI::UpdateMaxValues(int i) {
    // In single precision and in this order, as the sliders hold their values.
    const float headroom = 100.0f - sliders[0].Value() - sliders[1].Value() - sliders[2].Value();
    // To the nearest whole number, halves to even (the default rounding mode).
    const float h = std::nearbyint(headroom);
    for (int j = 0; j < 3; ++j) {
        if (j != i) {
            engine::Slider& slider = sliders[At(j)];
            slider.SetMaximum(h + slider.Value());
        }
    }
}

void ManageBusinessPanelUI::Submit() {
    if (GameSession::Active().Instance == nullptr) {
        return;
    }
    if (Managed(currentIndustry, currentBusiness) == nullptr) {
        return;
    }
    // Companies are numbered straight through, five to an industry: company 3 of industry 2 is 13.
    // The values go over as percents, not as the fractions SetValues reads.
    last = PlayerActions().ManageCompany(currentIndustry * 5 + currentBusiness, sliders[0].Value(),
                                         sliders[1].Value(), sliders[2].Value());
}

std::string ManageBusinessPanelUI::Caption() const {
    const auto& game = GameSession::Active().current;
    if (!game || currentIndustry < 0 || currentBusiness < 0) {
        return "Manage your company";
    }
    return game->businesses.BusinessAt(currentIndustry * 5 + currentBusiness).GetName();
}

}  // namespace velmor
