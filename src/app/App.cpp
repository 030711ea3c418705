#include "app/App.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <stb_image_write.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <string>
#include <vector>

#include "app/FontFile.h"
#include "app/FramePicture.h"
#include "app/RendererChoice.h"
#include "app/Ui.h"
#include "app/views/ConfirmNewGameView.h"
#include "app/views/EliminationBannerView.h"
#include "app/views/EventBannerView.h"
#include "app/views/GameOverView.h"
#include "app/views/HelpView.h"
#include "app/views/MenuView.h"
#include "app/views/NewGameView.h"
#include "app/views/PrestigeView.h"
#include "app/views/ProfileView.h"
#include "app/views/ReviewPromptView.h"
#include "app/views/VideoView.h"
#include "control/GameHandler.h"
#include "control/SaveLoad.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scheduler.h"

namespace velmor::app {

namespace {

using engine::Preferences;

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) {
    stopRequested = true;
}

// Every glyph the game shows: Latin text, the card suits, arrows and the dollar sign.
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2190, 0x21FF, 0x25A0, 0x25FF,
                           0x2660, 0x2667, 0x2713, 0x2717, 0};
// What the large font shows: headings and the cards' ranks and suits.
const ImWchar kLargeGlyphs[] = {0x0020, 0x007E, 0x2660, 0x2667, 0};

// A colour blended over an opaque ground by its own opacity: what shows.
ImVec4 Over(const ImVec4& c, const ImVec4& ground) {
    return ImVec4(c.x * c.w + ground.x * (1 - c.w), c.y * c.w + ground.y * (1 - c.w),
                  c.z * c.w + ground.z * (1 - c.w), 1.0f);
}

// The page's background: the style's window colour as it would be blended over the ground.
ImVec4 PageColour(const ImGuiStyle& style) {
    return Over(style.Colors[ImGuiCol_WindowBg], ImVec4(18 / 255.0f, 22 / 255.0f, 30 / 255.0f, 1));
}

constexpr float kFontPixels = 20.0f;
// A frame at 60 a second: the least a frame lasts, and what a script's clock moves on,
// so that a scripted run is the same every time.
constexpr double kScriptFrameSeconds = 1.0 / 60.0;
// The most of the game's clock one frame moves on, unless the window waited for input.
constexpr double kMostFrameSeconds = 0.25;
// A script step that finds nothing to act on gives up after this many frames.
constexpr int kStepPatienceFrames = 600;
// How long a script waits for a text that comes with play: ten game years.
constexpr double kAwaitSeconds = 10 * 365 * 0.205;

}  // namespace

std::unique_ptr<App> App::Open(const Options& options, std::string* error) {
#ifndef __EMSCRIPTEN__
    // No X11 or Wayland display and no driver asked for: nothing to open a window on.
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        *error = "no display found";
        return nullptr;
    }
#endif
    const bool scripted = !options.script.empty();
    // Chosen before SDL starts here, as the choice may ask a child process to start it.
    std::string why;
#ifdef __EMSCRIPTEN__
    // A page draws with the browser's WebGL, and starts no process to ask about it.
    const Drawing drawing = Drawing::Gpu;
    why = "the browser's WebGL";
    static_cast<void>(scripted);
#else
    const Drawing drawing = RendererChoice::Decide(options.drawing, scripted, &why);
#endif
    engine::Log::Write(
        std::string(drawing == Drawing::Gpu ? "drawn with OpenGL: " : "drawn in software: ")
            .append(why));
    if (drawing == Drawing::Software) {
        // Else SDL would put the software renderer's pictures on the screen through an
        // OpenGL texture, and load the OpenGL libraries after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL may still start a driver that draws nowhere; only a driver
    // asked for by name (the offscreen one, for scripted runs) is taken then.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        (wanted == nullptr || driver != wanted)) {
        *error = "no display found";
        SDL_Quit();
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("Velmor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        *error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // On a graphics card a player gets vsync; a script runs flat out and reads the pixels
    // back, which the software renderer does reliably.
    SDL_Renderer* renderer =
        drawing == Drawing::Gpu
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED)
            : nullptr;
    if (renderer == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        *error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<App>(new App(window, renderer));
}

App::App(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), plainShapes_(RendererName() == "software") {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    sleepsInWait_ = driver == "x11" || driver == "wayland";
    SetUpImGui();
    BuildComponents();
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
}

App::~App() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void App::SetUpImGui() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the layout is stored
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    fontFile_ = FontFile::Find();
    engine::Log::Write(fontFile_.empty()
                           ? "font missing: DejaVu Sans, neither through fontconfig nor at " +
                                 std::string(FontFile::kFallback)
                           : "font: " + fontFile_);
    const float stored = Preferences::GetFloat(kUiScaleKey);
    ApplyUiScale(stored > 0 ? stored : 1.0f);
}

void App::ApplyUiScale(float scale) {
    uiScale_ = std::clamp(scale, 0.75f, 2.5f);
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.AntiAliasedLinesUseTex = false;  // the software renderer seams textured lines
    style.FrameRounding = 6;
    style.TabRounding = 6;
    if (plainShapes_) {
        // SDL's software renderer fills a rectangle at once but a rounded one triangle by
        // triangle, each over its whole bounding box, and every edge smoothed is more of
        // them: square corners and plain edges keep its frames within a couple of
        // milliseconds.
        style.AntiAliasedLines = false;
        style.AntiAliasedFill = false;
        style.FrameRounding = 0;
        style.TabRounding = 0;
        style.ScrollbarRounding = 0;
        style.GrabRounding = 0;
        // The buttons', frames' and bars' see-through colours as they look on the page, so
        // that SDL fills them rather than blending each pixel; the page's own colour (the
        // window's over the ground) and the dimming behind a dialog stay as they are.
        const ImVec4 page = PageColour(style);
        for (int i = 0; i < ImGuiCol_COUNT; ++i) {
            ImVec4& c = style.Colors[i];
            if (i == ImGuiCol_WindowBg || i == ImGuiCol_ModalWindowDimBg ||
                i == ImGuiCol_NavWindowingDimBg || c.w <= 0.0f || c.w >= 1.0f) {
                continue;
            }
            c = Over(c, page);
        }
    }
    style.FramePadding = ImVec2(10, 8);
    style.ItemSpacing = ImVec2(10, 8);
    style.ScaleAllSizes(uiScale_);
    ImGui::GetStyle() = style;
    Ui::SetScale(uiScale_);
    fontsAt_ = 0;  // the fonts are made again at the next frame's start
}

void App::SetUiScale(float scale) {
    ApplyUiScale(scale);
    engine::Preferences::SetFloat(kUiScaleKey, uiScale_);
    engine::Preferences::Save();
}

void App::LoadFonts() {
    // The text at its size in pixels, so that it is sharp at every scale; the large font
    // for headings and pictures, at four times that but within a sensible atlas.
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    fontDensity_ = PixelDensity();
    if (!fontFile_.empty()) {
        const float pixels = kFontPixels * uiScale_;
        // Drawn at its own size in pixels, a glyph needs no finer copies beside it: one
        // copy each keeps the atlas a quarter of ImGui's default. On a screen of more
        // pixels than points (a phone's) the glyphs are made at the screen's pixels and
        // drawn at the points' size, so that the text is as sharp as the screen.
        ImFontConfig config;
        config.OversampleH = 1;
        config.OversampleV = 1;
        ImFont* text = io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), pixels * fontDensity_,
                                                    &config, kGlyphs);
        const float large = std::min(pixels * 4, 120.0f);
        const float largeDensity = std::min(fontDensity_, 160.0f / large);
        ImFont* heading = io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), large * largeDensity,
                                                       &config, kLargeGlyphs);
        if (text != nullptr && heading != nullptr) {
            text->Scale = 1 / fontDensity_;
            heading->Scale = 1 / largeDensity;
        }
        Ui::SetLargeFont(heading);
    } else {
        io.Fonts->AddFontDefault();
        Ui::SetLargeFont(nullptr);
    }
    ImGui_ImplSDLRenderer_DestroyFontsTexture();  // the next frame makes it anew
    ForgetPicture();
    fontsAt_ = uiScale_;
}

float App::PixelDensity() const {
    int pixelsWide = 0;
    int pixelsHigh = 0;
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelsWide, &pixelsHigh);
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    if (pointsWide <= 0 || pixelsWide <= 0) {
        return 1;
    }
    return std::clamp(static_cast<float>(pixelsWide) / static_cast<float>(pointsWide), 1.0f, 4.0f);
}

void App::BuildComponents() {
    parts_ = std::make_unique<Components>();
    Components& c = *parts_;
    Shell& shell = *this;
    auto confirm = std::make_unique<ConfirmNewGameView>(shell, c.backButton);
    auto damaged = std::make_unique<DamagedFileView>();
    damaged_ = damaged.get();
    auto game = std::make_unique<GameView>(shell, c);
    game_ = game.get();
    pages_.push_back(std::make_unique<MenuView>(shell, *confirm));
    pages_.push_back(std::make_unique<NewGameView>(shell, c));
    pages_.push_back(std::make_unique<PrestigeView>(shell, c));
    pages_.push_back(std::make_unique<ProfileView>(shell, c));
    pages_.push_back(std::move(game));
    pages_.push_back(std::make_unique<HelpView>(shell, c.backButton));
    overlays_.push_back(std::make_unique<EventBannerView>(*c.eventBanner));
    overlays_.push_back(std::make_unique<EliminationBannerView>(*c.eliminationBanner));
    overlays_.push_back(std::make_unique<GameOverView>(shell, c));
    overlays_.push_back(std::make_unique<ReviewPromptView>(*c.review));
    overlays_.push_back(std::move(damaged));
    overlays_.push_back(std::move(confirm));
    overlays_.push_back(std::make_unique<VideoView>(*c.videoPlayback));
    loading_ = std::make_unique<LoadingView>(c.loadingPanel, c.loadingSlider, c.loadingColour);
    Go(Screen::Menu);
}

int App::Run() {
    lastFrame_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser calls one step a frame, paced by its display, and the page lives on after
    // main returns; the session ends only when a script does.
    emscripten_set_main_loop_arg(
        [](void* app) {
            if (!static_cast<App*>(app)->Step()) {
                emscripten_cancel_main_loop();
                static_cast<App*>(app)->Finish();
            }
        },
        this, 0, false);
    return 0;
#else
    while (Step()) {
    }
    return Finish();
#endif
}

bool App::Step() {
    if (quit_ || stopRequested) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    double seconds =
        static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    if (script_) {
        seconds = kScriptFrameSeconds;
    }
    if (!HandleEvents()) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    if (minimised_ && !script_) {
        SDL_WaitEventTimeout(nullptr, 250);  // nothing to draw: no busy loop
        lastFrame_ = SDL_GetPerformanceCounter();
        return true;
    }
#endif
    // A frozen game while the window is away, as a phone does in the background.
    if (!focused_ && !script_) {
        seconds = 0;
    }
    if (!Frame(seconds)) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    if (script_) {
        return true;
    }
    // Without vsync (a software renderer), no more than 60 frames a second.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kScriptFrameSeconds) {
        SDL_Delay(static_cast<Uint32>((kScriptFrameSeconds - spent) * 1000));
    }
    // A still screen is not drawn again until something changes.
    if (!Moving()) {
        clockAllowance_ = WaitWhileStill() + kMostFrameSeconds;
    }
#endif
    return true;
}

int App::Finish() {
    // A record ends where the game stands when the window closes.
    if (moveRecorder_) {
        moveRecorder_->End();
        recordedDraws_.flush();
    }
    // Closing at any moment loses nothing: the game is saved, the writer waited for and
    // the preference store flushed.
    engine::Application::Quit();
    if (script_ && !script_->Failure().empty()) {
        engine::Log::Write(script_->Failure());
        SDL_Log("%s", script_->Failure().c_str());
        return 1;
    }
    return 0;
}

bool App::Moving() const {
    using engine::AdService;

    return framesAfterInput_ > 0 || GameSession::Active().playing || GameSession::Active().start ||
           ImGui::IsAnyMouseDown() || parts_->graph->chart.Sliding() ||
           AdService::Video().GetState() == AdService::RewardedVideo::State::Showing ||
           parts_->loadingPanel.IsShown();
}

double App::WaitWhileStill() {
    // Until input comes, or the next timed call (a banner's fade, the industry table's
    // refresh) is due, which must run on time; a quarter of a second at a time, so that a
    // request to stop is heard.
    auto& clock = engine::Scheduler::Main();
    const auto due = clock.NextDueMicros();
    const double until =
        due ? std::max(0.0, static_cast<double>(*due - clock.NowMicros()) / 1e6) : 1e9;
    const Uint64 from = SDL_GetPerformanceCounter();
    const auto waited = [from] {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    while (!stopRequested && waited() + kScriptFrameSeconds < until) {
        const double slice = std::min(0.25, until - waited());
        if (sleepsInWait_) {
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>(slice * 1000) + 1) == 1) {
                break;
            }
            continue;
        }
        // A driver whose wait for events would only poll every millisecond: short sleeps,
        // then a look at what came meanwhile.
        SDL_Delay(static_cast<Uint32>(std::min(slice, 0.05) * 1000) + 1);
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            break;
        }
    }
    return waited();
}

bool App::HandleEvents() {
    SDL_Event event;
    if (framesAfterInput_ > 0) {
        --framesAfterInput_;
    }
    while (SDL_PollEvent(&event)) {
        framesAfterInput_ = 3;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && Shortcut(event.key.keysym.sym)) {
            continue;
        }
        ImGui_ImplSDL2_ProcessEvent(&event);
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    engine::Input::SetBackKeyDown(true);
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        FocusChanged(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        FocusChanged(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        FocusChanged(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        minimised_ = false;
                        ForgetPicture();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        ForgetPicture();  // to be drawn again where it was covered
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

bool App::Shortcut(SDL_Keycode key) {
    if (screen_ != Screen::Game || Blocked()) {
        return false;
    }
    // A widget with the keyboard focus takes Space and the arrows for itself.
    const bool focusShown = ImGui::GetIO().NavVisible;
    switch (key) {
        case SDLK_SPACE:
            if (focusShown) {
                return false;
            }
            // As a tap on the play/pause button, which is off on the calendar's last day.
            if (!GameHandler::CurrentAtCalendarEnd()) {
                parts_->playButton.Click();
            }
            return true;
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
            parts_->controller->SetSpeed(
                GameHandler::kSpeeds[static_cast<std::size_t>(key - SDLK_1)]);
            return true;
        case SDLK_LEFT:
        case SDLK_RIGHT:
            return !focusShown && game_->StepTab(key == SDLK_LEFT ? -1 : 1);
        default:
            return false;
    }
}

void App::FocusChanged(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    // Going to the background saves the game, as the program may not come back.
    engine::Application::Pause(!focused);
}

void App::BuildFrame(double seconds) {
    if (fontsAt_ != uiScale_ || fontDensity_ != PixelDensity()) {
        LoadFonts();
    }
    // A stall (a debugger, a slow disk) does not play the game on in one jump; a wait
    // for input while nothing moved does count in full.
    engine::Scheduler::Main().Advance(std::min(seconds, clockAllowance_));
    clockAllowance_ = kMostFrameSeconds;
    if (script_) {
        RunScriptStep();
    }
    engine::Component::RunFrame();

    ImGui_ImplSDLRenderer_NewFrame();
    // Once the atlas is on the renderer its pixels are not needed on this side.
    if (ImGui::GetIO().Fonts->TexPixelsAlpha8 != nullptr ||
        ImGui::GetIO().Fonts->TexPixelsRGBA32 != nullptr) {
        ImGui::GetIO().Fonts->ClearTexData();
    }
    ImGui_ImplSDL2_NewFrame();
    // Two frames within one tick of a coarse clock (a browser's) are still a moment apart.
    if (!(ImGui::GetIO().DeltaTime > 0)) {
        ImGui::GetIO().DeltaTime = 1e-4f;
    }
    ImGui::NewFrame();
    Ui::BeginFrame(script_ ? &*script_ : nullptr);
    Draw();
    Ui::EndFrame();
    ImGui::Render();
    engine::Input::EndFrame();
    if (script_) {
        const std::string verb = script_->Done() ? std::string() : script_->Current()->verb;
        const bool waits = verb == "wait" || verb == "seconds" || verb == "days" ||
                           verb == "play" || verb == "await" || verb == "until";
        if (!waits && script_->FramesOnStep() > kStepPatienceFrames) {
            script_->Fail("nothing to act on after " + std::to_string(kStepPatienceFrames) +
                          " frames");
        }
        // The screen as the failing step left it, to see why.
        if (!script_->Failure().empty()) {
            pendingShot_ = "failure.png";
        }
    }
}

bool App::Frame(double seconds) {
    BuildFrame(seconds);
    // Nobody watches a scripted run's window, unless it says so: it is drawn only for its
    // screenshots.
    if (!script_ || watched_ || !pendingShot_.empty()) {
        Present();
    }
    return !script_ || (script_->Failure().empty() && !script_->Done());
}

void App::Present() {
    // The picture on the window already, unless a screenshot is wanted of it.
    if (picture_.Same(*ImGui::GetDrawData()) && pendingShot_.empty()) {
        return;
    }
    ++framesDrawn_;
    const ImVec4 page = PageColour(ImGui::GetStyle());
    const auto byte = [](float c) { return static_cast<Uint8>(std::lround(c * 255)); };
    const SDL_Color background{byte(page.x), byte(page.y), byte(page.z), 255};
    // On a screen of more pixels than points (a phone's, a browser's at its pixel ratio)
    // the renderer scales the points up; ImGui's SDL renderer scales only its clipping.
    const ImVec2 density = ImGui::GetIO().DisplayFramebufferScale;
    SDL_RenderSetScale(renderer_, density.x, density.y);
    if (plainShapes_) {
        canvas_.Draw(renderer_, *ImGui::GetDrawData(), background);
    } else {
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer_);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    }
    if (!pendingShot_.empty()) {
        TakeScreenshot(pendingShot_);
        pendingShot_.clear();
        if (script_ && !script_->Done() && script_->Current()->verb == "shot") {
            script_->Advance();
        }
    }
    SDL_RenderPresent(renderer_);
}

std::string App::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

std::int64_t App::DaysOnStep() {
    const auto& game = GameSession::Active().current;
    // Whole days since the calendar's start: a day is 864,000,000,000 ticks.
    const std::int64_t today = game ? game->GetDate().Ticks() / 864'000'000'000 : 0;
    if (script_->FramesOnStep() == 0) {
        gameDayAtStep_ = today;
    }
    return today - gameDayAtStep_;
}

void App::RunScriptStep() {
    const Script::Step* step = script_->Current();
    if (step == nullptr) {
        return;
    }
    const std::string& verb = step->verb;
    if (verb == "escape") {
        engine::Input::SetBackKeyDown(true);
        script_->Advance();
    } else if (verb == "wait") {
        if (script_->FramesOnStep() >= static_cast<int>(step->number)) {
            script_->Advance();
        }
    } else if (verb == "seconds") {
        if (script_->FramesOnStep() * kScriptFrameSeconds >= step->number) {
            script_->Advance();
        }
    } else if (verb == "await" || verb == "until") {
        // A text to appear while the game plays: `until` dismisses the events on the way,
        // `await` waits for one.
        if (verb == "until" && parts_->eventBanner->randomEventScreen.IsShown()) {
            parts_->eventBanner->Dismiss();
        }
        if (Ui::Shows(step->target)) {
            script_->Advance();
        } else if (script_->FramesOnStep() * kScriptFrameSeconds > kAwaitSeconds) {
            script_->Fail("it did not appear in " + std::to_string(kAwaitSeconds) + " s");
        }
    } else if (verb == "play") {
        // Days of play by a player who reads every event and goes on; over early when the
        // game ends.
        if (parts_->eventBanner->randomEventScreen.IsShown()) {
            parts_->eventBanner->Dismiss();
        }
        const std::int64_t days = DaysOnStep();
        if (script_->FramesOnStep() == 0) {
            // The step's first frame only takes the day it starts on.
        } else if (parts_->controller->gameOverScreen.IsShown() ||
                   days >= static_cast<int>(step->number)) {
            script_->Advance();
        } else if (!GameSession::Active().playing &&
                   !parts_->eventBanner->randomEventScreen.IsShown()) {
            script_->Fail("the game stopped");
        }
    } else if (verb == "days") {
        const std::int64_t days = DaysOnStep();
        if (script_->FramesOnStep() == 0) {
            // The step's first frame only takes the day it starts on.
        } else if (days >= static_cast<int>(step->number)) {
            script_->Advance();
        } else if (script_->FramesOnStep() * kScriptFrameSeconds > step->number * 2 + 10) {
            // A game stopped by a banner or the pause button never gets there.
            script_->Fail("the game did not move on " + std::to_string(step->number) + " days");
        }
    } else if (verb == "expect") {
        // Last frame's texts, and the labels of its widgets.
        if (Ui::Shows(step->target) || Ui::Seen(step->target)) {
            script_->Advance();
        }
    } else if (verb == "shot") {
        // The step is done once the picture is taken, at the end of this frame: the next
        // step's tap must not act in the frame the picture shows.
        pendingShot_ = step->target;
    } else if (verb == "scale") {
        SetUiScale(static_cast<float>(step->number / 100));
        script_->Advance();
    } else if (verb == "layout") {
        // On the third frame: a new size or screen takes a frame to reach the fonts and
        // another for the windows to know how far they scroll.
        if (script_->FramesOnStep() < 3) {
            return;
        }
        const std::vector<std::string> faults = Ui::LayoutFaults();
        if (faults.empty()) {
            script_->Advance();
            return;
        }
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        std::string why = "the layout of " + step->target + " at " +
                          std::to_string(static_cast<int>(uiScale_ * 100 + 0.5f)) + " % on " +
                          std::to_string(w) + "x" + std::to_string(h) + ":";
        for (const std::string& fault : faults) {
            why += "\n  " + fault;
        }
        script_->Fail(why);
    } else if (verb == "size") {
        SDL_SetWindowSize(window_, static_cast<int>(step->number), step->height);
        script_->Advance();
    } else if (verb == "key") {
        // Pressed and let go, as the window would hear it from the keyboard.
        const SDL_Keycode key = SDL_GetKeyFromName(step->target.c_str());
        if (key == SDLK_UNKNOWN) {
            script_->Fail("there is no such key");
            return;
        }
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window_);
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            SDL_PushEvent(&event);
        }
        script_->Advance();
    } else if (verb == "watch") {
        watched_ = true;
        script_->Advance();
    } else if (verb == "quit") {
        quit_ = true;
        script_->Advance();
    } else if (verb == "record") {
        StartRecording(step->target);
        script_->Advance();
    }
}

void App::StartRecording(const std::string& name) {
    moveRecorder_.reset();
    drawRecorder_.reset();
    recordedDraws_ = std::ofstream(name + ".draws", std::ios::binary | std::ios::trunc);
    recordedMoves_ = std::ofstream(name + ".actions", std::ios::binary | std::ios::trunc);
    if (!recordedDraws_ || !recordedMoves_) {
        script_->Fail("cannot write the record " + name);
        return;
    }
    drawRecorder_.emplace(recordedDraws_);
    moveRecorder_.emplace(recordedMoves_, *parts_->controller);
}

void App::TakeScreenshot(const std::string& path) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                      4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) !=
            0 ||
        stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
        script_->Fail("cannot take the screenshot " + path + ": " + SDL_GetError());
    }
}

}  // namespace velmor::app
