// velmor: the game in a window.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/Options.h"
#include "app/Script.h"
#include "control/GameHandler.h"
#include "control/GameSession.h"
#include "engine/Application.h"

int main(int argc, char** argv) {
    using namespace velmor;
    app::Options options;
    try {
        options = app::ParseOptions(argc, argv);
    } catch (const app::UsageError& e) {
        std::fprintf(stderr, "velmor: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(app::Version().c_str(), stdout);
        return 0;
    }
    // The script is read before any window opens, so that what is wrong with it is what
    // the player is told.
    std::optional<app::Script> script;
    if (!options.script.empty()) {
        std::string error;
        script = app::Script::Read(options.script, &error);
        if (!script) {
            std::fprintf(stderr, "velmor: %s\n", error.c_str());
            return 1;
        }
    }
    // The window's one game session, bound on the main thread for the whole program. In a
    // browser the frames are played after main has returned: the session and its binding
    // live on with the page.
#ifdef __EMSCRIPTEN__
    GameSession& session = *new GameSession;
    new GameSession::Scope(session);
#else
    GameSession session;
    const GameSession::Scope bound(session);
#endif
    engine::Application::Start(options.dataDir, nullptr, GameHandler::CheckPreferences);
    std::string error;
    auto window = app::App::Open(options, &error);
    if (!window) {
        std::fprintf(stderr,
                     "velmor: cannot open a window (%s). Without a display, play with "
                     "velmor-sim.\n",
                     error.c_str());
        return 1;
    }
    if (script) {
        window->SetScript(std::move(*script));
    }
#ifdef __EMSCRIPTEN__
    // The browser plays the frames after main has returned, so the window lives on.
    return window.release()->Run();
#else
    return window->Run();
#endif
}
