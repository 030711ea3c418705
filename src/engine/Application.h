#pragma once

#include <filesystem>
#include <string>

#include "engine/Preferences.h"

namespace velmor::engine {

// The life of the program around the game: where its data lives, and the notifications
// that it went to the background or is quitting. The app and the headless runner both
// start and stop through here, so a game is saved the same way in each.
class Application {
  public:
    // Finds the data directory (see DataDirectory::Resolve), creates it, clears what
    // interrupted writes left in it, opens the log in it and loads the preference store
    // from it (with the game's check of its values). Returns the directory; false in `ok`
    // when the directory cannot be created or written, in which case the game runs with
    // memory-only preferences and no log file, and Storage says why. A write that passes
    // the process's file-size limit fails like any other instead of ending the program.
    static std::filesystem::path Start(int argc, const char* const* argv, bool* ok = nullptr,
                                       const PreferenceStore::Check& check = {});
    // The same with the --data-dir folder as the program's own reading of its command line
    // found it (empty when not given), so that both agree on where the game lives.
    static std::filesystem::path Start(const std::string& dataDir, bool* ok = nullptr,
                                       const PreferenceStore::Check& check = {});

    // The data directory Start found for the bound game context; empty before it.
    static const std::filesystem::path& DataPath();

    // The program went to the background (true) or came back (false): every component
    // hears of it.
    static void Pause(bool paused);

    // The program is quitting: every component hears of it (the game saves itself), then
    // the preference store is flushed to disk.
    static void Quit();
};

}  // namespace velmor::engine
