/*
 * Exercises PreferenceStore, which holds typed values in memory and writes them to one JSON file
 * on Save, and Preferences, the store shared by the whole process. Tests of saving usually write
 * through one store and then build another on the same path, so what they read has been through
 * the file. A file that cannot be used is moved aside under a new name, and the store starts
 * empty. Storage gathers failed saves and damaged files across stores, so the tests that read it
 * reset it first and last.
 */
#include "engine/Preferences.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Storage.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>

namespace velmor::engine {
namespace {

namespace fs = std::filesystem;

// Every test works in a fresh folder of its own, removed afterwards.
class PreferencesTest : public testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the process-wide store has let go of the
    // test's file by the time its folder is removed.
    void TearDown() override { Preferences::UseMemoryOnly(); }

    // Lists the whole folder, so comparing with an exact set also shows that no stray file was
    // left.
    std::set<std::string> Names() const { return temp_.Names(); }

    // Binary mode keeps the bytes as given, with no newline translation, and the stream closes
    // when the statement ends, so a store built next sees the complete file.
    void Put(std::string_view bytes) const {
        std::ofstream(file_, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    }

    // The order of these members matters: folder_ refers into temp_, and file_ is built from
    // folder_.
    velmor::support::TempFolder temp_{"preferences"};
    const fs::path& folder_ = temp_.Path();
    const fs::path file_ = folder_ / "preferences.json";
};

TEST_F(PreferencesTest, KeysNeverWrittenOrOfAnotherTypeReadTheDefaults) {
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("money"), 0);
    EXPECT_EQ(store.GetFloat("money"), 0.0f);
    EXPECT_EQ(store.GetString("money"), "");
    EXPECT_FALSE(store.HasKey("money"));

    store.SetInt("money", 5);
    EXPECT_TRUE(store.HasKey("money"));
    EXPECT_EQ(store.GetInt("money"), 5);
    // Types are not converted into one another: the int 5 reads as 0.0f, the float default, not as
    // 5.0f.
    EXPECT_EQ(store.GetFloat("money"), 0.0f);
    EXPECT_EQ(store.GetString("money"), "");

    // One key holds one value: a write of another type replaces it.
    store.SetFloat("money", 2.5f);
    EXPECT_EQ(store.GetInt("money"), 0);
    EXPECT_EQ(store.GetFloat("money"), 2.5f);
    store.SetString("money", "lots");
    EXPECT_EQ(store.GetFloat("money"), 0.0f);
    EXPECT_EQ(store.GetString("money"), "lots");
    store.SetInt("money", -3);
    EXPECT_EQ(store.GetString("money"), "");
    EXPECT_EQ(store.GetInt("money"), -3);

    store.SetInt("other", 1);
    store.DeleteKey("money");
    EXPECT_FALSE(store.HasKey("money"));
    EXPECT_EQ(store.GetInt("money"), 0);
    EXPECT_TRUE(store.HasKey("other"));
    // Deleting a key that does not exist is allowed and changes nothing.
    store.DeleteKey("never there");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("other"));
}

TEST_F(PreferencesTest, SavedValuesReadBackExactlyInANewStore) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 2018};
    // These cover the edges of the type: the largest values, the smallest normal and subnormal
    // ones, and a zero whose sign must survive. 16777217 is 2^24 + 1, which a float cannot hold,
    // so the literal is already 16777216 before it is stored.
    const float floats[] = {0.1f,     0.3333f, -0.0f,        1.0f,   FLT_MAX,
                            -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-30f, 16777217.0f};
    // The last string needs its length of 10 spelled out, since building it from the literal alone
    // would stop at the zero byte after "nul".
    const std::string strings[] = {"",
                                   "plain",
                                   "\"quoted\" and \\backslashed\\",
                                   "line\nbreak\ttab\x01",
                                   "Zoë's café ☕ 株式会社 😀",
                                   std::string("nul\0inside", 10)};
    {
        PreferenceStore store(file_);
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            // The type is part of the key because one key holds one value: with bare numbers as
            // keys, the floats would replace the ints.
            store.SetInt("int " + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store.SetFloat("float " + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(strings); ++i) {
            store.SetString("string " + std::to_string(i), strings[i]);
        }
        store.SetInt("ünïcode \"key\"", 7);
        ASSERT_TRUE(store.Save());
    }
    // The first store is gone by now, so each value read here can only come from the file.
    const PreferenceStore loaded(file_);
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(loaded.GetInt("int " + std::to_string(i)), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Comparing bits tells -0.0f from 0.0f, which == does not.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat("float " + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(loaded.GetString("string " + std::to_string(i)), strings[i]);
    }
    EXPECT_EQ(loaded.GetInt("ünïcode \"key\""), 7);
    EXPECT_EQ(Names(), std::set<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, TheFileHasOneSectionPerType) {
    PreferenceStore store(file_);
    store.SetInt("day", 12);
    store.SetFloat("speed", 0.5f);
    store.SetString("name", "Velmor Ltd");
    ASSERT_TRUE(store.Save());
    // Parsed documents are compared rather than text, so key order and spacing in the file are
    // free to change.
    const auto document = nlohmann::json::parse(*Files::ReadAll(file_));
    EXPECT_EQ(document, nlohmann::json::parse(R"({"int": {"day": 12}, "float": {"speed": 0.5},
                                                  "string": {"name": "Velmor Ltd"}})"));
}

TEST_F(PreferencesTest, WritesReachTheFileOnlyOnSave) {
    PreferenceStore store(file_);
    store.SetInt("day", 3);
    EXPECT_FALSE(Files::Exists(file_));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file_).GetInt("day"), 3);

    store.SetInt("day", 4);
    store.DeleteKey("gone");
    // A new store shows what is on disk, still 3, while the first one already holds 4 in memory.
    EXPECT_EQ(PreferenceStore(file_).GetInt("day"), 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file_).GetInt("day"), 4);

    // A save with nothing changed still leaves a whole file behind.
    fs::remove(file_);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file_).GetInt("day"), 4);
}

// A missing file is the normal first start, unlike a damaged one: nothing is logged, nothing is
// set aside and no file is created by loading.
TEST_F(PreferencesTest, AMissingFileIsAnEmptyStoreWithoutComplaint) {
    LogCapture log;
    const PreferenceStore store(file_);
    EXPECT_FALSE(store.HasKey("day"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Names().empty());
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The entries go from broken JSON through wrong shapes and unknown sections to wrong value
    // types. The integers lie just outside int at both ends, and 18446744073709551616 is 2^64, too
    // big even for an unsigned 64-bit number. 1e39 is a fine double but above the float maximum of
    // about 3.4e38. A key present in two sections breaks the rule of one value per key, and the
    // last entry is not valid UTF-8.
    const std::string damaged[] = {
        "",
        "{\"int\": {\"day\": 3}",
        "not json at all",
        "[1, 2]",
        "{\"int\": [3]}",
        "{\"money\": {\"day\": 3}}",
        "{\"int\": {\"day\": 1.5}}",
        "{\"int\": {\"day\": \"3\"}}",
        "{\"int\": {\"day\": 2147483648}}",
        "{\"int\": {\"day\": -2147483649}}",
        "{\"int\": {\"day\": 18446744073709551616}}",
        "{\"float\": {\"day\": \"fast\"}}",
        "{\"float\": {\"day\": null}}",
        "{\"float\": {\"day\": 1e39}}",
        "{\"string\": {\"day\": 3}}",
        "{\"int\": {\"day\": 3}, \"string\": {\"day\": \"3\"}}",
        "{\"string\": {\"day\": \"\xff\xfe\"}}",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        Put(bytes);
        // The capture has to exist before the store, because the damage is reported while the
        // store is being constructed.
        LogCapture log;
        PreferenceStore store(file_);
        // Nothing is salvaged: even where one section is well formed, as in the entry with "day"
        // under both int and string, the key is gone.
        EXPECT_FALSE(store.HasKey("day"));

        const std::set<std::string> names = Names();
        // Exactly one name means the file was moved and not copied. Its suffix is not known in
        // advance, so the path is taken from the listing.
        ASSERT_EQ(names.size(), 1u);
        const fs::path aside = folder_ / *names.begin();
        EXPECT_TRUE(aside.filename().string().starts_with("preferences.json.damaged-"));
        EXPECT_EQ(Files::ReadAll(aside), bytes);
        EXPECT_TRUE(log.Contains(aside.string()));

        // The next save writes a fresh file and leaves the kept one alone.
        store.SetInt("day", 9);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file_).GetInt("day"), 9);
        EXPECT_EQ(Files::ReadAll(aside), bytes);
        // Both files go, so the next round again starts with an empty folder and its count of one
        // holds.
        fs::remove(aside);
        fs::remove(file_);
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsKeptAsideToo) {
    // A folder standing at the file's path cannot be read as a file, and the entry inside it means
    // that it is not even empty.
    fs::create_directories(file_ / "inside");
    LogCapture log;
    PreferenceStore store(file_);
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_FALSE(Files::Exists(file_));
    store.SetString("name", "Velmor Ltd");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file_).GetString("name"), "Velmor Ltd");
    // The two names are the folder that was set aside and the newly saved file.
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndKeepsTheValues) {
    Storage::Reset();
    // A plain file where the path needs a folder makes the save fail, with the "Not a directory"
    // error looked for below.
    std::ofstream(folder_ / "plain") << "a file, not a folder";
    PreferenceStore store(folder_ / "plain" / "preferences.json");
    store.SetInt("day", 5);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("could not save"));
    EXPECT_EQ(store.GetInt("day"), 5);
    // The player is told what is not kept, and why, until a save works again.
    ASSERT_EQ(Storage::NotKept().size(), 1u);
    EXPECT_NE(Storage::NotKept()[0].find("could not be saved to " + (folder_ / "plain").string()),
              std::string::npos);
    EXPECT_NE(Storage::NotKept()[0].find("Not a directory"), std::string::npos);
    // A successful save clears the list even though it comes from another store with another file.
    // FailuresSeen still holds the earlier failure.
    PreferenceStore(file_).Save();
    EXPECT_TRUE(Storage::NotKept().empty());
    EXPECT_EQ(Storage::FailuresSeen().size(), 1u);
    Storage::Reset();
}

TEST_F(PreferencesTest, AFileTheGamesCheckRefusesIsDamagedAndTold) {
    Storage::Reset();
    // The text is valid JSON with proper sections and types, so only the check passed to the store
    // can refuse it.
    const std::string text = R"({"float": {"Credits": -5.0}, "int": {}, "string": {}})";
    std::ofstream(file_) << text;
    // The check looks at the loaded store: a returned text is the reason for refusing the file,
    // which ends up in the message to the player, and nullopt accepts it.
    const PreferenceStore::Check check =
        [](const PreferenceStore& s) -> std::optional<std::string> {
        if (s.GetFloat("Credits") < 0) {
            return "holds negative credits";
        }
        return std::nullopt;
    };
    PreferenceStore store(file_, check);
    // The default of 0 shows that the refused value of -5 was dropped and not left in memory.
    EXPECT_EQ(store.GetFloat("Credits"), 0.0f);
    EXPECT_FALSE(Files::Exists(file_));
    const auto damaged = Storage::TakeDamaged();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_NE(damaged[0].find("was damaged (it holds negative credits)"), std::string::npos);
    // The kept file's path is cut out of the message: it starts after the 8 characters of "kept as
    // " and runs up to " and the game".
    const std::string kept = damaged[0].substr(damaged[0].find("kept as ") + 8);
    EXPECT_EQ(Files::ReadAll(kept.substr(0, kept.find(" and the game"))), text);
    Storage::Reset();
}

// A refused write leaves the earlier value in place and logs a line, so one bad value cannot spoil
// the save of the others.
TEST_F(PreferencesTest, ValuesJsonCannotHoldAreRefusedAndSaveStillWorks) {
    PreferenceStore store(file_);
    store.SetString("name", "kept");
    store.SetFloat("speed", 2.0f);
    LogCapture log;
    store.SetString("name", "bad \xc3\x28 bytes");  // broken two-byte sequence
    store.SetString("name", "\xed\xa0\x80");        // a surrogate half
    store.SetString("name", "\xc0\xaf");            // overlong '/'
    store.SetString("name", "\xf4\x90\x80\x80");    // above U+10FFFF
    // Keys are checked like values, since they too are written to the file as JSON strings.
    store.SetInt("bad \xff key", 1);
    // JSON has no notation for NaN or infinity.
    store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("speed", std::numeric_limits<float>::infinity());
    // One line for each refused write: four strings, one key and two floats.
    EXPECT_EQ(log.Lines().size(), 7u);
    EXPECT_EQ(store.GetString("name"), "kept");
    EXPECT_EQ(store.GetFloat("speed"), 2.0f);
    EXPECT_FALSE(store.HasKey("bad \xff key"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file_).GetString("name"), "kept");
}

TEST_F(PreferencesTest, TheProcessWideStoreIsMemoryOnlyUntilUsed) {
    // Set explicitly so that the test does not depend on what ran before it.
    Preferences::UseMemoryOnly();
    Preferences::SetInt("day", 2);
    EXPECT_EQ(Preferences::GetInt("day"), 2);
    // With no file to write, Save still reports success, so callers need no special case for a
    // memory-only store.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(Preferences::Store().File().empty());

    Preferences::Use(file_);
    // Switching to a file does not carry over the values held in memory.
    EXPECT_FALSE(Preferences::HasKey("day"));
    Preferences::SetInt("day", 7);
    Preferences::SetFloat("speed", 0.1f);
    Preferences::SetString("name", "Velmor Ltd");
    EXPECT_FALSE(Files::Exists(file_));
    ASSERT_TRUE(Preferences::Save());

    Preferences::UseMemoryOnly();
    // Going back to memory only starts empty too. The saved values return when the file is used
    // again.
    EXPECT_FALSE(Preferences::HasKey("day"));
    Preferences::Use(file_);
    EXPECT_EQ(Preferences::GetInt("day"), 7);
    EXPECT_EQ(Preferences::GetFloat("speed"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "Velmor Ltd");
    Preferences::DeleteKey("day");
    EXPECT_FALSE(Preferences::HasKey("day"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("name"));
}

}  // namespace
}  // namespace velmor::engine
