#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::app {

// What draws the window: SDL's OpenGL renderer, or SDL's own renderer on the processor.
enum class Drawing { Automatic, Software, Gpu };

// Picks what draws the window. OpenGL is worth it on a graphics card; where the only OpenGL
// is Mesa's software rasterizer, SDL's software renderer draws the game's frames at least as
// fast without loading Mesa and its compiler, some 50 MB of the window's memory.
class RendererChoice {
  public:
    // The environment variable that asks for one, as --renderer does.
    static constexpr const char* kVariable = "VELMOR_RENDERER";

    // "auto", "software" or "gpu"; nothing for any other text.
    static std::optional<Drawing> Read(std::string_view text);

    // What the window draws with: what was asked for on the command line; else, for a
    // script, the processor (it reads its pictures back, the same everywhere); else what
    // kVariable asks for (a text that is none of the three counts as "auto"); else the
    // graphics card unless the only OpenGL here is a software rasterizer. `why` says how it
    // was chosen, for the log.
    static Drawing Decide(Drawing asked, bool scripted, std::string* why);

    // Whether an OpenGL renderer string names a software rasterizer.
    static bool IsSoftwareGl(std::string_view renderer);

    // Whether the machine has a device through which OpenGL could reach a graphics card:
    // a DRM node (every Mesa driver, and NVIDIA's with its DRM module) or NVIDIA's own.
    static bool HasGraphicsDevice(const std::filesystem::path& dev = "/dev");

    // The OpenGL renderer string of the current video driver, read by a child process so
    // that this one never loads the OpenGL libraries; empty when there is no OpenGL. Only
    // before SDL is started in this process.
    static std::string ProbeGlRenderer();
};

}  // namespace velmor::app
