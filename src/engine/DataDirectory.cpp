/*
 * Picks the folder for the game's files and makes sure that it exists. The two-argument Resolve
 * hands std::getenv to the other overload, which scans the whole command line first, then asks for
 * environment variables one at a time and returns at the first usable value. Resolve creates
 * nothing, so Ensure has to run before files are written to a folder that may be new.
 */
#include "engine/DataDirectory.h"

#include "engine/Log.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace velmor::engine {

namespace {

constexpr std::string_view kFlag = "--data-dir";

bool Given(const char* value) {
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(int argc, const char* const* argv) {
    return Resolve(argc, argv, [](const char* name) { return std::getenv(name); });
}

std::filesystem::path DataDirectory::Resolve(int argc, const char* const* argv,
                                             const Environment& environment) {
    const char* flagged = nullptr;
    for (int i = 1; argv != nullptr && i < argc; ++i) {
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == kFlag) {
            if (i + 1 < argc) {
                // Taking the next argument also steps over it, so in "--data-dir --data-dir=a" the
                // second word is the folder's name, not another flag.
                flagged = argv[++i];
            } else {
                Log::Write("DataDirectory: --data-dir needs a folder after it; ignored");
            }
        } else if (argument.starts_with(kFlag) && argument.size() > kFlag.size() &&
                   argument[kFlag.size()] == '=') {
            // Points into argv just past the '=': the flag has 10 characters, so
            // "--data-dir=/tmp/a" gives "/tmp/a" from offset 11.
            flagged = argv[i] + kFlag.size() + 1;
        }
    }
    // Only the last flag is looked at: "--data-dir=a --data-dir=" leaves an empty text here, and
    // the environment decides.
    if (Given(flagged)) {
        return flagged;
    }
    if (const char* own = environment("VELMOR_DATA_DIR"); Given(own)) {
        return own;
    }
    // A relative XDG_DATA_HOME is invalid and is to be ignored, by the XDG rules.
    if (const char* xdg = environment("XDG_DATA_HOME");
        Given(xdg) && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "velmor";
    }
    if (const char* home = environment("HOME"); Given(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "velmor";
    }
    return "./velmor-data";
}

bool DataDirectory::Ensure(const std::filesystem::path& directory, std::string* why) {
    const auto fail = [&](const std::string& reason) {
        Log::Write("DataDirectory: " + directory.string() + ": " + reason);
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        return fail("it cannot be created: " + error.message());
    }
    if (!std::filesystem::is_directory(directory, error)) {
        return fail("it is not a folder");
    }
    return true;
}

}  // namespace velmor::engine
