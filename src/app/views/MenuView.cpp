#include "app/views/MenuView.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"
#include "control/GameHandler.h"
#include "control/SaveLoad.h"
#include "engine/Files.h"

namespace velmor::app {

using Screen = Shell::Screen;

void MenuView::Draw() {
    Heading("Velmor");
    Ui::Text(
        "Build a fortune from shares, companies and real estate. Every 1 January the "
        "poorest player is eliminated: be the last one standing.");
    ImGui::Spacing();
    const float width = std::min(FullWidth(), 420.0f * Ui::Scale());
    // The menu stands in the middle of the window.
    const float indent = (FullWidth() - width) / 2;
    if (indent > 0) {
        ImGui::Indent(indent);
    }
    if (engine::Files::Exists(SaveLoad::File()) && Ui::Button("Resume game##resume", {width, 0})) {
        shell_.ResumeGame();
    }
    // A saved game that can go on is not replaced without asking.
    if (Ui::Button("New game##new", {width, 0})) {
        if (GameHandler::SavedGameInProgress()) {
            confirm_->Ask();
        } else {
            shell_.Go(Screen::NewGame);
        }
    }
    if (Ui::Button("Prestige upgrades##prestige", {width, 0})) {
        shell_.Go(Screen::Prestige);
    }
    if (Ui::Button("Profile##profile", {width, 0})) {
        shell_.Go(Screen::Profile);
    }
    if (Ui::Button("Help##help", {width, 0})) {
        shell_.Go(Screen::Help);
    }
    DrawUiScale();
    if (Ui::Button("Quit##quit", {width, 0})) {
        shell_.Quit();
    }
    if (indent > 0) {
        ImGui::Unindent(indent);
    }
}

void MenuView::DrawUiScale() {
    // On the line of its buttons when it fits there, and the buttons side by side always,
    // so that a player at the largest size can make it smaller again.
    const float uiScale = Ui::Scale();
    const std::string size =
        "Size of everything: " + std::to_string(static_cast<int>(uiScale * 100 + 0.5f)) + "%";
    const ImGuiStyle& style = ImGui::GetStyle();
    const float buttons = 2 * Ui::TouchMinimum() + style.ItemSpacing.x * 2;
    if (ImGui::CalcTextSize(size.c_str()).x + buttons <= ImGui::GetContentRegionAvail().x) {
        Ui::AlignToButtons();
        Ui::Text(size);
        ImGui::SameLine();
    } else {
        Ui::Text(size);
    }
    // A step of a quarter, kept for the next start too.
    if (Ui::Button(" - ##smaller")) {
        shell_.SetUiScale(uiScale - 0.25f);
    }
    ImGui::SameLine();
    if (Ui::Button(" + ##larger")) {
        shell_.SetUiScale(uiScale + 0.25f);
    }
}

}  // namespace velmor::app
