/*
 * Checks that an address is http or https and hands it to an opener: the launcher if one is set,
 * else a new browser tab or the xdg-open program. The check comes before either, and the opener's
 * success becomes the result.
 */
#include "engine/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/Log.h"

// POSIX leaves this declaration to the program; it passes the game's environment on to xdg-open.
extern char** environ;

namespace velmor::engine {

namespace {

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// In a browser the address opens in a new tab of the same browser, which tells nothing
// back when the page is kept apart from it (noopener).
bool LaunchXdgOpen(const std::string& address) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
    return true;
}
#else
bool LaunchXdgOpen(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno isn't consulted.
    if (rc != 0) {
        Log::Write("could not start xdg-open to open " + address + ": " + std::strerror(rc));
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait before the child has ended, so it is taken up again.
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // The exit code has meaning only after a normal exit; a child ended by a signal counts as a
    // failure.
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Write("xdg-open could not open " + address);
        return false;
    }
    return true;
}
#endif

}  // namespace

bool Browser::IsWebAddress(const std::string& address) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) {
            for (char c : address) {
                // Control characters and spaces never belong in an address.
                if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

bool Browser::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Write("refused to open an address that is not http or https: " + address);
        return false;
    }
    if (launcher) {
        return launcher(address);
    }
    return LaunchXdgOpen(address);
}

}  // namespace velmor::engine
