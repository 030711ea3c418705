#include "control/SaveLoad.h"

#include "control/GameHandler.h"
#include "control/SaveFormat.h"
#include "engine/BackgroundWriter.h"
#include "engine/DataDirectory.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace velmor {

namespace {

// The one thread that writes saves. It lives as long as the process; the controller
// waits for it when the program quits.
engine::BackgroundWriter& Writer() {
    static engine::BackgroundWriter writer;
    return writer;
}

void Write(const std::filesystem::path& file, std::string bytes, bool* ok) {
    const bool written = engine::Files::ReplaceAtomically(file, bytes);
    if (!written) {
        engine::Log::Write("the game could not be saved to " + file.string());
    }
    if (ok != nullptr) {
        *ok = written;
    }
}

}  // namespace

std::filesystem::path SaveLoad::File() {
    return engine::DataDirectory::SaveFile(GameHandler::path);
}

namespace {

// Without a data directory (the controller was never given one) there is nowhere to keep
// a save: nothing is written rather than a file in whatever folder the program runs in.
// Set while a damaged save could not be moved aside: it is kept, never written over.
bool damagedInPlace = false;

bool HasPlace() {
    if (GameHandler::path.empty()) {
        engine::Log::Write("no data directory: the game is not saved");
        return false;
    }
    if (damagedInPlace) {
        if (engine::Files::Exists(SaveLoad::File()) &&
            !engine::Files::MoveAside(SaveLoad::File(), "damaged")) {
            engine::Log::Write("the damaged save is still in the way: the game is not saved");
            return false;
        }
        damagedInPlace = false;
    }
    return true;
}

}  // namespace

void SaveLoad::SaveInBackground(const std::shared_ptr<Game>& current) {
    if (!current || !HasPlace()) {
        return;
    }
    autoSave = current;
    Writer().Submit([file = File(), bytes = SaveFormat::Snapshot(*current)]() mutable {
        Write(file, std::move(bytes), nullptr);
    });
}

bool SaveLoad::SaveGame(const std::shared_ptr<Game>& current) {
    if (!current || !HasPlace()) {
        return false;
    }
    autoSave = current;
    // Through the writer, after any save still waiting there: an older save never
    // lands on top of this one.
    bool ok = false;
    Writer().Submit([file = File(), bytes = SaveFormat::Snapshot(*current), &ok]() mutable {
        Write(file, std::move(bytes), &ok);
    });
    Writer().WaitIdle();
    return ok;
}

void SaveLoad::WaitForWrites() {
    Writer().WaitIdle();
}

std::shared_ptr<Game> SaveLoad::LoadGame() {
    WaitForWrites();
    const std::filesystem::path file = File();
    if (GameHandler::path.empty() || !engine::Files::Exists(file)) {
        lastLoad = LoadOutcome::NoFile;
        return nullptr;
    }
    std::string error;
    const std::optional<std::string> bytes = engine::Files::ReadAll(file);
    std::shared_ptr<Game> game;
    if (bytes) {
        game = SaveFormat::Restore(*bytes, error);
    } else {
        error = "the file cannot be read";
    }
    if (!game) {
        lastLoad = LoadOutcome::Damaged;
        const auto aside = engine::Files::MoveAside(file, "damaged");
        damagedInPlace = !aside.has_value();
        damagedKeptAt = aside.value_or(file);
        engine::Log::Write("the saved game " + file.string() + " is damaged (" + error +
                           "); kept as " + damagedKeptAt.string() + ", a new game starts");
        return nullptr;
    }
    lastLoad = LoadOutcome::Loaded;
    autoSave = game;
    return game;
}

}  // namespace velmor
