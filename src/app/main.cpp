// velmor: the game in a window.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/App.h"
#include "control/GameHandler.h"
#include "engine/Application.h"

namespace {

const char* const kUsage =
    "usage: velmor [--data-dir DIR] [--size WIDTHxHEIGHT] [--script FILE]\n"
    "  --data-dir DIR   keep the saved game, profile and log in DIR\n"
    "  --size WxH       the window's size (default 1280x800; 480x800 is phone-shaped)\n"
    "  --script FILE    play the player actions in FILE instead of taking input\n";

}  // namespace

int main(int argc, char** argv) {
    velmor::app::App::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--script" && hasValue) {
            options.script = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 ||
                options.width < 200 || options.height < 200) {
                std::fprintf(stderr, "velmor: --size wants WIDTHxHEIGHT, such as 480x800\n");
                return 2;
            }
        } else if (arg == "--data-dir" && hasValue) {
            ++i;  // read by the application's start
        } else {
            std::fprintf(stderr, "velmor: unknown argument %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    velmor::engine::Application::Start(argc, argv, nullptr, velmor::GameHandler::CheckPreferences);
    std::string error;
    auto app = velmor::app::App::Open(options, &error);
    if (!app) {
        if (options.script.empty() || error.find("script") == std::string::npos) {
            std::fprintf(stderr,
                         "velmor: cannot open a window (%s). Without a display, play with "
                         "velmor-sim.\n",
                         error.c_str());
        } else {
            std::fprintf(stderr, "velmor: %s\n", error.c_str());
        }
        return 1;
    }
    return app->Run();
}
