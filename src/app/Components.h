#pragma once

#include <memory>

#include "ads/Ads.h"
#include "ads/ReviewPrompt.h"
#include "ads/VideoPlayback.h"
#include "control/GameHandler.h"
#include "control/VideoPause.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "meta/PrestigeUI.h"
#include "meta/ProfileScreen.h"
#include "screens/Bank.h"
#include "screens/BusinessPanelUI.h"
#include "screens/Casino.h"
#include "screens/EliminationBanner.h"
#include "screens/ExecuteOnClick.h"
#include "screens/Finances.h"
#include "screens/GameSettings.h"
#include "screens/IndustryDetailsPanel.h"
#include "screens/ListRealEstateAvailable.h"
#include "screens/LoadingScript.h"
#include "screens/ManageBusinessPanelUI.h"
#include "screens/NetworthGraph.h"
#include "screens/NewsLog.h"
#include "screens/OnDifficultyChanged.h"
#include "screens/PlayPause.h"
#include "screens/PropertyManagementPanel.h"
#include "screens/RandomEvent.h"
#include "screens/ShowManageSellButtons.h"
#include "screens/SurvivalPanel.h"

namespace velmor::app {

// Every screen's components and the widgets they drive, made once and wired as the
// window lays them out. The order they are made in is the order they take their
// every-frame steps in; the views draw them and never own them.
class Components {
  public:
    Components();
    Components(const Components&) = delete;
    Components& operator=(const Components&) = delete;

    // The heads-up display's controller comes first, as its statics are everybody's.
    std::unique_ptr<GameHandler> controller;
    std::unique_ptr<Ads> ads;
    std::unique_ptr<VideoPause> videoPause;
    std::unique_ptr<VideoPlayback> videoPlayback;
    std::unique_ptr<ReviewPrompt> review;

    engine::Button playButton;
    engine::Image playIcon;
    engine::Image pauseIcon;
    std::unique_ptr<PlayPause> playPause;

    std::unique_ptr<RandomEvent> eventBanner;
    std::unique_ptr<EliminationBanner> eliminationBanner;

    engine::Dropdown difficulty;
    engine::Panel disclaimer;
    engine::Text disclaimerText;
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<OnDifficultyChanged> difficultyChanged;

    engine::Panel loadingPanel;
    engine::Slider loadingSlider;
    engine::Image loadingColour;
    std::unique_ptr<LoadingScript> loading;

    // The back key presses the current screen's back button.
    engine::Button backButton;
    std::unique_ptr<ExecuteOnClick> backKey;

    std::unique_ptr<PrestigeUI> prestige;
    std::unique_ptr<ProfileScreen> profile;
    std::unique_ptr<NetworthGraph> graph;
    std::unique_ptr<Bank> bank;
    std::unique_ptr<BusinessPanelUI> buy;
    std::unique_ptr<IndustryDetailsPanel> industryTable;
    std::unique_ptr<ShowManageSellButtons> sellButtons;
    std::unique_ptr<ManageBusinessPanelUI> manage;
    std::unique_ptr<ListRealEstateAvailable> listing;
    std::unique_ptr<PropertyManagementPanel> management;
    std::unique_ptr<Casino> casino;
    std::unique_ptr<SurvivalPanel> survival;
    std::unique_ptr<NewsLog> news;
    std::unique_ptr<Finances> finances;
};

}  // namespace velmor::app
