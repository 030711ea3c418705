#include "app/views/PrestigeView.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

using Screen = Shell::Screen;

void PrestigeView::Enter() {
    prestige_->Show();
    backButton_->AddClickHandler([this] { shell_.Go(Screen::Menu); });
}

void PrestigeView::Leave() {
    prestige_->Hide();
}

void PrestigeView::Draw() {
    Heading("Prestige upgrades");
    Ui::Text("Credits: " + prestige_->Credits.text);
    Ui::Text(
        "Upgrades last for every game to come; each level costs more than the "
        "one before.");
    PrestigeUI& p = *prestige_;
    // The names and figures share the width and wrap; the buttons have a column of their
    // own, so that they stay in place when a cost changes. On a narrow window the name, the
    // level and the cost stand one above the other.
    const bool narrow = Narrow();
    if (ImGui::BeginTable("prestige", narrow ? 2 : 4, ImGuiTableFlags_RowBg)) {
        ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthStretch, 2);
        if (!narrow) {
            ImGui::TableSetupColumn("level", ImGuiTableColumnFlags_WidthStretch, 1);
            ImGui::TableSetupColumn("cost", ImGuiTableColumnFlags_WidthStretch, 1);
        }
        ImGui::TableSetupColumn(
            "upgrade", ImGuiTableColumnFlags_WidthFixed,
            std::max(ImGui::CalcTextSize("Upgrade").x + ImGui::GetStyle().FramePadding.x * 2,
                     Ui::TouchMinimum()));
        for (std::size_t i = 0; i < kPrestigeKinds.size(); ++i) {
            const PrestigeKind& kind = kPrestigeKinds[i];
            ImGui::TableNextRow();
            engine::Text title;
            title.text = kind.title;
            const engine::Text texts[] = {title, p.LevelLabel(kind), p.CostLabel(kind)};
            for (const engine::Text& text : texts) {
                if (!narrow) {
                    ImGui::TableNextColumn();
                    Ui::AlignToButtons();
                } else if (&text == texts) {
                    ImGui::TableNextColumn();
                }
                Ui::Text(text);
            }
            ImGui::TableNextColumn();
            if (Ui::Button("Upgrade##upgrade-" + std::to_string(i))) {
                p.Upgrade(kind);
            }
        }
        ImGui::EndTable();
    }
    BackButton("Back", *backButton_);
}

}  // namespace velmor::app
