/*
 * Keeps settings in a map ordered by key and moves them to and from a JSON document with one
 * object for each value type. Loading parses into a separate map, shows the filled store to the
 * caller's check, and on a problem empties the store and tries to move the file aside. If that
 * move fails, a flag makes Save try it again before writing. The setters let in only what JSON can
 * hold, so Save need not test the values again. The static functions at the end work on the store
 * of the active context.
 */
#include "engine/Preferences.h"

#include "engine/Context.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Storage.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace velmor::engine {

// Parse tests whole numbers against INT_MIN and INT_MAX, which are the 32-bit limits only while
// int has four bytes.
static_assert(sizeof(int) == 4, "preference whole numbers are 32-bit");

namespace {

using Json = nlohmann::json;

// Parse and Save share these section names. After a change to one of them, Parse would turn down
// files saved under the old name as having an unknown section.
constexpr const char* kInts = "int";
constexpr const char* kFloats = "float";
constexpr const char* kStrings = "string";

// Well-formed UTF-8 as JSON needs it: no stray or missing continuation bytes, no overlong
// forms, no surrogate halves, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    // Each pass takes one whole character: the lead byte gives the length and narrows the second
    // byte where needed. For E2 82 AC the lead gives length 3, 82 and AC both lie in 80 to BF, and
    // i moves on by 3.
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        // C0 and C1 are left out, since they could only begin overlong forms of values below 0x80.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead == 0xE0) {
            length = 3;
            // E0 with a second byte below A0 would encode a value under U+0800, which fits in two
            // bytes.
            low = 0xA0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            length = 3;
        } else if (lead == 0xED) {
            length = 3;
            // ED A0 would begin the surrogates at U+D800, so the second byte stops at 9F.
            high = 0x9F;
        } else if (lead == 0xF0) {
            length = 4;
            // F0 with a second byte below 90 would encode a value under U+10000, which fits in
            // three bytes.
            low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
        } else if (lead == 0xF4) {
            length = 4;
            // F4 8F BF BF is U+10FFFF, the last code point.
            high = 0x8F;
        } else {
            return false;
        }
        // A text cut off inside a character ends here, before the loop below could read past its
        // end. The subtraction cannot wrap, because i is below the size.
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (byte < min || byte > max) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Reads the file's text into values; returns what is wrong with it, if anything.
std::optional<std::string> Parse(const std::string& text, Values& values) {
    // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
    const Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        return "is not valid JSON";
    }
    if (!document.is_object()) {
        return "is not a JSON object";
    }
    for (const auto& [section, entries] : document.items()) {
        if (section != kInts && section != kFloats && section != kStrings) {
            return "has an unknown section \"" + section + "\"";
        }
        if (!entries.is_object()) {
            return "has a section \"" + section + "\" that is not an object";
        }
        for (const auto& [key, value] : entries.items()) {
            const std::string where = "\"" + key + "\" in \"" + section + "\"";
            // All sections fill one map, and emplace would silently keep the first value of a
            // repeated key.
            if (values.contains(key)) {
                return "has the key \"" + key + "\" in more than one section";
            }
            if (section == kInts) {
                if (!value.is_number_integer()) {
                    return "has a value that is not a whole number for " + where;
                }
                // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed
                // 64-bit number would be -1 and pass the other test. 2147483647 fits, 2147483648
                // does not.
                const bool fits =
                    value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                        : value.get<std::int64_t>() >= INT_MIN &&
                              value.get<std::int64_t>() <= INT_MAX;
                if (!fits) {
                    return "has a whole number out of 32-bit range for " + where;
                }
                values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
            } else if (section == kFloats) {
                // Whole numbers count too, so 3 in this section loads as 3.0f.
                if (!value.is_number()) {
                    return "has a value that is not a number for " + where;
                }
                const double number = value.get<double>();
                // Tested while still a double, because converting a value beyond float's range to
                // float is undefined.
                if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
                    return "has a number out of single-precision range for " + where;
                }
                values.emplace(key, static_cast<float>(number));
            } else {
                if (!value.is_string()) {
                    return "has a value that is not a text for " + where;
                }
                values.emplace(key, value.get<std::string>());
            }
        }
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, const Check& check)
    : file_(std::move(file)) {
    Load(check);
}

void PreferenceStore::Load(const Check& check) {
    values_.clear();
    if (file_.empty() || !Files::Exists(file_)) {
        return;  // the first run of the game: nothing saved yet
    }
    std::optional<std::string> problem;
    if (const std::optional<std::string> text = Files::ReadAll(file_)) {
        // Parse may fail halfway through, so it fills a local map and values_ receives only a
        // complete result.
        Values loaded;
        problem = Parse(*text, loaded);
        if (!problem) {
            // The values go in before the check runs, because the check reads them through this
            // store's getters.
            values_ = std::move(loaded);
            if (check) {
                problem = check(*this);
            }
            if (!problem) {
                return;
            }
            // Values the check turned down must not stay readable.
            values_.clear();
        }
    } else {
        problem = "cannot be read";
    }
    // From here on problem holds a text: the one path that leaves it empty has returned above.
    if (const auto aside = Files::MoveAside(file_, "damaged")) {
        Log::Write("Preferences: " + file_.string() + " " + *problem + "; kept it as " +
                   aside->string() + " and started with no preferences");
        Storage::Damaged("The preferences file " + file_.string() + " was damaged (it " + *problem +
                         "); it was kept as " + aside->string() +
                         " and the game starts with no preferences.");
    } else {
        damagedFileInPlace_ = true;
        Log::Write("Preferences: " + file_.string() + " " + *problem +
                   "; could not keep it aside, so it will not be saved over");
        Storage::Failed(Storage::Area::Preferences,
                        "The preferences file " + file_.string() + " is damaged (it " + *problem +
                            ") and cannot be moved aside, so your credits and profile are "
                            "not being kept.");
    }
}

bool PreferenceStore::AcceptsKey(std::string_view key, const char* what) const {
    if (IsUtf8(key)) {
        return true;
    }
    // The key is left out of the message, since its bytes are not valid text.
    Log::Write(std::string("Preferences: refused ") + what + " for a key that is not UTF-8");
    return false;
}

int PreferenceStore::GetInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return 0;
    }
    // get_if gives null when the key holds another type, so a stored 2.5f reads as 0 here and is
    // not converted.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : 0;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (AcceptsKey(key, "a whole number")) {
        values_.insert_or_assign(std::string(key), value);
    }
}

float PreferenceStore::GetFloat(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return 0.0f;
    }
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : 0.0f;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!AcceptsKey(key, "a number")) {
        return;
    }
    // The key has been accepted by now, so the message can quote it.
    if (!std::isfinite(value)) {
        Log::Write("Preferences: refused a number that is not finite for \"" + std::string(key) +
                   "\"");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

std::string PreferenceStore::GetString(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return {};
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!AcceptsKey(key, "a text")) {
        return;
    }
    if (!IsUtf8(value)) {
        Log::Write("Preferences: refused a text that is not UTF-8 for \"" + std::string(key) +
                   "\"");
        return;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // The lookup takes a string_view through the map's transparent comparison; a key that is not
    // there changes nothing.
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

bool PreferenceStore::Save() {
    // A memory-only store has nothing to write, and reports nothing to Storage.
    if (file_.empty()) {
        return true;
    }
    if (damagedFileInPlace_) {
        // Another try at keeping the damaged file; it may also be gone by now.
        if (Files::Exists(file_) && !Files::MoveAside(file_, "damaged")) {
            Log::Write("Preferences: not saving over the damaged " + file_.string());
            Storage::Failed(Storage::Area::Preferences,
                            "Your credits and profile could not be saved: the damaged file " +
                                file_.string() + " cannot be moved out of the way.");
            return false;
        }
        // Cleared before the write: the damaged file is out of the way even if the write then
        // fails, so the next Save goes straight to writing.
        damagedFileInPlace_ = false;
    }

    // The library reads a list of pairs that each start with a string as an object. All three
    // sections are written, even when empty.
    Json document = {
        {kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* whole = std::get_if<int>(&value)) {
            document[kInts][key] = *whole;
        } else if (const float* number = std::get_if<float>(&value)) {
            // Widening is exact, and the shortest text that reads back as that double reads
            // back as the very same float.
            document[kFloats][key] = static_cast<double>(*number);
        } else {
            document[kStrings][key] = std::get<std::string>(value);
        }
    }
    // Set refuses texts that are not UTF-8, so the replacing handler only keeps dump from
    // ever throwing.
    std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace);
    text.push_back('\n');
    std::string why;
    // On failure values_ is untouched, which is what makes a later Save worth trying.
    if (!Files::ReplaceAtomically(file_, text, &why)) {
        Log::Write("Preferences: could not save " + file_.string() + "; the values stay in memory");
        Storage::Failed(
            Storage::Area::Preferences,
            "Your credits and profile could not be saved to " + file_.string() + " (" + why + ").");
        return false;
    }
    Storage::Kept(Storage::Area::Preferences);
    return true;
}

PreferenceStore& Preferences::Store() {
    return Context::Active().preferences;
}

void Preferences::Use(std::filesystem::path file, const PreferenceStore::Check& check) {
    // The new store is loaded and checked before the assignment, so a check must read the store it
    // is given: Preferences::GetInt would still answer from the old one. The damaged-file flag is
    // replaced along with the values.
    Store() = PreferenceStore(std::move(file), check);
}

void Preferences::UseMemoryOnly() {
    // The file path goes too, so later Saves succeed without writing to the former file.
    Store() = PreferenceStore();
}

}  // namespace velmor::engine
