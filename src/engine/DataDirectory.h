#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velmor::engine {

// The folder that holds everything the game keeps between runs: the save file, the
// preferences and the log.
class DataDirectory {
  public:
    // Looks up one environment variable; nullptr when it is not set.
    using Environment = std::function<const char*(const char*)>;

    static constexpr std::string_view kSaveFileName = "saveGame.velmor";
    static constexpr std::string_view kPreferencesFileName = "preferences.json";
    static constexpr std::string_view kLogFileName = "velmor.log";

    // The first that applies: "--data-dir DIR" or "--data-dir=DIR" on the command line
    // (the last one given wins), $VELMOR_DATA_DIR, $XDG_DATA_HOME/velmor (only an absolute
    // XDG_DATA_HOME counts), $HOME/.local/share/velmor, and last "./velmor-data". Empty
    // values count as not given; the game's programs refuse a --data-dir without a folder
    // before they start (see CommandLine). The folder is not created here; see Ensure.
    static std::filesystem::path Resolve(int argc, const char* const* argv);
    static std::filesystem::path Resolve(int argc, const char* const* argv,
                                         const Environment& environment);

    // Creates the folder and its parents if needed. False (logged, with the reason in `why`
    // when given) when it cannot be created or something other than a folder is in the way.
    static bool Ensure(const std::filesystem::path& directory, std::string* why = nullptr);

    static std::filesystem::path SaveFile(const std::filesystem::path& directory) {
        return directory / kSaveFileName;
    }
    static std::filesystem::path PreferencesFile(const std::filesystem::path& directory) {
        return directory / kPreferencesFileName;
    }
    static std::filesystem::path LogFile(const std::filesystem::path& directory) {
        return directory / kLogFileName;
    }
};

}  // namespace velmor::engine
