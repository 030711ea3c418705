// Recordings of the random source: what is recorded replays exactly, and a replay that
// the game does not follow stops with the line where it went wrong.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimRun.h"
#include "engine/DrawRecording.h"
#include "engine/Random.h"

namespace velmor::sim {
namespace {

using engine::DrawRecorder;
using engine::DrawReplay;
using engine::DrawReplayError;
using engine::Random;
using testing::RunSim;

// getline drops the line ends, and the one that closes the file adds no empty entry. Entry i is
// therefore line i + 1 of the recording.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Replaces what the file held. The stream closes on return, so a run started afterwards reads the
// whole text.
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const auto& line : lines) {
        out << line << '\n';
    }
}

// Draws are recorded, then asked for again in the same order from the text. The order must match,
// since the replay hands out its lines one after another.
TEST(DrawRecording, EveryKindOfDrawReplaysToTheSameBits) {
    Random::Seed(11);
    std::ostringstream recording;
    std::vector<float> floats;
    std::vector<int> wholes;
    {
        // The recorder lives in a block of its own and is gone before the replay is set up, so the
        // draws made again below are not added to the recording.
        DrawRecorder recorder(recording);
        for (int i = 0; i < 200; ++i) {
            floats.push_back(Random::Value());
            floats.push_back(Random::Range(-0.015f, 0.03f));
            // From 1e-7 to 3e9 the sizes span some sixteen powers of ten, which tries whether the
            // written text keeps every bit of a float.
            floats.push_back(Random::Range(1e-7f, 3e9f));
            wholes.push_back(Random::Range(150'000, 2'499'999));
        }
        // 200 rounds of four draws each.
        EXPECT_EQ(recorder.Count(), 800u);
    }
    EXPECT_EQ(recording.str().substr(0, 6), "value ");

    std::istringstream in(recording.str());
    DrawReplay replay(in, "draws");
    Random::Seed(12);  // the generator no longer matters
    for (int i = 0; i < 200; ++i) {
        // Bits are compared because == would let 0 and -0 pass as equal. Three floats were kept in
        // each round, so round 2 finds its own at 6, 7 and 8.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Random::Value()),
                  std::bit_cast<std::uint32_t>(floats[3 * i]));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Random::Range(-0.015f, 0.03f)),
                  std::bit_cast<std::uint32_t>(floats[3 * i + 1]));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Random::Range(1e-7f, 3e9f)),
                  std::bit_cast<std::uint32_t>(floats[3 * i + 2]));
        EXPECT_EQ(Random::Range(150'000, 2'499'999), wholes[i]);
    }
    // No line may be left over: every recorded draw was asked for once.
    EXPECT_TRUE(replay.AtEnd());
    EXPECT_FALSE(replay.Failure());
}

// Every recording meets the same two draws, a value and then a float from 0.1 to 0.67. A line
// holds the kind of draw, its bounds if it has any, and the number drawn: "int 0 9 3" is a 3 drawn
// between 0 and 9. Kind, bounds and number are each wrong in some row.
TEST(DrawRecording, AReplayThatTheGameDoesNotFollowNamesTheLine) {
    const struct {
        std::string recording;
        std::string message;
    } cases[] = {
        {"value 0.5\nint 0 9 3\n",
         "draws line 2: the game asks for float 0.1 0.67, the "
         "recording holds 'int 0 9 3'"},
        {"value 0.5\nfloat 0.1 0.6 0.3\n", "draws line 2: the game asks for float 0.1 0.67"},
        {"value 0.5\n", "draws line 2: the recording ends here"},
        {"value 0.5\nfloat 0.1 0.67 0.9\n", "draws line 2: '0.9' is not a draw of that range"},
        {"value 0.5\nfloat 0.1 0.67 x\n", "draws line 2: 'x' is not a draw of that range"},
        {"value 2\n", "draws line 1: '2' is not a draw from 0 to 1"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.recording);
        DrawReplay replay(in, "draws");
        std::string message;
        try {
            Random::Value();
            Random::Range(0.1f, 0.67f);
        } catch (const DrawReplayError& e) {
            message = e.what();
        }
        // If nothing was thrown the message is empty, and the prefix test fails as it should.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        // The failure sticks, even when the game swallowed the first one.
        ASSERT_TRUE(replay.Failure());
        EXPECT_THROW(Random::Range(0, 1), DrawReplayError);
    }
}

TEST(DrawRecording, AReplayedGameIsTheRecordedOne) {
    const support::TempFolder files("draws");
    const auto recording = files / "game.draws";
    const auto recorded = RunSim(
        {"--seed", "3", "--opponents", "12", "--years", "3", "--record-draws", recording.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const auto lines = ReadLines(recording);
    // Makes sure the game drew enough for the middle line, changed and cut below, to lie well
    // inside it.
    ASSERT_GT(lines.size(), 1000u);

    // The draws come from the file: the seed does not matter any more.
    const auto replayed = RunSim(
        {"--seed", "4", "--opponents", "12", "--years", "3", "--replay-draws", recording.string()});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    // The whole output is compared, so a game that parts from the recorded one in any printed
    // figure is noticed.
    EXPECT_EQ(replayed.out, recorded.out);

    // A recorded draw changed in the middle of the game, or a recording cut short, stops
    // the replay with status 1 and the line.
    auto changed = lines;
    // An index from 0, while messages count lines from 1. Of 2,000 lines, at is 1000 and the line
    // changed is number 1001.
    const std::size_t at = lines.size() / 2;
    // The new line is of another kind than the old one, whatever stood there, so the draw asked
    // for cannot match it.
    changed[at] = lines[at].rfind("int ", 0) == 0 ? "value 0.5" : "int 0 1 0";
    const auto mismatchFile = files / "changed.draws";
    WriteLines(mismatchFile, changed);
    auto cut = lines;
    cut.resize(at);
    const auto cutFile = files / "cut.draws";
    WriteLines(cutFile, cut);
    const struct {
        std::filesystem::path file;
        std::string message;
    } failures[] = {
        {mismatchFile, " line " + std::to_string(at + 1) + ": the game asks for "},
        {cutFile, " line " + std::to_string(at + 1) + ": the recording ends here"},
    };
    // These runs name no seed, since the draws up to the bad line come from the file. The number
    // of opponents and the years must be those of the recorded game, or the replay could part from
    // it earlier.
    for (const auto& f : failures) {
        const auto r =
            RunSim({"--opponents", "12", "--years", "3", "--replay-draws", f.file.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(f.file.string() + f.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace velmor::sim
