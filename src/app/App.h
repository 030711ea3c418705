#pragma once

#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/Ads.h"
#include "ads/ReviewPrompt.h"
#include "app/FramePicture.h"
#include "app/Options.h"
#include "app/Script.h"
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
#include "screens/GameOverSummary.h"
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

// The desktop game: one window, every screen's components and the widgets they drive,
// laid out and drawn each frame. Taps, drags, holds and the back key become calls of those
// widgets; no game rule lives here.
class App {
  public:
    // The window and its renderer, of the size asked for, and software-drawn for a script;
    // null with the reason when there is no display. The script's steps are given with
    // SetScript.
    static std::unique_ptr<App> Open(const Options& options, std::string* error);
    ~App();

    // Plays until the window is closed, the program is told to stop, or the script ends.
    // Returns the exit status: 0, or 1 when a script step failed.
    int Run();

    // One frame of everything but the drawing on the window: the clock moved on by
    // `seconds`, the script's step, the components, the screen laid out. For measuring.
    void BuildFrame(double seconds);
    // The frame built last drawn on the window and shown, unless the window shows its
    // picture already. For measuring.
    void Present();
    // How many frames were drawn on the window (not those whose picture it showed already).
    std::int64_t FramesDrawn() const { return framesDrawn_; }
    // SDL's name of what draws the window: "software", "opengl"...
    std::string RendererName() const;
    // A whole frame, shown; false when the session is over.
    bool Frame(double seconds);
    // Whether anything on screen moves by itself: the game's clock, a held button, the
    // video, a sliding graph, or the frames that follow input.
    bool Moving() const;
    // Sleeps until input comes or the next timed call is due; the seconds waited.
    double WaitWhileStill();
    bool ScriptDone() const { return script_ && script_->Done(); }
    std::string ScriptFailure() const { return script_ ? script_->Failure() : std::string(); }
    // Plays these player actions from the next frame on.
    void SetScript(Script script) { script_ = std::move(script); }

    // The preference of our own that scales everything drawn.
    static constexpr const char* kUiScaleKey = "velmor.uiScale";

  private:
    enum class Screen { Menu, NewGame, Prestige, Profile, Game, Help };
    enum class Tab { None, Stocks, RealEstate, Bank, Graph, Cards, News, Finances };
    enum class EstateTab { Houses, Apartments, Management };

    App(SDL_Window* window, SDL_Renderer* renderer);
    void SetUpImGui();
    void ApplyUiScale(float scale);
    // The size setting changed by the player: applied and kept for the next start.
    void SetUiScale(float scale);
    void LoadFonts();
    void BuildComponents();

    bool HandleEvents();
    // The game screen's shortcuts: Space plays or pauses, 1, 2 and 3 pick a speed, Left and
    // Right move between the tabs. True when the key was one, so that the widgets do not
    // take it too. While a widget has the keyboard focus, Space and the arrows stay the
    // focus's.
    bool Shortcut(SDL_Keycode key);
    // Whether a banner or prompt is up, so that the screen under it takes no taps.
    bool Blocked() const;
    void FocusChanged(bool focused);
    void Draw();
    // The script's actions that are not on a widget: waits, checks, shots, keys.
    void RunScriptStep();
    // Days the game has moved on since the script's step began.
    std::int64_t DaysOnStep();
    void TakeScreenshot(const std::string& path);

    void Go(Screen screen);
    // The saved game loaded and played on.
    void ResumeGame();
    void ShowTab(Tab tab);
    // The screens a tab shows, in the order they are shown; with `shownByHand` also those
    // the player may have opened on it (the company's management, the office's panel).
    std::vector<engine::Component*> TabScreens(Tab tab, bool shownByHand) const;

    void DrawMenu();
    void DrawNewGame();
    void DrawPrestige();
    void DrawProfile();
    void DrawHelp();
    void DrawGame();
    void DrawHud();
    void DrawSpeed();
    void DrawStocks();
    void DrawBuyRows();
    void DrawIndustryTable();
    void DrawManage();
    void DrawRealEstate();
    void ShowEstateTab(EstateTab tab);
    void DrawOffers(bool houses);
    void DrawManagement();
    void DrawBank();
    void DrawGraph();
    void DrawCards();
    void DrawNews();
    void DrawFinances();
    // The survival panel's lines and the last move's message, under the heads-up display.
    void DrawStanding();
    // A button of a move: dimmed while `refusal` says why it would do nothing, which a
    // press then tells. True when pressed.
    bool MoveButton(const std::string& label, const std::string& refusal, ImVec2 size = {0, 0});
    // After the moves of a frame: what they did told, the display and the tables shown
    // from the stored figures at once.
    void AfterMoves(const NewsLog::Holdings& before);
    void DrawOverlays();
    void DrawVideo();
    void DrawConfirmNewGame();
    // The ended game's figures over the whole window.
    void DrawGameOver();
    // The game-over screen closed, by its button or the back key: on to the menu.
    void CloseGameOver();
    void DrawLoading();
    void DrawUiScale();
    void DrawNotKept();
    // The button the back key presses on this screen.
    void BackButton(const std::string& label);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    // Drawn in software: shapes without rounded corners or smoothed edges.
    bool plainShapes_;
    // What the window shows, to draw only frames that change it.
    FramePicture picture_;
    std::int64_t framesDrawn_ = 0;
    std::optional<Script> script_;
    std::string pendingShot_;
    // The script asked for every frame to be drawn, as a player watching sees them.
    bool watched_ = false;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    // Frames still to draw after input, for ImGui to settle hovers and clicks.
    int framesAfterInput_ = 0;
    // Whether the video driver really sleeps while it waits for events (X11 and Wayland
    // do; the offscreen driver only polls).
    bool sleepsInWait_ = false;
    // How far the next frame may move the game's clock.
    double clockAllowance_ = 0.25;
    Screen screen_ = Screen::Menu;
    Tab tab_ = Tab::None;
    // A tab picked by a key, selected at the next drawing of the tab bar.
    Tab keyTab_ = Tab::None;
    // "New game" was pressed over a saved game in progress: asked before it is replaced.
    bool confirmNewGame_ = false;
    EstateTab estateTab_ = EstateTab::Houses;
    // The game screen opens on the graph; the other tabs read the game when picked.
    bool openOnGraph_ = false;
    float uiScale_ = 1.0f;
    // The scale the fonts were made for; 0 until they are.
    float fontsAt_ = 0;
    // The font's file, looked up once (empty: ImGui's own font).
    std::string fontFile_;
    // Damaged files kept aside, told one at a time until the player has read each.
    std::vector<std::string> notices_;
    double videoStartedAt_ = 0;
    std::int64_t gameDayAtStep_ = -1;
    // The game that has just ended, as the game-over screen tells of it.
    std::optional<GameOverSummary> ended_;
    // The last guess's outcome at the cards, as the player was told it.
    std::string cardResult_;
    // Why the move pressed this frame did nothing, when it did nothing.
    std::string refusal_;
    // The holdings when a hold button was pressed, told at its release.
    NewsLog::Holdings heldFrom_;

    // The heads-up display's controller comes first, as its statics are everybody's.
    std::unique_ptr<GameHandler> controller_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<VideoPause> videoPause_;
    std::unique_ptr<ReviewPrompt> review_;

    engine::Button playButton_;
    engine::Image playIcon_;
    engine::Image pauseIcon_;
    std::unique_ptr<PlayPause> playPause_;

    std::unique_ptr<RandomEvent> eventBanner_;
    std::unique_ptr<EliminationBanner> eliminationBanner_;

    engine::Dropdown difficulty_;
    engine::Panel disclaimer_;
    engine::Text disclaimerText_;
    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<OnDifficultyChanged> difficultyChanged_;

    engine::Panel loadingPanel_;
    engine::Slider loadingSlider_;
    engine::Image loadingColour_;
    std::unique_ptr<LoadingScript> loading_;

    // The back key presses the current screen's back button.
    engine::Button backButton_;
    std::unique_ptr<ExecuteOnClick> backKey_;

    std::unique_ptr<PrestigeUI> prestige_;
    std::unique_ptr<ProfileScreen> profile_;
    std::unique_ptr<NetworthGraph> graph_;
    std::unique_ptr<Bank> bank_;
    std::unique_ptr<BusinessPanelUI> buy_;
    std::unique_ptr<IndustryDetailsPanel> industryTable_;
    std::unique_ptr<ShowManageSellButtons> sellButtons_;
    std::unique_ptr<ManageBusinessPanelUI> manage_;
    std::unique_ptr<ListRealEstateAvailable> listing_;
    std::unique_ptr<PropertyManagementPanel> management_;
    std::unique_ptr<Casino> casino_;
    std::unique_ptr<SurvivalPanel> survival_;
    std::unique_ptr<NewsLog> news_;
    std::unique_ptr<Finances> finances_;
};

}  // namespace velmor::app
