/*
 * Carries out one command of the simulator, from its arguments to an exit status. Run reads the
 * options and hands over to one of three ways: showing a saved game, playing a batch, or playing a
 * single game in Play. Play starts the application, seeds the random source, opens the recordings,
 * begins a Session and steps it day by day with a strategy making moves, then reports. Failures on
 * the way are thrown and become a message and a status in Run, while problems found after the
 * report are written as messages to err, some of which also make the status 1.
 */
#include "sim/Runner.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "control/ActionRecording.h"
#include "control/GameSession.h"
#include "control/SaveFormat.h"
#include "control/SaveLoad.h"
#include "control/Truncate.h"
#include "engine/Application.h"
#include "engine/DrawRecording.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "sim/Batch.h"
#include "sim/Options.h"
#include "sim/Profile.h"
#include "sim/Session.h"
#include "sim/StrategyRun.h"

namespace velmor::sim {

namespace {

using engine::Preferences;

constexpr const char* kProgram = "velmor-sim: ";

// The report is built from texts that do not depend on the locale, so that it reads the
// same byte for byte wherever it runs.
std::string Money(double amount) {
    return Truncate::Dollars(Truncate::AddCommas(amount));
}

// Uses to_chars, which pays no heed to the locale: 1.5 gives "1.500" even where a comma marks the
// decimals.
std::string ThreeDecimals(double x) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

// "1 banner", "2 banners".
std::string Count(std::size_t n, const char* thing) {
    std::string text = std::to_string(n);
    text += ' ';
    text += thing;
    if (n != 1) {
        text += 's';
    }
    return text;
}

// The richest opponent as the display names it: ties go to the earlier one.
const Player* Richest(const Game& game) {
    // Stays null when no opponent is left, which YearLine shows as "none".
    const Player* richest = nullptr;
    for (const Player& p : game.AIs) {
        if (richest == nullptr || p.GetWorth() > richest->GetWorth()) {
            richest = &p;
        }
    }
    return richest;
}

// Where the user stands among the participants still playing, by net worth.
int Standing(const Game& game) {
    // Only a strictly richer opponent pushes the user down, so a tie counts in the user's favour:
    // worth 5 against opponents worth 8, 5 and 3 gives place 2.
    int standing = 1;
    for (const Player& p : game.AIs) {
        if (p.GetWorth() > game.user.GetWorth()) {
            ++standing;
        }
    }
    return standing;
}

std::string YearLine(const Game& game) {
    std::string line = game.date.ShortText();
    line += "  cash ";
    line += Money(game.user.money);
    line += "  net worth ";
    line += Money(game.user.GetWorth());
    line += "  richest opponent ";
    if (const Player* richest = Richest(game)) {
        line += richest->GetName();
        line += ' ';
        line += Money(richest->GetWorth());
    } else {
        line += "none";
    }
    line += "  market ";
    line += ThreeDecimals(game.GetMarketCondition());
    line += "  opponents left ";
    line += std::to_string(game.AIs.size());
    line += '\n';
    return line;
}

std::string Summary(const Session& session, int daysPlayed) {
    const Game& game = session.GameInPlay();
    const int participants = game.numAIs + 1;
    std::string line;
    // Without an outcome the run was cut short, by its length, the calendar or the end of a
    // replayed record. The rank of a finished game is given out of numAIs + 1, but the standing of
    // a running one out of the opponents still in AIs and the user, as these are the ones Standing
    // compares.
    if (const auto& outcome = session.Ended()) {
        line = "Game over on ";
        line += game.date.ShortText();
        line += outcome->won ? ": won" : ": lost";
        line += ", rank ";
        line += std::to_string(outcome->rank);
        line += " of ";
        line += std::to_string(participants);
        line += ", credits ";
        line += Truncate::Calc(outcome->credits);
    } else {
        line = "Stopped on ";
        line += game.date.ShortText();
        line += ", still playing, standing ";
        line += std::to_string(Standing(game));
        line += " of ";
        line += std::to_string(game.AIs.size() + 1);
    }
    line += ", net worth ";
    line += Money(game.user.GetWorth());
    line += ", cash ";
    line += Money(game.user.money);
    line += ", ";
    line += Count(game.EliminatedPlayers.size(), "opponent");
    line += " eliminated, ";
    line += Count(session.Banners().size(), "banner");
    line += ", ";
    line += Count(static_cast<std::size_t>(daysPlayed), "day");
    line += " played\n";
    return line;
}

// Where the difficulty of the game about to be played comes from.
enum class DifficultyFrom { CommandLine, Settings, SavedGame };

// A game at difficulty -1 eliminates nobody, so it needs a length.
void RefuseEndless(const Options& options, int difficulty, DifficultyFrom from) {
    // A game with a length is let through at any difficulty. Past this test every case throws, and
    // `from` picks only the wording, so that the user is told which setting to change.
    if (difficulty != -1 || !options.UntilEnd()) {
        return;
    }
    switch (from) {
        case DifficultyFrom::CommandLine:
            throw UsageError("a game at difficulty -1 never ends: give --days N or --years N");
        case DifficultyFrom::Settings:
            throw UsageError(
                "the stored difficulty is -1, whose games never end: give --days N, --years N "
                "or another --difficulty");
        case DifficultyFrom::SavedGame:
            throw UsageError(
                "the saved game is at difficulty -1 and never ends: give --days N or --years N");
    }
}

// A reason read from a file, which may hold anything, kept to one line of plain text.
std::string OneLine(std::string text) {
    for (char& c : text) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, pass
        // for control characters and turn to '?', spoiling any accented letter. As it is, they are
        // kept, and a line break or an escape is replaced.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return text;
}

// The game saved in the file, read as resuming reads it. Throws, naming the file and the
// reason, when there is none to be had.
std::shared_ptr<Game> ReadSavedGame(const std::string& file) {
    std::error_code error;
    // This overload reports through `error` instead of throwing. A missing file may set `error`
    // too, so its type is tested first, to give the plainer reason.
    const auto status = std::filesystem::status(file, error);
    std::string reason;
    std::shared_ptr<Game> game;
    if (status.type() == std::filesystem::file_type::not_found) {
        reason = "there is no such file";
    } else if (error) {
        reason = error.message();
    } else if (std::filesystem::is_directory(status)) {
        reason = "it is a folder, not a saved game";
    } else if (std::string why;
               const auto bytes = engine::Files::ReadAll(file, engine::Files::kReadLimit, &why)) {
        game = SaveFormat::Restore(*bytes, why);
        // A null game comes with its reason in `why`. That text goes through OneLine because it
        // may quote the file's own bytes.
        if (!game) {
            reason = "it is not a saved game (";
            reason += OneLine(why);
            reason += ')';
        }
    } else {
        // `why` was declared in the condition above and is still in scope in this branch, holding
        // what ReadAll said of its failure.
        reason = why;
    }
    if (!game) {
        std::string message = "cannot load ";
        message += file;
        message += ": ";
        message += reason;
        throw std::runtime_error(message);
    }
    return game;
}

// --load: the saved game as it stands, nothing played.
int ShowSavedGame(const Options& options, std::ostream& out) {
    // Neither the application nor a Session is started for this, so no clock runs and no tick is
    // armed.
    const auto game = ReadSavedGame(*options.load);
    if (options.json) {
        out << GameState(*game).dump(2) << '\n';
    } else {
        out << YearLine(*game);
    }
    return 0;
}

// After --resume: how the saved game was found, unless it was simply resumed.
void ReportResumed(std::ostream& err) {
    // Reads what the load left in the active session, so it has a meaning only after
    // Session::Begin(true). A game loaded as it should be matches no branch and gives no message.
    if (GameSession::Active().lastLoad == SaveLoad::LoadOutcome::Damaged) {
        err << kProgram << "the saved game " << SaveLoad::File().string()
            << " is damaged; it was kept as " << GameSession::Active().damagedKeptAt.string()
            << " and a new game starts\n";
    } else if (GameSession::Active().lastLoad == SaveLoad::LoadOutcome::Finished) {
        err << kProgram << "the saved game " << SaveLoad::File().string()
            << " had already ended and paid its credits; it was set aside and a new game "
               "starts\n";
    } else if (GameSession::Active().lastLoad == SaveLoad::LoadOutcome::NoFile) {
        err << kProgram << "there is no saved game at " << SaveLoad::File().string()
            << "; a new game starts\n";
    }
}

// Closes the log that the application opened, however the run ends.
struct LogClosing {
    // Being a destructor, it also runs when Play leaves by one of its many throws.
    ~LogClosing() { engine::Log::Close(); }
};

// Plays one game and reports it. The order of the steps counts: settings go into the preferences
// before the session begins, the strategy is set up once there is a game, and the application
// quits before the storage failures are gathered. Returns 1 when progress could not be kept or the
// books are broken, and throws for what stops the run.
int Play(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Storage::Reset();
    bool ready = false;
    engine::Application::Start(options.dataDir, &ready, GameHandler::CheckPreferences);
    const LogClosing logClosing;
    // `ready` stays false unless Start sets it. There must then be at least one failure on the
    // list, as front() needs one.
    if (!ready) {
        // Nothing of the game could be kept: say why rather than play for nothing.
        throw std::runtime_error(engine::Storage::FailuresSeen().front());
    }
    for (const std::string& damaged : engine::Storage::TakeDamaged()) {
        err << kProgram << damaged << '\n';
    }
    // A resumed game's own difficulty is known once it is read.
    if (!options.resume && !options.difficulty) {
        // Only a new game without --difficulty gets here: the stored value decides for it. Run has
        // already checked a value from the command line.
        RefuseEndless(options, Preferences::GetInt("Difficulty"), DifficultyFrom::Settings);
    }

    // Seeded before the session begins, so that what is drawn to make a new game already follows
    // from the seed.
    engine::Random::Seed(options.seed);
    // The files are declared before the recorder and the replay that use them. Locals are
    // destroyed in reverse order, so the files are still there when those two go.
    std::ofstream recordFile;
    std::ifstream replayFile;
    std::optional<engine::DrawRecorder> recorder;
    std::optional<engine::DrawReplay> replay;
    if (!options.recordDraws.empty()) {
        // Opened before anything is played, so a path that cannot be written ends the run at once
        // and not after a long game. A file already there is emptied.
        recordFile.open(options.recordDraws, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            throw std::runtime_error("cannot write the recording " + options.recordDraws);
        }
        recorder.emplace(recordFile);
    }
    if (!options.replayDraws.empty()) {
        replayFile.open(options.replayDraws, std::ios::binary);
        if (!replayFile) {
            throw std::runtime_error("cannot read the recording " + options.replayDraws);
        }
        replay.emplace(replayFile, options.replayDraws);
    }

    // Declared ahead of the action recorder, which is given this session's controller, so that it
    // outlives the recorder.
    Session session;
    std::ofstream recordActionsFile;
    std::ifstream replayActionsFile;
    std::optional<ActionRecorder> actionRecorder;
    std::optional<ActionReplay> actionReplay;
    if (!options.recordActions.empty()) {
        recordActionsFile.open(options.recordActions, std::ios::binary | std::ios::trunc);
        if (!recordActionsFile) {
            throw std::runtime_error("cannot write the record " + options.recordActions);
        }
        actionRecorder.emplace(recordActionsFile, session.Controller());
    }
    if (!options.replayActions.empty()) {
        replayActionsFile.open(options.replayActions, std::ios::binary);
        if (!replayActionsFile) {
            throw std::runtime_error("cannot read the record " + options.replayActions);
        }
        actionReplay.emplace(replayActionsFile, options.replayActions);
    }
    // A new game is made from the stored settings, so these must be in place before Begin. They
    // overwrite the values stored before; options not given leave theirs alone.
    if (options.difficulty) {
        Preferences::SetInt("Difficulty", *options.difficulty);
    }
    if (options.opponents) {
        Preferences::SetInt("numAIs", *options.opponents);
    }
    if (!options.profiles.empty()) {
        // Dereferenced without a test: the name must be one that Profile::Named knows. Only the
        // first profile counts for a single game.
        Profile::Named(options.profiles.front())->Store();
    }
    if (options.difficulty || options.opponents || !options.profiles.empty()) {
        Preferences::Save();
    }
    session.Begin(options.resume);
    // Valid only after Begin, as the session has no game before it. The session then holds on to
    // this same game, so the reference can still be used for the report after the game has ended.
    const Game& game = session.GameInPlay();
    if (options.resume) {
        ReportResumed(err);
        // Resuming falls back to a new game when there is no save to go on with, and the
        // difficulty then comes from the options or the settings. With --resume --difficulty -1
        // and no saved file, the message blames the command line, not a saved game.
        const bool resumed = GameSession::Active().lastLoad == SaveLoad::LoadOutcome::Loaded;
        RefuseEndless(options, game.difficulty,
                      resumed              ? DifficultyFrom::SavedGame
                      : options.difficulty ? DifficultyFrom::CommandLine
                                           : DifficultyFrom::Settings);
    }
    if (options.noSave) {
        engine::Log::Write("velmor-sim --no-save: the game is not saved");
        Session::SaveNothing();
    }

    // The first date that is not played. Days count from the game's own date, so a resumed game
    // gets that many more. Years run to a 1 January: a game standing in March with --years 1 stops
    // at the coming new year, after less than twelve months.
    std::optional<engine::Date> stop;
    if (options.days) {
        stop = game.date.AddDays(*options.days);
    } else if (options.years) {
        stop = engine::Date(game.date.Year() + *options.years, 1, 1);
    }
    const std::string strategy =
        options.strategies.empty() ? std::string("passive") : options.strategies.front();
    StrategyRun run(Strategy::Named(strategy, options.seed), session);
    int year = game.date.Year();
    int daysPlayed = 0;
    // Each pass plays one day: first the recorded moves due, then the clock's step, then the
    // strategy's moves. With --days 3 the passes start on the first, second and third day, and the
    // date then equals `stop`.
    while (!stop || game.date < *stop) {
        // The moves of the day the game stands on, made before its next day is played.
        if (actionReplay) {
            actionReplay->PlayDue(session.Controller());
            // The record's own end stops the run before another day is stepped, so a replay needs
            // no --days.
            if (actionReplay->Ended()) {
                break;
            }
        }
        const bool ran = session.Step();
        // Looked at before `ran`, so that a replay that went wrong is thrown with its own reason
        // and is not taken for a clock that stopped.
        if (replay && replay->Failure()) {
            throw *replay->Failure();
        }
        if (!ran) {
            break;
        }
        // The second argument turns false when the day just played reached the stop date, so the
        // strategy's run knows that no further day follows.
        run.AfterDay(session, !stop || game.date < *stop);
        ++daysPlayed;
        // Comes after the strategy's moves, so the line shows the figures with them made. In JSON
        // mode it is left out, as `out` must hold a single JSON document.
        if (game.date.Year() != year) {
            year = game.date.Year();
            if (!options.json) {
                out << YearLine(game);
            }
        }
        // Step returns true for the day on which the game ends, so that day has been counted and
        // its year line written before the loop is left.
        if (session.Ended()) {
            break;
        }
    }
    // Sorts out why the loop ended. A finished game, the stop date and the end of a replayed
    // record are expected and need no word; the calendar's end gets a message. What remains is a
    // Step that found nothing to run, which is a failure and not a result to report.
    if (session.CalendarEnded()) {
        err << kProgram << "the calendar ends on " << game.date.ShortText()
            << ": the game stops there\n";
    } else if (!session.Ended() && (!stop || game.date < *stop) &&
               !(actionReplay && actionReplay->Ended())) {
        throw std::runtime_error("the clock stopped on " + game.date.ShortText() +
                                 " with the game still running");
    }

    if (actionRecorder) {
        actionRecorder->End();
    }
    run.Finish(session);
    // The controller saves when the program quits, so this must come before the failures are read
    // below: a last save that fails then still counts against the run.
    engine::Application::Quit();
    if (options.json) {
        out << GameState(game, session.Ended()).dump(2) << '\n';
    } else {
        out << Summary(session, daysPlayed);
        // Written only when a strategy was asked for; the default passive one goes unmentioned.
        if (!options.strategies.empty()) {
            out << "Played by the " << strategy
                << " strategy: " << Count(static_cast<std::size_t>(run.MovesMade()), "move")
                << '\n';
        }
    }
    // A fault in the books does not hold back the report, but it makes the status 1 at the end.
    if (const auto& fault = run.GetBooks().Fault()) {
        err << kProgram << "the books are broken: " << *fault << '\n';
    }
    // Leftover lines earn a message and leave the status alone, since a shorter --days than the
    // recording's is a fair way to replay part of it.
    if (replay && !replay->AtEnd()) {
        err << kProgram << options.replayDraws
            << ": the run stopped before the recording ended: the lines after line "
            << std::to_string(replay->Count()) << " were not used\n";
    }
    if (actionReplay && !actionReplay->AtEnd()) {
        err << kProgram << options.replayActions
            << ": the run stopped before the record ended: the moves after line "
            << std::to_string(actionReplay->Count()) << " were not made\n";
    }
    if (actionRecorder) {
        // Flushed before the test because writes are buffered: a full disk may show only now. The
        // report is already out by this point, so it is not lost when this throws.
        recordActionsFile.flush();
        if (!recordActionsFile) {
            throw std::runtime_error("cannot write the record " + options.recordActions);
        }
    }
    if (recorder) {
        recordFile.flush();
        if (!recordFile) {
            throw std::runtime_error("cannot write the recording " + options.recordDraws);
        }
    }
    // A game played whose progress was not kept is a failed run, whatever else went well.
    const std::vector<std::string> failures = engine::Storage::FailuresSeen();
    for (const std::string& failure : failures) {
        err << kProgram << failure << '\n';
    }
    return failures.empty() && !run.GetBooks().Fault() ? 0 : 1;
}

// --games: the batch, over worker processes.
int PlayBatch(const Options& options, std::ostream& out, std::ostream& err) {
    Batch batch;
    batch.games = *options.games;
    batch.firstSeed = options.seed;
    const unsigned cores = std::thread::hardware_concurrency();
    // A --jobs above 0 wins. hardware_concurrency may return 0 when the number of cores is not
    // known, and one worker is used then.
    batch.jobs = options.jobs > 0 ? options.jobs : static_cast<int>(cores > 0 ? cores : 1);
    // Lists left empty get one fixed value each, here difficulty 2, and further down the "first"
    // profile and the "passive" strategy. The stored difficulty is not consulted, unlike in Play.
    batch.difficulties = options.difficulties.empty() ? std::vector<int>{2} : options.difficulties;
    batch.opponents = options.opponentCounts;
    for (const std::string& name :
         options.profiles.empty() ? std::vector<std::string>{"first"} : options.profiles) {
        batch.profiles.push_back(*Profile::Named(name));
    }
    batch.strategies =
        options.strategies.empty() ? std::vector<std::string>{"passive"} : options.strategies;
    batch.years = options.years;
    batch.csvFile = options.csvFile;
    batch.jsonFile = options.jsonFile;
    // The bar redraws itself with carriage returns and escape codes, which would litter a file or
    // a caller's own stream. It is shown only when `err` really is std::cerr and that is a
    // terminal.
    batch.progress = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
    for (const int difficulty : batch.difficulties) {
        // One -1 in the list refuses the whole batch, before any of its games has run. Only
        // --years counts as a length here.
        if (difficulty == -1 && !options.years) {
            throw UsageError("a game at difficulty -1 never ends: give --years N");
        }
    }
    return batch.Run(out, err);
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // A game session of its own: runs side by side in threads never meet, and the caller's
    // session is as it was once the run is over.
    GameSession world;
    const GameSession::Scope bound(world);
    Options options;
    try {
        // Parsed inside the try, so that a bad command line gets its message and status like any
        // other error.
        options = ParseOptions(argc, argv);
        if (options.help) {
            out << Usage();
            return 0;
        }
        if (options.version) {
            out << Version();
            return 0;
        }
        if (options.load) {
            return ShowSavedGame(options, out);
        }
        if (options.games) {
            return PlayBatch(options, out, err);
        }
        // Done before Play starts the application, so a refused command touches no stored
        // settings. With --resume the check has to wait, as the saved game may have a difficulty
        // of its own.
        if (options.difficulty && !options.resume) {
            RefuseEndless(options, *options.difficulty, DifficultyFrom::CommandLine);
        }
        return Play(options, out, err);
    } catch (const UsageError& e) {
        // Status 2 also covers a refusal thrown late, from inside Play, when a resumed game turns
        // out to be endless.
        err << kProgram << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << kProgram << e.what() << '\n';
        return 1;
    }
}

}  // namespace velmor::sim
