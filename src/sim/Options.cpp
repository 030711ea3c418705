/*
 * Turns the command line into a checked Options value, or throws a UsageError that names the
 * option at fault. Describe declares the options to CLI11, which puts flags and file names
 * straight into Options and leaves numbers, names and lists as text. ParseOptions then refuses
 * combinations that clash and converts the texts through the Read helpers, sending difficulty and
 * opponents to list fields for a batch and to single fields otherwise. Usage builds the same
 * description without parsing, so the help text and the accepted options stay in step.
 */
#include "sim/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/CommandLine.h"
#include "model/Game.h"
#include "sim/Profile.h"
#include "sim/Strategy.h"

namespace velmor::sim {

namespace {

constexpr const char* kProgram = "velmor-sim";
constexpr int kMostYears = 10'000;
// Counts every year as a leap year, so the limit of 3,660,000 days covers the longest span --years
// allows and still fits an int.
constexpr int kMostDays = kMostYears * 366;

// The options whose values are numbers are read as text and converted here, so that every
// bad number gets the same clear message and "010" means ten, not eight. The file of
// --load is kept here too until it is known to be given, even as an empty name.
struct OptionTexts {
    std::string seed, difficulty, opponents, days, years;
    std::string load;
    std::string strategy, profile, games, jobs;
};

// CLI11 keeps references to the fields bound here and fills them during the parse, so `o` and
// `texts` must outlive the parsing of `app`. An option added here also needs a look at the
// exclusion lists in ParseOptions, which name options by their text.
void Describe(CLI::App& app, Options& o, OptionTexts& texts) {
    engine::CommandLine::AddSharedOptions(app, o.dataDir);
    app.add_option("--seed", texts.seed, "seed of the game's random source (default 1)")
        ->type_name("N");
    app.add_option("--difficulty", texts.difficulty,
                   "difficulty, -1 (endless) to 4 (Extreme), stored as the setting")
        ->type_name("D");
    app.add_option("--opponents", texts.opponents,
                   "number of opponents, 1 to " + std::to_string(Game::kMostOpponents) +
                       ", stored as the setting")
        ->type_name("N");
    // Which of these exclude each other is checked after reading, with a message of ours.
    app.add_option("--days", texts.days, "play N days")->type_name("N");
    app.add_option("--years", texts.years, "play N game years")->type_name("N");
    app.add_flag("--until-end", o.untilEnd, "play until the game ends (the default)");
    app.add_flag("--resume", o.resume, "resume the saved game instead of starting a new one");
    app.add_flag("--no-save", o.noSave, "leave the saved game as it is: save nothing");
    app.add_option("--load", texts.load,
                   "show the game saved in FILE without playing it: its\n"
                   "new-year line, or with --json its whole state")
        ->type_name("FILE");
    app.add_flag("--json", o.json, "print the whole game state at the end as JSON");
    app.add_option("--record-draws", o.recordDraws, "write every draw of the random source to FILE")
        ->type_name("FILE");
    app.add_option("--replay-draws", o.replayDraws,
                   "take the draws from FILE, a recording, instead of drawing")
        ->type_name("FILE");
    app.add_option("--record-actions", o.recordActions,
                   "write every move of the player to FILE, with its day")
        ->type_name("FILE");
    app.add_option("--replay-actions", o.replayActions,
                   "make the moves recorded in FILE, each on its day, and\n"
                   "stop where the record ends (with --replay-draws: a game\n"
                   "recorded in the window)")
        ->type_name("FILE");
    app.add_option("--strategy", texts.strategy,
                   "the user plays by a strategy: passive (the default), index,\n"
                   "momentum, landlord, leveraged, manager or mixed; in a batch a\n"
                   "list (index,landlord) or all")
        ->type_name("NAME");
    app.add_option("--profile", texts.profile,
                   "the games finished before and the prestige bought, stored:\n"
                   "first (none), fifth (four games) or prestigeL (ten games, every\n"
                   "upgrade at level L); in a batch a list")
        ->type_name("NAME");
    app.add_option("--games", texts.games,
                   "a batch: N seeded games from --seed on for every combination of\n"
                   "the difficulties, opponents, profiles and strategies given, each\n"
                   "a list (--difficulty 0,2 or all); nothing is stored or saved")
        ->type_name("N");
    app.add_option("--jobs", texts.jobs, "worker processes of a batch (default: one a core)")
        ->type_name("J");
    app.add_option("--csv", o.csvFile, "write a batch's lines to FILE as CSV")->type_name("FILE");
    app.add_option("--jsonl", o.jsonFile, "write a batch's lines to FILE as JSON lines")
        ->type_name("FILE");
    app.footer(
        "With no length given the game is played to its end. The game is saved in the\n"
        "data directory when velmor-sim stops, unless --no-save is given.\n"
        "\n"
        "Examples:\n"
        "  velmor-sim --seed 7 --difficulty 2 --opponents 25 --years 10\n"
        "  velmor-sim --resume --years 1\n"
        "  velmor-sim --strategy landlord --seed 3\n"
        "  velmor-sim --games 100 --difficulty all --strategy all --csv lab.csv\n"
        "  velmor-sim --load ~/.local/share/velmor/saveGame.velmor --json");
}

// A decimal whole number within [lowest, highest].
template <typename Number>
Number ReadNumber(std::string_view option, const std::string& text, std::int64_t lowest,
                  std::int64_t highest) {
    // Read in 64 bits whatever Number is, so that a value just too large for the target is
    // compared with the limits before it is narrowed: 4294967296 as a seed is refused instead of
    // wrapping to 0.
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, n);
    std::string message(option);
    // std::from_chars skips no spaces and takes no plus sign, and it stops at the first character
    // that does not fit, so "12x", " 5" and "+5" all fail here. On overflow it still moves past
    // all the digits, which lets a number of thirty digits go on to the range message below.
    if (result.ptr != end || text.empty() ||
        (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)) {
        message += ": '";
        message += text;
        message += "' is not a whole number";
        throw UsageError(message);
    }
    // The overflow code has to be tested as well as the limits: std::from_chars leaves `n` at 0 on
    // overflow, and 0 lies within the range of --difficulty or --seed.
    if (result.ec == std::errc::result_out_of_range || n < lowest || n > highest) {
        message += ": ";
        message += text;
        message += " is outside ";
        message += std::to_string(lowest);
        message += " to ";
        message += std::to_string(highest);
        throw UsageError(message);
    }
    return static_cast<Number>(n);
}

// The words of a comma-separated list.
std::vector<std::string> Words(const std::string& text) {
    // Empty words are kept, so the result has at least one entry: "a,,b" gives "a", "" and "b",
    // and an empty text gives one empty word. Refusing them is left to the callers, which check
    // each word.
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For "index,landlord" the first pass takes 5 characters from 0 and the next starts at 6.
        // With no comma left, npos minus `start` is still at least the length that remains, and
        // substr cuts it off at the end of the text.
        words.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return words;
        }
        start = comma + 1;
    }
}

// A list of whole numbers within [lowest, highest]; "all" for the whole range when
// `all` is given.
std::vector<int> ReadNumbers(std::string_view option, const std::string& text, int lowest,
                             int highest, std::optional<std::pair<int, int>> all = {}) {
    // The order and any repeats of the list are kept, so "2,0,2" gives three entries.
    std::vector<int> numbers;
    // The word counts only as the whole text: in "0,all" it is read as a number and refused. The
    // range it stands for is the caller's and may be narrower than the limits for single values.
    if (all && text == "all") {
        for (int n = all->first; n <= all->second; ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }
    for (const std::string& word : Words(text)) {
        numbers.push_back(ReadNumber<int>(option, word, lowest, highest));
    }
    return numbers;
}

// A list of names each of which `known` knows; "all" for every one of `every`.
template <typename Known>
std::vector<std::string> ReadNames(std::string_view option, const std::string& text,
                                   const Known& known, const std::vector<std::string>& every) {
    // With an empty `every` the word has no special meaning and must pass `known` like any other
    // name.
    if (text == "all" && !every.empty()) {
        return every;
    }
    std::vector<std::string> names = Words(text);
    for (const std::string& name : names) {
        if (!known(name)) {
            std::string message(option);
            message += ": no ";
            // Drops the two dashes, so that "--strategy" reads "--strategy: no strategy is called
            // 'x'". The option passed in must therefore begin with them.
            message += option.substr(2);
            message += " is called '";
            message += name;
            message += '\'';
            throw UsageError(message);
        }
    }
    return names;
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
    Options o;
    OptionTexts texts;
    CLI::App app{
        "Plays Velmor headless on a virtual clock, as a player who makes no moves, those\nof a "
        "record or a strategy's, one game or a batch of them.",
        kProgram};
    Describe(app, o, texts);
    // When Parse returns false the options go back as they stand, with none of the checks and
    // conversions below made.
    if (!engine::CommandLine::Parse(app, argc, argv, o.dataDir, o.help, o.version)) {
        return o;
    }
    // The count is how often an option came, so it is cut to 0 or 1: the sums below then tell how
    // many different options of a group were given, and a repeated --until-end does not clash with
    // itself.
    const auto given = [&app](const char* name) { return app.count(name) > 0 ? 1 : 0; };
    if (given("--days") + given("--years") + given("--until-end") > 1) {
        throw UsageError("give only one of --days, --years and --until-end");
    }
    if (given("--replay-actions") + given("--strategy") > 1) {
        throw UsageError(
            "--replay-actions makes the moves of its record: it cannot come with --strategy");
    }
    if (given("--record-draws") + given("--replay-draws") > 1) {
        throw UsageError("--record-draws and --replay-draws cannot be used together");
    }
    if (given("--record-actions") + given("--replay-actions") > 1) {
        throw UsageError("--record-actions and --replay-actions cannot be used together");
    }
    // This runs before any number is converted, so "--load FILE --seed abc" reports the clash and
    // not the bad seed. The options for a batch's workers and output files are refused further
    // down, since --games cannot be present here.
    if (app.count("--load") > 0) {
        // Nothing is played, so nothing that says how to play may come with it.
        for (const char* playing :
             {"--seed", "--difficulty", "--opponents", "--days", "--years", "--until-end",
              "--resume", "--record-draws", "--replay-draws", "--record-actions",
              "--replay-actions", "--strategy", "--profile", "--games"}) {
            if (app.count(playing) > 0) {
                std::string message = "--load cannot be used with ";
                message += playing;
                message += ": it shows a saved game without playing it";
                throw UsageError(message);
            }
        }
        o.load = texts.load;
    }
    const bool batch = app.count("--games") > 0;
    if (batch) {
        o.games = ReadNumber<int>("--games", texts.games, 1, 10'000'000);
        for (const char* single :
             {"--resume", "--load", "--json", "--record-draws", "--replay-draws",
              "--record-actions", "--replay-actions", "--days", "--until-end"}) {
            if (app.count(single) > 0) {
                std::string message = "--games cannot be used with ";
                message += single;
                message += ": a batch plays new games to their end or for --years";
                throw UsageError(message);
            }
        }
    } else {
        for (const char* batchOnly : {"--jobs", "--csv", "--jsonl"}) {
            if (app.count(batchOnly) > 0) {
                std::string message = batchOnly;
                message += " is for a batch: give --games N too";
                throw UsageError(message);
            }
        }
        const std::pair<const char*, const std::string*> lists[] = {
            {"--strategy", &texts.strategy},
            {"--profile", &texts.profile},
            {"--difficulty", &texts.difficulty},
            {"--opponents", &texts.opponents}};
        // An option that was not given has an empty text, which holds no comma and is not "all",
        // so it passes without a test of its own. After this loop a single game has at most one
        // strategy and one profile.
        for (const auto& [option, text] : lists) {
            if (text->find(',') != std::string::npos || *text == "all") {
                std::string message = option;
                message += ": a list is for a batch: give --games N too";
                throw UsageError(message);
            }
        }
    }
    if (app.count("--jobs") > 0) {
        o.jobs = ReadNumber<int>("--jobs", texts.jobs, 1, 1024);
    }
    if (app.count("--strategy") > 0) {
        std::vector<std::string> every(Strategy::kNames.begin(), Strategy::kNames.end());
        // Named is called only to learn whether the name exists; the strategy it makes is dropped
        // at once, so the seed 0 has no effect on play.
        o.strategies = ReadNames(
            "--strategy", texts.strategy,
            [](const std::string& name) { return Strategy::Named(name, 0) != nullptr; }, every);
    }
    if (app.count("--profile") > 0) {
        // The empty last argument means that "all" is not expanded for profiles.
        o.profiles =
            ReadNames("--profile", texts.profile,
                      [](const std::string& name) { return Profile::Named(name).has_value(); }, {});
    }
    if (batch && app.count("--difficulty") > 0) {
        // Here "all" gives 0, 1, 2, 3 and 4. The endless difficulty, -1, is within the limits but
        // joins a batch only when it is listed by its number.
        o.difficulties = ReadNumbers("--difficulty", texts.difficulty, -1, 4, {{0, 4}});
    }
    if (batch && app.count("--opponents") > 0) {
        // No range for "all" is passed, so that word is refused as not being a whole number.
        o.opponentCounts = ReadNumbers("--opponents", texts.opponents, 1, Game::kMostOpponents);
    }
    if (app.count("--seed") > 0) {
        o.seed = ReadNumber<std::uint32_t>("--seed", texts.seed, 0, UINT32_MAX);
    }
    // Left empty when the option is absent, which keeps "not given" apart from a given 0.
    if (!batch && app.count("--difficulty") > 0) {
        o.difficulty = ReadNumber<int>("--difficulty", texts.difficulty, -1, 4);
    }
    if (!batch && app.count("--opponents") > 0) {
        o.opponents = ReadNumber<int>("--opponents", texts.opponents, 1, Game::kMostOpponents);
    }
    if (app.count("--days") > 0) {
        o.days = ReadNumber<int>("--days", texts.days, 1, kMostDays);
    }
    if (app.count("--years") > 0) {
        o.years = ReadNumber<int>("--years", texts.years, 1, kMostYears);
    }
    return o;
}

std::string Usage() {
    // Nothing is parsed into these two; they only give Describe fields to bind to while the help
    // text is made.
    Options o;
    OptionTexts texts;
    CLI::App app{
        "Plays Velmor headless on a virtual clock, as a player who makes no moves, those\nof a "
        "record or a strategy's, one game or a batch of them.",
        kProgram};
    Describe(app, o, texts);
    return app.help();
}

std::string Version() {
    return engine::CommandLine::Version(kProgram);
}

}  // namespace velmor::sim
