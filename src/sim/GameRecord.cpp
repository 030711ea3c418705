/*
 * Turns a game's record into a CSV line or a JSON object, reads the JSON back, and builds the
 * command that replays a setup. Json and FromJson are a pair that must use the same keys, since a
 * batch's workers send their results to the parent in this form. Csv adds its fields in the order
 * CsvHeader names them, so a new column has to go into both at the same place.
 */
#include "sim/GameRecord.h"

#include <charconv>
#include <cmath>

namespace velmor::sim {

namespace {

// The shortest text that reads back to the same number, whatever the locale.
std::string Number(double x) {
    // Plain digits for every amount a game holds in its usual course, exponents for the
    // fortunes of endless games.
    char buffer[400];
    // Below 1e15 the amount is written without an exponent, so 1234.5 stays "1234.5", while 1e21
    // becomes "1e+21". NaN fails the comparison and takes the second form. Tiny amounts need the
    // large buffer: 5e-324 in plain digits takes 326 characters.
    const auto result = std::fabs(x) < 1e15 ? std::to_chars(buffer, buffer + sizeof buffer, x,
                                                            std::chars_format::fixed)
                                            : std::to_chars(buffer, buffer + sizeof buffer, x);
    // to_chars writes no closing zero, so the end of the text comes from its result.
    return std::string(buffer, result.ptr);
}

// A field that may hold commas or quotes, quoted as CSV quotes them.
std::string Quoted(const std::string& text) {
    std::string field = "\"";
    for (const char c : text) {
        field += c;
        // A quote inside the text is doubled, so a"b becomes "a""b".
        if (c == '"') {
            field += '"';
        }
    }
    field += '"';
    return field;
}

// A figure that was no number is written as null.
double Figure(const nlohmann::json& j) {
    // The JSON library writes NaN and both infinities as null, so an infinite figure also comes
    // back as NaN.
    return j.is_null() ? std::nan("") : j.get<double>();
}

}  // namespace

std::string GameRecord::CsvHeader() {
    return "seed,difficulty,opponents,profile,strategy,end_date,end_year,ended,won,rank,"
           "participants,credits,net_worth,cash,debt,eliminated,moves,books";
}

std::string GameRecord::Csv() const {
    std::string line;
    const auto add = [&line](const std::string& field) {
        // An empty line marks the first field, which gets no comma. That works because the seed,
        // added first, is never empty text.
        if (!line.empty()) {
            line += ',';
        }
        line += field;
    };
    add(std::to_string(setup.seed));
    add(std::to_string(setup.difficulty));
    add(std::to_string(setup.opponents));
    add(setup.profile.name);
    add(setup.strategy);
    add(endDate);
    add(std::to_string(endYear));
    add(ended ? "1" : "0");
    add(won ? "1" : "0");
    add(std::to_string(rank));
    add(std::to_string(participants));
    add(Number(credits));
    add(Number(netWorth));
    add(Number(cash));
    add(std::to_string(debt));
    add(std::to_string(eliminated));
    add(std::to_string(moves));
    // The fault is a free sentence and may hold commas, as the one Books gives for a wrong share
    // count does, so it is quoted.
    add(fault ? Quoted(*fault) : "sound");
    return line;
}

nlohmann::json GameRecord::Json() const {
    nlohmann::json j = {
        {"seed", setup.seed},
        {"difficulty", setup.difficulty},
        {"opponents", setup.opponents},
        {"profile", setup.profile.name},
        {"strategy", setup.strategy},
        {"end_date", endDate},
        {"end_year", endYear},
        {"ended", ended},
        {"won", won},
        {"rank", rank},
        {"participants", participants},
        {"credits", credits},
        {"net_worth", netWorth},
        {"cash", cash},
        {"debt", debt},
        {"eliminated", eliminated},
        {"moves", moves},
    };
    // The word "sound" stands for no fault, and FromJson relies on that very word to leave the
    // fault unset.
    j["books"] = fault ? nlohmann::json(*fault) : nlohmann::json("sound");
    // The key is left out when no length was asked, and FromJson reads its absence as unset.
    if (setup.years) {
        j["years"] = *setup.years;
    }
    return j;
}

GameRecord GameRecord::FromJson(const nlohmann::json& j) {
    GameRecord r;
    r.setup.seed = j.at("seed").get<std::uint32_t>();
    r.setup.difficulty = j.at("difficulty").get<int>();
    r.setup.opponents = j.at("opponents").get<int>();
    // Only the profile's name travels in the JSON; the profile itself is looked up again here. An
    // unknown name throws the library's own exception type, so a caller has one family of
    // exceptions to catch for any bad record.
    const auto profile = Profile::Named(j.at("profile").get<std::string>());
    if (!profile) {
        throw nlohmann::json::other_error::create(501, "no such profile", &j);
    }
    r.setup.profile = *profile;
    r.setup.strategy = j.at("strategy").get<std::string>();
    if (j.contains("years")) {
        r.setup.years = j.at("years").get<int>();
    }
    r.endDate = j.at("end_date").get<std::string>();
    r.endYear = j.at("end_year").get<int>();
    r.ended = j.at("ended").get<bool>();
    r.won = j.at("won").get<bool>();
    r.rank = j.at("rank").get<int>();
    r.participants = j.at("participants").get<int>();
    r.credits = Figure(j.at("credits"));
    r.netWorth = Figure(j.at("net_worth"));
    r.cash = Figure(j.at("cash"));
    r.debt = j.at("debt").get<std::int64_t>();
    r.eliminated = j.at("eliminated").get<int>();
    r.moves = j.at("moves").get<std::int64_t>();
    if (const auto& books = j.at("books"); books != "sound") {
        r.fault = books.get<std::string>();
    }
    return r;
}

std::string GameSetup::ReplayCommand() const {
    // The $(mktemp -d) stays as text in the command, so the shell that runs it makes a fresh data
    // directory each time.
    std::string command = "velmor-sim --data-dir \"$(mktemp -d)\" --no-save --strategy ";
    command += strategy;
    command += " --seed ";
    command += std::to_string(seed);
    command += " --difficulty ";
    command += std::to_string(difficulty);
    command += " --opponents ";
    command += std::to_string(opponents);
    command += " --profile ";
    command += profile.name;
    // Without a length in the setup the option is left out, so the replay is not given one either.
    if (years) {
        command += " --years ";
        command += std::to_string(*years);
    }
    return command;
}

}  // namespace velmor::sim
