#include "control/SaveLoad.h"

#include "control/GameHandler.h"
#include "control/SaveFormat.h"
#include "engine/BackgroundWriter.h"
#include "engine/DataDirectory.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"
#include "nrbf/Reader.h"

#include <cstdint>
#include <cstdio>

namespace velmor {

namespace {

// The thread that writes the session's saves; the controller waits for it when the
// program quits. Its jobs hold the file and the bytes, never the session.
engine::BackgroundWriter& Writer() {
    return GameSession::Active().writer;
}

// On the writer's thread: what became of the save is told to the notices of the session
// it was taken in, handed over with the bytes.
void Write(const std::filesystem::path& file, std::string bytes, engine::Storage::Notices& notices,
           bool* ok) {
    std::string why;
    const bool written = engine::Files::ReplaceAtomically(file, bytes, &why);
    if (written) {
        notices.Kept(engine::Storage::Area::Save);
    } else {
        engine::Log::Write("the game could not be saved to " + file.string());
        notices.Failed(engine::Storage::Area::Save,
                       "The game could not be saved to " + file.string() + " (" + why + ").");
    }
    if (ok != nullptr) {
        *ok = written;
    }
}

}  // namespace

std::filesystem::path SaveLoad::File() {
    return engine::DataDirectory::SaveFile(GameSession::Active().path);
}

namespace {

// Without a data directory (the controller was never given one) there is nowhere to keep
// a save: nothing is written rather than a file in whatever folder the program runs in.
// While a damaged save could not be moved aside (the session's damagedInPlace) it is
// kept, never written over.

bool HasPlace() {
    if (GameSession::Active().path.empty()) {
        engine::Log::Write("no data directory: the game is not saved");
        return false;
    }
    if (GameSession::Active().damagedInPlace) {
        if (engine::Files::Exists(SaveLoad::File()) &&
            !engine::Files::MoveAside(SaveLoad::File(), "damaged")) {
            engine::Log::Write("the damaged save is still in the way: the game is not saved");
            engine::Storage::Failed(engine::Storage::Area::Save,
                                    "The game could not be saved: the damaged save " +
                                        SaveLoad::File().string() +
                                        " cannot be moved out of the way.");
            return false;
        }
        GameSession::Active().damagedInPlace = false;
    }
    return true;
}

}  // namespace

void SaveLoad::SaveInBackground(const std::shared_ptr<Game>& current) {
    if (!current || !HasPlace()) {
        return;
    }
    GameSession::Active().autoSave = current;
    Writer().Submit([file = File(), bytes = SaveFormat::Snapshot(*current),
                     notices = &engine::Storage::Here()]() mutable {
        Write(file, std::move(bytes), *notices, nullptr);
    });
}

bool SaveLoad::SaveGame(const std::shared_ptr<Game>& current) {
    if (!current || !HasPlace()) {
        return false;
    }
    GameSession::Active().autoSave = current;
    // Through the writer, after any save still waiting there: an older save never
    // lands on top of this one.
    bool ok = false;
    Writer().Submit([file = File(), bytes = SaveFormat::Snapshot(*current),
                     notices = &engine::Storage::Here(),
                     &ok]() mutable { Write(file, std::move(bytes), *notices, &ok); });
    Writer().WaitIdle();
    return ok;
}

void SaveLoad::WaitForWrites() {
    Writer().WaitIdle();
}

namespace {

// The save's bytes, never more than the reader would take.
std::optional<std::string> ReadSave(const std::filesystem::path& file, std::string* why = nullptr) {
    return engine::Files::ReadAll(file, nrbf::Reader::Limits{}.maxBytes, why);
}

// Whether the bytes are the save that MarkFinished marked: a game that has ended.
bool MarkedFinished(const std::string& bytes) {
    const std::string finished = engine::Preferences::GetString(SaveLoad::kFinishedKey);
    return !finished.empty() && SaveLoad::Fingerprint(bytes) == finished;
}

}  // namespace

std::shared_ptr<Game> SaveLoad::LoadGame() {
    WaitForWrites();
    const std::filesystem::path file = File();
    std::error_code ignored;
    // A link to nothing counts as a file here: it is in the way, and is kept aside below.
    if (GameSession::Active().path.empty() ||
        !std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
        GameSession::Active().lastLoad = LoadOutcome::NoFile;
        return nullptr;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadSave(file, &error);
    if (bytes && MarkedFinished(*bytes)) {
        GameSession::Active().lastLoad = LoadOutcome::Finished;
        engine::Preferences::DeleteKey(kFinishedKey);
        const auto aside = engine::Files::MoveAside(file, "finished");
        GameSession::Active().damagedInPlace = !aside.has_value();
        engine::Log::Write("the saved game " + file.string() +
                           " had already ended and paid its credits; a new game starts");
        return nullptr;
    }
    std::shared_ptr<Game> game;
    if (bytes) {
        game = SaveFormat::Restore(*bytes, error);
    }
    if (!game) {
        GameSession::Active().lastLoad = LoadOutcome::Damaged;
        const auto aside = engine::Files::MoveAside(file, "damaged");
        GameSession::Active().damagedInPlace = !aside.has_value();
        GameSession::Active().damagedKeptAt = aside.value_or(file);
        engine::Log::Write("the saved game " + file.string() + " is damaged (" + error +
                           "); kept as " + GameSession::Active().damagedKeptAt.string() +
                           ", a new game starts");
        engine::Storage::Damaged(
            "The saved game could not be read, so a new game was started. The damaged file "
            "was kept at " +
            GameSession::Active().damagedKeptAt.string() + ".");
        return nullptr;
    }
    GameSession::Active().lastLoad = LoadOutcome::Loaded;
    GameSession::Active().autoSave = game;
    return game;
}

void SaveLoad::MarkFinished() {
    WaitForWrites();
    const std::filesystem::path file = File();
    if (GameSession::Active().path.empty()) {
        return;
    }
    if (const auto bytes = ReadSave(file)) {
        engine::Preferences::SetString(kFinishedKey, Fingerprint(*bytes));
    }
}

bool SaveLoad::HoldsFinishedGame() {
    if (GameSession::Active().path.empty() ||
        engine::Preferences::GetString(kFinishedKey).empty()) {
        return false;
    }
    const auto bytes = ReadSave(File());
    return bytes && MarkedFinished(*bytes);
}

std::string SaveLoad::Fingerprint(std::string_view bytes) {
    // 64-bit FNV-1a: plenty to tell one save from another, and stable across programs.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace velmor
