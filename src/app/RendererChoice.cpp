/*
 * Settles between OpenGL and software drawing by going from cheap evidence to costly. Decide looks
 * at the request and the script flag, then the environment variable, then the device nodes, and
 * only after those forks a child that starts SDL and sends its OpenGL renderer string back through
 * a pipe. A failed probe shows up as an empty string, which Decide takes as no OpenGL.
 */
#include "app/RendererChoice.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>

namespace velmor::app {

namespace {

// How long the child that reads the renderer string may take before it counts as no OpenGL.
constexpr int kProbeMillis = 5000;

// In the child: the renderer string written to `out`, then gone without running anything
// of the parent's at exit.
[[noreturn]] void ProbeAndExit(int out) {
    std::string renderer;
    // A failure at any step from here on leaves `renderer` empty, so the parent reads end of file
    // without a byte.
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned int);
        const auto getString =
            context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        constexpr unsigned int kGlRenderer = 0x1F01;
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text != nullptr) {
            renderer = reinterpret_cast<const char*>(text);
        }
    }
    const char* from = renderer.data();
    std::size_t left = renderer.size();
    // write may take only part of the text, so the loop goes on from where the last call stopped.
    while (left > 0) {
        const ssize_t written = write(out, from, left);
        if (written <= 0) {
            break;
        }
        from += written;
        left -= static_cast<std::size_t>(written);
    }
    // _exit also leaves stdio buffers copied by fork unflushed, so the parent's pending output is
    // not printed twice.
    _exit(0);
}

}  // namespace

std::optional<Drawing> RendererChoice::Read(std::string_view text) {
    if (text == "auto") {
        return Drawing::Automatic;
    }
    if (text == "software") {
        return Drawing::Software;
    }
    if (text == "gpu") {
        return Drawing::Gpu;
    }
    return std::nullopt;
}

// Looks for the name anywhere in the string, case-sensitively, because a renderer string usually
// carries details after it.
bool RendererChoice::IsSoftwareGl(std::string_view renderer) {
    for (const std::string_view rasterizer : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer.find(rasterizer) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool RendererChoice::HasGraphicsDevice(const std::filesystem::path& dev) {
    std::error_code code;
    // With `code` passed in, a missing dri directory gives an empty range instead of an exception,
    // and the NVIDIA nodes are still tried.
    for (const auto& entry : std::filesystem::directory_iterator(dev / "dri", code)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists(dev / "nvidia0", code) ||
           std::filesystem::exists(dev / "nvidiactl", code);
}

std::string RendererChoice::ProbeGlRenderer() {
    int ends[2];
    if (pipe(ends) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        ProbeAndExit(ends[1]);
    }
    // The parent must drop its own copy of the write end, or the read end would not report end of
    // file when the child exits.
    close(ends[1]);
    std::string renderer;
    if (child > 0) {
        pollfd wait{ends[0], POLLIN, 0};
        std::array<char, 256> buffer{};
        // The limit holds for each wait. A child that has exited also wakes poll; read then
        // returns 0 and ends the loop.
        while (poll(&wait, 1, kProbeMillis) == 1) {
            const ssize_t got = read(ends[0], buffer.data(), buffer.size());
            if (got <= 0) {
                break;
            }
            renderer.append(buffer.data(), static_cast<std::size_t>(got));
        }
        // The pid stays the child's until waitpid collects it, so the signal cannot reach another
        // process.
        kill(child, SIGKILL);  // gone already, unless it hangs
        waitpid(child, nullptr, 0);
    }
    close(ends[0]);
    return renderer;
}

Drawing RendererChoice::Decide(Drawing asked, bool scripted, std::string* why) {
    // Only an automatic choice gives way to a script: an explicit Gpu request is kept even when
    // `scripted` is true.
    if (asked == Drawing::Automatic && scripted) {
        *why = "a script's pictures are read back";
        return Drawing::Software;
    }
    if (asked == Drawing::Automatic) {
        const char* variable = std::getenv(kVariable);
        asked = variable ? Read(variable).value_or(Drawing::Automatic) : Drawing::Automatic;
        if (asked != Drawing::Automatic) {
            *why = std::string("asked for in ").append(kVariable);
            return asked;
        }
    } else {
        *why = "asked for with --renderer";
        return asked;
    }
    if (!HasGraphicsDevice()) {
        *why = "no graphics device, so OpenGL would be a software rasterizer";
        return Drawing::Software;
    }
    const std::string renderer = ProbeGlRenderer();
    if (renderer.empty()) {
        *why = "no OpenGL";
        return Drawing::Software;
    }
    *why = std::string("OpenGL renderer ").append(renderer);
    return IsSoftwareGl(renderer) ? Drawing::Software : Drawing::Gpu;
}

}  // namespace velmor::app
