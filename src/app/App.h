#pragma once

#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Components.h"
#include "app/FramePicture.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/SoftwareDrawing.h"
#include "app/views/DamagedFileView.h"
#include "app/views/GameView.h"
#include "app/views/LoadingView.h"
#include "app/views/NotKeptView.h"
#include "app/views/Overlay.h"
#include "app/views/Shell.h"
#include "app/views/View.h"
#include "control/ActionRecording.h"
#include "engine/DrawRecording.h"

namespace velmor::app {

// The desktop game: one window and its frames, and which screen's view is shown, with the
// overlays over it. Each view draws its components; taps, drags, holds and the back key
// become calls of their widgets. No game rule lives here.
class App final : private Shell {
  public:
    // The window and its renderer, of the size asked for, and software-drawn for a script;
    // null with the reason when there is no display. The script's steps are given with
    // SetScript.
    static std::unique_ptr<App> Open(const Options& options, std::string* error);
    ~App();

    // Plays until the window is closed, the program is told to stop, or the script ends.
    // Returns the exit status: 0, or 1 when a script step failed. In a browser it hands
    // Step to the page's frames and returns at once; the window must then outlive main.
    int Run();
    // One pass of the main loop: the input, one frame and, on the desktop, the wait while
    // nothing moves. False when the session is over.
    bool Step();
    // The session's end: the game saved and the preferences flushed; the exit status.
    int Finish();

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
    App(SDL_Window* window, SDL_Renderer* renderer);
    void SetUpImGui();
    void ApplyUiScale(float scale);
    void SetUiScale(float scale) override;
    void LoadFonts();
    // The window's pixels per point: 1 on most desktops, 2 or 3 on a phone's screen.
    float PixelDensity() const;
    // The screens' components, then a view of each screen and overlay.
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
    // Writes the draws to NAME.draws and the moves to NAME.actions from now on.
    void StartRecording(const std::string& name);

    void Go(Screen screen) override;
    void ResumeGame() override;
    void Quit() override { quit_ = true; }
    // The view of a screen of the window.
    View& Page(Screen screen) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    // Drawn in software: shapes without rounded corners or smoothed edges.
    bool plainShapes_;
    // What the window shows, to draw only frames that change it, and in software only the
    // places that change.
    FramePicture picture_;
    SoftwareCanvas canvas_;
    // The window's picture is gone or changed under the lists: the next frame is drawn whole.
    void ForgetPicture() {
        picture_.Forget();
        canvas_.Forget();
    }
    std::int64_t framesDrawn_ = 0;
    std::optional<Script> script_;
    std::string pendingShot_;
    // The script asked for every frame to be drawn, as a player watching sees them.
    bool watched_ = false;
    bool quit_ = false;
    // The performance counter at the last step's start.
    Uint64 lastFrame_ = 0;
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
    float uiScale_ = 1.0f;
    // The scale the fonts were made for; 0 until they are.
    float fontsAt_ = 0;
    // The screen's pixels per point the fonts were made for.
    float fontDensity_ = 1;
    // The font's file, looked up once (empty: ImGui's own font).
    std::string fontFile_;
    std::int64_t gameDayAtStep_ = -1;

    std::unique_ptr<Components> parts_;
    // One view per screen, in the order of Screen; the game's among them.
    std::vector<std::unique_ptr<View>> pages_;
    GameView* game_ = nullptr;
    // Over every screen, in the order they are drawn.
    std::vector<std::unique_ptr<Overlay>> overlays_;
    DamagedFileView* damaged_ = nullptr;
    std::unique_ptr<LoadingView> loading_;
    NotKeptView notKept_;

    // A script's record of the session from its `record` step on: the draws and the moves,
    // which velmor-sim plays again. Last, so that they stop listening first.
    std::ofstream recordedDraws_;
    std::ofstream recordedMoves_;
    std::optional<engine::DrawRecorder> drawRecorder_;
    std::optional<ActionRecorder> moveRecorder_;
};

}  // namespace velmor::app
