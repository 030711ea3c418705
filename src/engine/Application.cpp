/*
 * Starts and stops the program around a game. Start resolves the data folder, tests it, then
 * either opens the log and preference file inside it or falls back to preferences in memory. The
 * path is kept in the active game context, where DataPath reads it back.
 */
#include "engine/Application.h"

#include <csignal>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/DataDirectory.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace velmor::engine {

namespace {

// Why nothing can be kept in the folder; nothing when it can.
std::optional<std::string> Unusable(const std::filesystem::path& folder) {
    std::string why;
    if (!DataDirectory::Ensure(folder, &why)) {
        return why;
    }
    // Having the folder isn't enough: an existing one may still refuse writes, as on a read-only
    // disk.
    if (auto reason = Files::CheckWritable(folder)) {
        return "it cannot be written: " + *reason;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path Application::Start(int argc, const char* const* argv, bool* ok,
                                         const PreferenceStore::Check& check) {
    // Past the file-size limit a write then fails with its own error, which the writers
    // report, instead of the signal ending the game halfway through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reference, so the assignment below stores the path in the context, where it stays even
    // when the folder proves unusable.
    std::filesystem::path& dataPath = Context::Active().dataPath;
    dataPath = DataDirectory::Resolve(argc, argv);
    const std::optional<std::string> unusable = Unusable(dataPath);
    const bool ready = !unusable;
    if (ready) {
        Files::RemoveStaleTemporaries(dataPath);
        Log::Open(DataDirectory::LogFile(dataPath));
        Preferences::Use(DataDirectory::PreferencesFile(dataPath), check);
    } else {
        Log::Write("no data directory at " + dataPath.string() + " (" + *unusable +
                   "): preferences will not be kept");
        Storage::Failed(Storage::Area::Folder, "Your game, credits and profile cannot be kept in " +
                                                   dataPath.string() + ": " + *unusable + ".");
        Preferences::UseMemoryOnly();
    }
    if (ok != nullptr) {
        *ok = ready;
    }
    return dataPath;
}

std::filesystem::path Application::Start(const std::string& dataDir, bool* ok,
                                         const PreferenceStore::Check& check) {
    const char* given[] = {"velmor", "--data-dir", dataDir.c_str()};
    // An empty folder passes a count of 1, so the option is not seen and Resolve gets only the
    // program name; otherwise all 3 entries are read.
    return Start(dataDir.empty() ? 1 : 3, given, ok, check);
}

const std::filesystem::path& Application::DataPath() {
    return Context::Active().dataPath;
}

void Application::Pause(bool paused) {
    Component::NotifyPause(paused);
}

void Application::Quit() {
    // Components go first, so that preferences they set while handling this are in the store when
    // it is saved.
    Component::NotifyQuit();
    if (!Preferences::Save()) {
        Log::Write("the preferences could not be saved on quitting");
    }
}

}  // namespace velmor::engine
