// velmor_make_save: a saved game with one value set, for tests/reliability/run.sh.
//   velmor_make_save IN OUT               reads the save IN and writes it again to OUT
//   velmor_make_save IN OUT FIELD VALUE   the same, with FIELD set to VALUE first
// FIELD is one of numAIs, difficulty, daysThisMonth, date (YEAR-MONTH-DAY), cash (the
// user's money), shares0 (the user's holding of the first company) and marketCondition; numbers are
// read as strtod and strtoll read them, so "nan" and "inf" make amounts no game can hold.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "control/GameSession.h"
#include "control/SaveFormat.h"
#include "engine/Date.h"
#include "engine/Files.h"

namespace {

using velmor::Game;

bool WholeNumber(const std::string& text, long long& n) {
    char* end = nullptr;
    errno = 0;
    n = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno == 0;
}

bool Amount(const std::string& text, double& x) {
    char* end = nullptr;
    x = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// Sets one field from its text; false when the text is not a value of the field's type.
using Setter = std::function<bool(Game&, const std::string&)>;

const std::map<std::string, Setter>& Fields() {
    static const std::map<std::string, Setter> fields = {
        {"numAIs",
         [](Game& g, const std::string& v) {
             long long n = 0;
             return WholeNumber(v, n) && (g.numAIs = static_cast<int>(n), true);
         }},
        {"difficulty",
         [](Game& g, const std::string& v) {
             long long n = 0;
             return WholeNumber(v, n) && (g.difficulty = static_cast<int>(n), true);
         }},
        {"daysThisMonth",
         [](Game& g, const std::string& v) {
             long long n = 0;
             return WholeNumber(v, n) && (g.daysThisMonth = n, true);
         }},
        {"date",
         [](Game& g, const std::string& v) {
             int year = 0, month = 0, day = 0;
             char rest = 0;
             if (std::sscanf(v.c_str(), "%d-%d-%d%c", &year, &month, &day, &rest) != 3) {
                 return false;
             }
             g.date = velmor::engine::Date(year, month, day);
             return true;
         }},
        {"cash", [](Game& g, const std::string& v) { return Amount(v, g.user.money); }},
        // The user's holding of the first company, taken from its free shares.
        {"shares0",
         [](Game& g, const std::string& v) {
             long long n = 0;
             if (!WholeNumber(v, n)) {
                 return false;
             }
             g.user.stocks[0] = n;
             g.businesses.Automotive.businesses[0].availableStocks -= static_cast<double>(n);
             return true;
         }},
        {"marketCondition",
         [](Game& g, const std::string& v) { return Amount(v, g.marketCondition); }},
    };
    return fields;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmor;
    GameSession session;
    const GameSession::Scope bound(session);
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: velmor_make_save IN OUT [FIELD VALUE]\n";
        return 2;
    }
    const auto bytes = engine::Files::ReadAll(argv[1]);
    if (!bytes) {
        std::cerr << "velmor_make_save: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string error;
    const auto game = SaveFormat::Restore(*bytes, error);
    if (!game) {
        std::cerr << "velmor_make_save: " << argv[1] << " is not a saved game: " << error << "\n";
        return 1;
    }
    if (argc == 5) {
        const auto field = Fields().find(argv[3]);
        if (field == Fields().end()) {
            std::cerr << "velmor_make_save: no field " << argv[3] << "\n";
            return 2;
        }
        if (!field->second(*game, argv[4])) {
            std::cerr << "velmor_make_save: '" << argv[4] << "' is not a value for " << argv[3]
                      << "\n";
            return 2;
        }
    }
    if (!engine::Files::ReplaceAtomically(argv[2], SaveFormat::Snapshot(*game))) {
        std::cerr << "velmor_make_save: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
