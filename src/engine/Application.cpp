#include "engine/Application.h"

#include "engine/Component.h"
#include "engine/DataDirectory.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace velmor::engine {

namespace {

std::filesystem::path dataPath;

}  // namespace

std::filesystem::path Application::Start(int argc, const char* const* argv, bool* ok) {
    dataPath = DataDirectory::Resolve(argc, argv);
    const bool ready = DataDirectory::Ensure(dataPath);
    if (ready) {
        Log::Open(DataDirectory::LogFile(dataPath));
        Preferences::Use(DataDirectory::PreferencesFile(dataPath));
    } else {
        Log::Write("no data directory at " + dataPath.string() + ": preferences will not be kept");
        Preferences::UseMemoryOnly();
    }
    if (ok != nullptr) {
        *ok = ready;
    }
    return dataPath;
}

const std::filesystem::path& Application::DataPath() {
    return dataPath;
}

void Application::Pause(bool paused) {
    Component::NotifyPause(paused);
}

void Application::Quit() {
    Component::NotifyQuit();
    if (!Preferences::Save()) {
        Log::Write("the preferences could not be saved on quitting");
    }
}

}  // namespace velmor::engine
