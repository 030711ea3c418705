/*
 * Draws the overlay of a rewarded video while the ad service reports one as showing; the picture
 * and the progress come from the playback, the state and the early close from the service.
 */
#include "app/views/VideoView.h"

#include <imgui.h>

#include "ads/Ads.h"
#include "app/Pictures.h"
#include "app/Ui.h"
#include "app/views/Layout.h"
#include "engine/AdService.h"

namespace velmor::app {

bool VideoView::Up() const {
    return engine::AdService::Video().GetState() ==
           engine::AdService::RewardedVideo::State::Showing;
}

void VideoView::Draw() {
    auto& video = engine::AdService::Video();
    if (video.GetState() != engine::AdService::RewardedVideo::State::Showing) {
        return;
    }
    if (BeginOverlay("Sponsored video", 0.9f)) {
        const ImVec2 size(ImGui::GetContentRegionAvail().x, 160.0f * Ui::Scale());
        DrawVideoFrame(videoPlayback_->Played(), size);
        ImGui::ProgressBar(videoPlayback_->Progress(), ImVec2(-1, 0));
        Ui::Text(Ads::RewardOffer());
        if (Ui::Button("Close##close-video")) {
            // The overlay is still finished for this frame, so End is reached after a close too.
            video.CloseEarly();
        }
        ImGui::End();
    }
}

}  // namespace velmor::app
