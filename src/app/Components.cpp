/*
 * Builds the components in one pass, each taking the same steps: construct it, point it at the
 * widgets it drives, then call Show or Create. The widgets are plain members that exist before the
 * constructor's body runs, so their addresses can be handed out at once. Components share state
 * only through those pointers and the controller reference given to VideoPause.
 */
#include "app/Components.h"

namespace velmor::app {

// The sequence of this body, not of the member declarations, sets the every-frame order: casino is
// made before buy here, though declared after management. Moving a block changes which component
// steps first.
Components::Components() {
    controller = std::make_unique<GameHandler>();
    controller->gameOverScreen.Hide();
    controller->Show();
    ads = std::make_unique<Ads>();
    ads->Show();
    // Takes a reference to the controller, which must therefore already exist.
    videoPause = std::make_unique<VideoPause>(*controller);
    videoPlayback = std::make_unique<VideoPlayback>();
    videoPlayback->Create();
    review = std::make_unique<ReviewPrompt>();
    review->Create();

    playPause = std::make_unique<PlayPause>();
    // The pointers are filled in before Show, so the component never starts without its widgets.
    playPause->button = &playButton;
    playPause->play = &playIcon;
    playPause->pause = &pauseIcon;
    playIcon.Hide();
    playPause->Show();

    eventBanner = std::make_unique<RandomEvent>();
    eventBanner->MoneyLabel.text = "Amount:";
    eventBanner->Show();
    eliminationBanner = std::make_unique<EliminationBanner>();
    eliminationBanner->background.color = engine::Color{0.55f, 0.1f, 0.1f, 0.9f};
    eliminationBanner->Create();

    settings = std::make_unique<GameSettings>();
    settings->difficulty = &difficulty;
    settings->Create();
    // Chosen before OnDifficultyChanged is made, so its Create already finds 3 in the dropdown.
    difficulty.SetValue(3);  // Normal
    difficultyChanged = std::make_unique<OnDifficultyChanged>();
    difficultyChanged->Difficulty = &difficulty;
    difficultyChanged->Disclaimer = &disclaimer;
    difficultyChanged->DisclaimerText = &disclaimerText;
    difficultyChanged->Create();

    loading = std::make_unique<LoadingScript>();
    loading->panel = &loadingPanel;
    loading->slider = &loadingSlider;
    loading->SliderColor = &loadingColour;
    loadingSlider.SetMaximum(221);
    loading->Show();

    backKey = std::make_unique<ExecuteOnClick>();
    backKey->referenceToTheButton = &backButton;
    backKey->Show();

    // Only constructed here: neither this nor the profile gets a Show or Create call.
    prestige = std::make_unique<PrestigeUI>();
    profile = std::make_unique<ProfileScreen>();
    graph = std::make_unique<NetworthGraph>();
    graph->Create();
    bank = std::make_unique<Bank>();
    bank->Create();
    casino = std::make_unique<Casino>();
    casino->Create();
    buy = std::make_unique<BusinessPanelUI>();
    buy->Create();
    industryTable = std::make_unique<IndustryDetailsPanel>();
    industryTable->Create();
    sellButtons = std::make_unique<ShowManageSellButtons>();
    sellButtons->Create();
    manage = std::make_unique<ManageBusinessPanelUI>();
    manage->Create();
    listing = std::make_unique<ListRealEstateAvailable>();
    listing->availableApartments.Hide();  // the houses' tab comes first
    listing->Create();
    management = std::make_unique<PropertyManagementPanel>();
    management->Create();
    survival = std::make_unique<SurvivalPanel>();
    survival->Create();
    news = std::make_unique<NewsLog>();
    news->Create();
    finances = std::make_unique<Finances>();
    finances->Create();
}

}  // namespace velmor::app
