#include "app/views/CardsView.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/Pictures.h"
#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

void CardsView::Draw() {
    Casino& cs = *casino_;
    Ui::Text("Will the next card be higher or lower? Aces are high. An equal rank loses.");
    const float cardHeight =
        std::min(220.0f * Ui::Scale(), ImGui::GetContentRegionAvail().y * 0.45f);
    const ImVec2 cardSize(cardHeight * 0.7f, cardHeight);
    DrawCardPicture(cs.card1.picture, cardSize);
    ImGui::SameLine();
    DrawCardPicture(cs.card2.picture, cardSize);
    for (int i = 0; i < Casino::kStakes; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const engine::Color& bg = cs.buttonBackground[at].color;
        ImGui::PushStyleColor(ImGuiCol_Button, Ui::Colour(bg));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.05f, 0.05f, 0.05f, 1));
        if (Ui::Button(cs.buttonText[at].text + "##bet-" + std::to_string(i))) {
            cs.ClickBetButton(i);
        }
        ImGui::PopStyleColor(2);
        // Two a row on a narrow window, all four on a wide one, fewer where they do not fit.
        if (i + 1 < Casino::kStakes && (i % 2 == 0 || !Narrow())) {
            Ui::SameLineIfFits(cs.buttonText[at + 1].text);
        }
    }
    // What a guess did, said under the buttons; the news tells it once the tab is drawn.
    const auto guess = [&](void (Casino::*play)()) {
        (cs.*play)();
        if (cs.last && cs.last->done) {
            cardResult_ = cs.last->text;
        }
    };
    if (Ui::Button("Higher##higher")) {
        guess(&Casino::Higher);
    }
    ImGui::SameLine();
    if (Ui::Button("Lower##lower")) {
        guess(&Casino::Lower);
    }
    if (PlayPause::IsPaused()) {
        Ui::Text("The cards wait while the game is paused.");
    } else if (!cardResult_.empty()) {
        Ui::Text(cardResult_);
    }
}

}  // namespace velmor::app
