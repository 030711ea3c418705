// Which screen the window shows, and the frame's drawing: the screen's view, with the
// loading bar before everything and the overlays on top.
#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Ui.h"

namespace velmor::app {

View& App::Page(Screen screen) const {
    return *pages_[static_cast<std::size_t>(screen)];
}

void App::Go(Screen screen) {
    if (screen_ != screen) {
        Page(screen_).Leave();
    }
    screen_ = screen;
    parts_->backButton.RemoveAllHandlers();
    Page(screen).Enter();
}

void App::ResumeGame() {
    parts_->controller->Load();
    parts_->ads->AD_INTERSTITIAL();
    Go(Screen::Game);
}

void App::Draw() {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    if (loading_->Up()) {
        loading_->Draw();
        return;
    }
    damaged_->TakeNew();
    const bool blocked = Blocked();
    // A page taller than the window scrolls, with a bar to see where one is, by the wheel
    // and by dragging a finger over it: no control is ever out of reach.
    // Its background is the colour the window is cleared to (see Present): filling the
    // whole window once more with a blend costs the software renderer milliseconds a frame.
    ImGui::Begin("##velmor", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoBackground);
    // (A press on the page's background makes ImGui hold the window itself, as if to move
    // it: that is no control being dragged.)
    const bool holdingPage = ImGui::GetActiveID() == ImGui::GetCurrentWindow()->MoveId;
    if (!blocked && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
        ImGui::IsMouseDragging(ImGuiMouseButton_Left) &&
        (!ImGui::IsAnyItemActive() || holdingPage)) {
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    }
    Ui::SetBlocked(blocked);
    ImGui::BeginDisabled(blocked);
    notKept_.Draw();
    Page(screen_).Draw();
    ImGui::EndDisabled();
    Ui::SetBlocked(false);
    ImGui::End();
    for (const auto& overlay : overlays_) {
        overlay->Draw();
    }
}

bool App::Blocked() const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [](const auto& overlay) { return overlay->Up() && overlay->Blocks(); });
}

}  // namespace velmor::app
