#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/Game.h"

namespace velmor {

// The saved game: the whole game in progress as one file, "saveGame.velmor" in the data
// directory. A save is taken as bytes at once, on the main thread, so it holds one
// consistent game, and written by the session's writer thread, in the order the saves were
// taken, replacing the file atomically: a failed or interrupted write leaves the
// previous save whole. A file that cannot be read as a game is kept aside under a name
// that says so, never deleted or overwritten.
class SaveLoad {
  public:
    // How the last attempt to read the saved game went.
    // Finished: the file held a game that had already ended and paid its credits (its next
    // game could not be saved over it), so it was set aside rather than played again.
    enum class LoadOutcome { NotTried, Loaded, NoFile, Damaged, Finished };

    // The game last written or last read (autoSave), how the last load went (lastLoad) and
    // where a damaged save was kept aside, for the player to be told (damagedKeptAt), are
    // the session's: GameSession::Active().autoSave and the rest.

    // The save file in the controller's data directory.
    static std::filesystem::path File();

    // Saves the game and returns once it is on disk (false, logged, when writing failed).
    // Saves handed to the writer before are written first.
    static bool SaveGame(const std::shared_ptr<Game>& current);
    // Takes the save now and writes it in the background.
    static void SaveInBackground(const std::shared_ptr<Game>& current);
    // Waits until every save handed over is written.
    static void WaitForWrites();

    // The saved game; none when there is no file, or when the file cannot be read as a
    // game (then it is moved aside and logged), or when it holds a finished game.
    static std::shared_ptr<Game> LoadGame();

    // Marks the save on disk as a game that has ended: from the next flush of the
    // preferences, which also holds its credits, the file is never resumed again, even
    // if the next game cannot be saved over it or the program is stopped before that.
    static void MarkFinished();
    // Whether the save on disk is the one MarkFinished marked: a game that has ended.
    static bool HoldsFinishedGame();
    // What the preferences remember of a finished game's save: our own key.
    static constexpr const char* kFinishedKey = "velmor.finishedSave";
    // A fingerprint of a save's bytes.
    static std::string Fingerprint(std::string_view bytes);
};

}  // namespace velmor
