#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/CommandLine.h"

namespace velmor::app {

namespace {

constexpr const char* kProgram = "velmor";
// Smaller than this, the screens cannot be laid out.
constexpr int kLeastSide = 200;

// The size is read as text and checked here, so that a missing size gets the same clear
// message as a bad one.
struct OptionTexts {
    std::string size;
    std::string renderer;
};

void Describe(CLI::App& app, Options& o, OptionTexts& texts) {
    engine::CommandLine::AddSharedOptions(app, o.dataDir);
    app.add_option("--size", texts.size,
                   "the window's size (default 1280x800; 480x800 is phone-shaped)")
        ->type_name("WIDTHxHEIGHT")
        ->expected(0, 1);
    app.add_option("--renderer", texts.renderer,
                   "what draws the window: gpu (OpenGL), software, or auto (the default: the "
                   "graphics card, unless OpenGL here is a software rasterizer)")
        ->type_name("auto|software|gpu")
        ->expected(0, 1);
    // Without its file, --script is refused as an empty name is.
    app.add_option("--script", o.script, "play the player actions in FILE instead of taking input")
        ->type_name("FILE")
        ->expected(0, 1);
}

// One side of a size: a decimal whole number, at least kLeastSide.
bool ReadSide(std::string_view text, int* side) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *side);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && *side >= kLeastSide;
}

// "WIDTHxHEIGHT", such as 480x800.
bool ReadSize(const std::string& text, int* width, int* height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const std::string_view whole(text);
    return ReadSide(whole.substr(0, x), width) && ReadSide(whole.substr(x + 1), height);
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
    Options o;
    OptionTexts texts;
    CLI::App app{"Plays Velmor in a window.", kProgram};
    Describe(app, o, texts);
    if (!engine::CommandLine::Parse(app, argc, argv, o.dataDir, o.help, o.version)) {
        return o;
    }
    if (app.count("--size") > 0 && !ReadSize(texts.size, &o.width, &o.height)) {
        throw UsageError("--size wants WIDTHxHEIGHT, such as 480x800");
    }
    if (app.count("--renderer") > 0) {
        const std::optional<Drawing> drawing = RendererChoice::Read(texts.renderer);
        if (!drawing) {
            throw UsageError("--renderer wants auto, software or gpu");
        }
        o.drawing = *drawing;
    }
    // An empty name would have the game played by hand instead.
    if (app.count("--script") > 0 && o.script.empty()) {
        throw UsageError("--script needs a file");
    }
    return o;
}

std::string Usage() {
    Options o;
    OptionTexts texts;
    CLI::App app{"Plays Velmor in a window.", kProgram};
    Describe(app, o, texts);
    return app.help();
}

std::string Version() {
    return engine::CommandLine::Version(kProgram);
}

}  // namespace velmor::app
