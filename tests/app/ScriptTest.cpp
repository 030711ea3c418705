// Scripts of player actions: reading them, the errors that name their line, and the
// counting of frames that a step waits.
#include "app/Script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace velmor::app {
namespace {

// Scripts are read from text by Parse or from a file by Read; either gives a script, or nothing
// and a message in `error`. A script is then walked as a player of it would: Current gives the
// step, Advance goes to the next, CountFrame marks the end of a frame, and Fail notes what went
// wrong. Each test takes one part of that path, from the reading of every verb to the wording of a
// failure.
TEST(ScriptTest, ReadsEveryKindOfStep) {
    std::string error;
    const auto script = Script::Parse(
        "# a comment line\n"
        "\n"
        "tap Buy 250##buy-1   # a comment after a step\n"
        "hold hire 10\n"
        "drag loan-amount 2999.9\n"
        "escape\n"
        "wait 5\n"
        "seconds 1.5\n"
        "days 3\n"
        "play 400\n"
        "await Amount:\n"
        "until was eliminated!\n"
        "expect Office Level: 1\n"
        "shot menu#1.png\n"
        "size 480 800\n"
        "key Space\n"
        "scale 175\n"
        "layout stocks at Retail\n"
        "watch\n"
        "quit\n",
        &error);
    ASSERT_TRUE(script) << error;
    const struct {
        const char* verb;
        const char* target;
        double number;
        int line;
    } steps[] = {
        {"tap", "Buy 250##buy-1", 0, 3},
        {"hold", "hire", 10, 4},
        {"drag", "loan-amount", 2999.9, 5},
        {"escape", "", 0, 6},
        {"wait", "", 5, 7},
        {"seconds", "", 1.5, 8},
        {"days", "", 3, 9},
        {"play", "", 400, 10},
        {"await", "Amount:", 0, 11},
        {"until", "was eliminated!", 0, 12},
        {"expect", "Office Level: 1", 0, 13},
        {"shot", "menu#1.png", 0, 14},
        {"size", "", 480, 15},
        {"key", "Space", 0, 16},
        {"scale", "", 175, 17},
        {"layout", "stocks at Retail", 0, 18},
        {"watch", "", 0, 19},
        {"quit", "", 0, 20},
    };
    // A copy, because the parsed script is const and Advance changes it.
    Script s = *script;
    for (const auto& want : steps) {
        // Current gives null once the script is done, so the test has to stop here before
        // following the pointer.
        ASSERT_FALSE(s.Done()) << want.verb;
        const Script::Step& step = *s.Current();
        EXPECT_EQ(step.verb, want.verb);
        EXPECT_EQ(step.target, want.target) << want.verb;
        EXPECT_DOUBLE_EQ(step.number, want.number) << want.verb;
        EXPECT_EQ(step.line, want.line) << want.verb;
        // The width of "size 480 800" is in `number`; only the height has a field of its own.
        if (step.verb == "size") {
            EXPECT_EQ(step.height, 800);
        }
        s.Advance();
    }
    EXPECT_TRUE(s.Done());
    EXPECT_EQ(s.Current(), nullptr);
}

TEST(ScriptTest, ALineThatCannotBeReadIsNamed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap new\njump 3\n", "line 2"},
        {"hold hire\n", "line 1"},
        {"drag slider many\n", "line 1"},
        {"wait -1\n", "line 1"},
        {"wait 5x\n", "line 1"},
        {"size 480\n", "line 1"},
        {"size 0 800\n", "line 1"},
        {"escape now\n", "line 1"},
        {"tap\n", "line 1"},
        {"key\n", "line 1"},
        {"scale\n", "line 1"},
        {"scale 0\n", "line 1"},
        {"layout\n", "line 1"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ScriptTest, AFileThatCannotBeReadOrPlayedSaysWhy) {
    const support::TempFolder folder("script");
    const std::string good = (folder / "moves.txt").string();
    const std::string bad = (folder / "typo.txt").string();
    // Both streams are temporaries that close with their statement, so the text is in the files
    // before Read opens them.
    std::ofstream(good) << "tap new\nquit\n";
    std::ofstream(bad) << "tap new\njump 3\n";

    std::string error;
    const auto read = Script::Read(good, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Current()->target, "new");

    // These messages are compared whole. A folder needs its own check, since on Linux it can be
    // opened like a file and fail only when read. A fault inside the script keeps Parse's message,
    // with the file's name put before it.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {(folder / "none.txt").string(),
         "cannot read the script " + (folder / "none.txt").string() + ": there is no such file"},
        {folder.Path().string(),
         "cannot read the script " + folder.Path().string() + ": it is a folder"},
        {bad, bad + ": line 2: cannot read \"jump 3\""},
    };
    for (const auto& c : cases) {
        // Otherwise the message of the case before could pass for this one's.
        error.clear();
        EXPECT_FALSE(Script::Read(c.file, &error)) << c.file;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptTest, AStepCountsTheFramesAfterTheOneItBeganIn) {
    std::string error;
    auto script = Script::Parse("wait 2\ntap x\n", &error);
    ASSERT_TRUE(script);
    script->CountFrame();
    script->CountFrame();
    // Counting does not move the script on: "wait 2" is still the current step after its two
    // frames, until Advance is called.
    EXPECT_EQ(script->FramesOnStep(), 2);
    script->Advance();     // during a frame
    script->CountFrame();  // that frame's end is not the new step's
    // Were the frame under way counted, the new step would stand at 1 before it had seen a whole
    // frame, and a wait would end one frame early.
    EXPECT_EQ(script->FramesOnStep(), 0);
    script->CountFrame();
    EXPECT_EQ(script->FramesOnStep(), 1);
}

TEST(ScriptTest, TheFirstFailureIsKeptWithItsLine) {
    std::string error;
    auto script = Script::Parse("wait 1\ntap nowhere\n", &error);
    ASSERT_TRUE(script);
    script->Advance();
    script->Fail("nothing to act on");
    // Ignored: the first complaint is nearest to the cause, and later ones may only follow from
    // it.
    script->Fail("a later complaint");
    EXPECT_EQ(script->Failure(), "script line 2 (tap nowhere): nothing to act on");
}

}  // namespace
}  // namespace velmor::app
