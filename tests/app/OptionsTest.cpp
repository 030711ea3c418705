// The game window's command line: what it plays, and what it refuses in one clear line.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DataDirectory.h"
#include "support/ProjectVersion.h"

namespace velmor::app {
namespace {

// Command lines written as lists of words are made into an argv, read by ParseOptions, and checked
// for the options they give or the UsageError they raise. Parse() joins the two steps and lets the
// exception through to the test. The pointers in an argv point into the strings of `args`, which
// must therefore outlive it.
std::vector<const char*> Argv(const std::vector<std::string>& args) {
    // The program's own name comes first, as in main, and is counted in argc.
    std::vector<const char*> argv = {"velmor"};
    for (const std::string& a : args) {
        // `a` must stay a reference: the pointer to a copy's text would dangle after each turn of
        // the loop.
        argv.push_back(a.c_str());
    }
    return argv;
}

Options Parse(const std::vector<std::string>& args) {
    const auto argv = Argv(args);
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Both spellings, "--size 480x800" and "--size=480x800", mean the same, and what is not asked for
// keeps its default: 1280 by 800, no folder, no script. After "=" a value may begin with a dash,
// as "-odd" does. 200x200 is the smallest size taken; 199 on either side is refused further down.
TEST(AppOptions, WhatIsAskedForIsRead) {
    const struct {
        std::vector<std::string> args;
        std::string dataDir;
        std::string script;
        int width;
        int height;
    } cases[] = {
        {{}, "", "", 1280, 800},
        {{"--data-dir", "/saves"}, "/saves", "", 1280, 800},
        {{"--data-dir=/saves"}, "/saves", "", 1280, 800},
        {{"--data-dir=-odd"}, "-odd", "", 1280, 800},
        {{"--data-dir", "/a", "--data-dir=/b"}, "/b", "", 1280, 800},  // the last one counts
        {{"--size", "480x800"}, "", "", 480, 800},
        {{"--size=200x200"}, "", "", 200, 200},
        {{"--size", "480x800", "--size", "1024x768"}, "", "", 1024, 768},
        {{"--script", "moves.txt", "--data-dir", "d"}, "d", "moves.txt", 1280, 800},
        {{"--script=moves.txt", "--size", "480x800"}, "", "moves.txt", 480, 800},
    };
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const Options o = Parse(c.args);
        EXPECT_EQ(o.dataDir, c.dataDir) << shown;
        EXPECT_EQ(o.script, c.script) << shown;
        EXPECT_EQ(o.width, c.width) << shown;
        EXPECT_EQ(o.height, c.height) << shown;
        EXPECT_FALSE(o.help || o.version) << shown;
        // The application finds the data directory on the same command line by itself,
        // and must find the one read here.
        if (!c.dataDir.empty()) {
            const auto argv = Argv(c.args);
            // The lookup answers null to every name, so no variable set on the test machine can
            // supply the folder. Rows without a folder are passed over, as their command line has
            // none to find.
            EXPECT_EQ(engine::DataDirectory::Resolve(static_cast<int>(argv.size()), argv.data(),
                                                     [](const char*) { return nullptr; }),
                      c.dataDir)
                << shown;
        }
    }
}

// A size has to match whole: a sign, a trailing space, a capital X or a second "x" spoils it.
// 99999999999 does not fit a 32-bit int and must be refused, not wrapped round to some other
// width. An option's name is not taken as the value of the option before it, and an empty later
// "--data-dir=" is refused even after a good "/a".
TEST(AppOptions, RefusalsSayWhyOnOneLine) {
    const std::string size = "--size wants WIDTHxHEIGHT, such as 480x800";
    const std::string folder = "--data-dir needs a folder";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--size"}, size},
        {{"--size="}, size},
        {{"--size", "--script", "moves.txt"}, size},
        {{"--size", "480"}, size},
        {{"--size", "480x"}, size},
        {{"--size", "x800"}, size},
        {{"--size", "480x800x"}, size},
        {{"--size", "480x800 "}, size},
        {{"--size", "+480x800"}, size},
        {{"--size", "480X800"}, size},
        {{"--size", "199x800"}, size},
        {{"--size", "480x199"}, size},
        {{"--size", "99999999999x800"}, size},
        {{"--data-dir"}, folder},
        {{"--data-dir", ""}, folder},
        {{"--data-dir="}, folder},
        {{"--data-dir", "/a", "--data-dir="}, folder},
        {{"--data-dir", "--size", "480x800"}, folder},
        {{"--script"}, "--script needs a file"},
        {{"--script", ""}, "--script needs a file"},
        {{"--renderer"}, "--renderer wants auto, software or gpu"},
        {{"--renderer", "opengl"}, "--renderer wants auto, software or gpu"},
        {{"--bogus"}, "--bogus"},
        {{"--size", "480x800", "stray"}, "stray"},
    };
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        try {
            Parse(c.args);
            // Reached only when Parse returned. It marks the test failed but stays in the loop, so
            // the remaining cases are still tried.
            ADD_FAILURE() << shown << " was not refused";
        } catch (const UsageError& e) {
            const std::string message = e.what();
            // Only a part of the message is asked for, as the refusal may say more around it; for
            // a stray word that part is the word itself.
            EXPECT_NE(message.find(c.message), std::string::npos) << shown << ": " << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << shown << ": " << message;
        }
    }
}

// "auto" is a choice of its own and not merely the default: given last, it takes back an earlier
// "gpu".
TEST(AppOptions, TheRendererAskedForIsRead) {
    EXPECT_EQ(Parse({}).drawing, Drawing::Automatic);
    EXPECT_EQ(Parse({"--renderer", "software"}).drawing, Drawing::Software);
    EXPECT_EQ(Parse({"--renderer=gpu"}).drawing, Drawing::Gpu);
    EXPECT_EQ(Parse({"--renderer", "gpu", "--renderer", "auto"}).drawing, Drawing::Automatic);
}

TEST(AppOptions, HelpAndVersionPlayNothing) {
    const Options help = Parse({"--size", "480x800", "--help"});
    EXPECT_TRUE(help.help);
    // The options are listed by hand, so a new one is checked in the usage text only once it is
    // added here.
    for (const char* option :
         {"--help", "--version", "--data-dir", "--size", "--script", "--renderer"}) {
        EXPECT_NE(Usage().find(option), std::string::npos) << option;
    }

    const std::string version = support::ProjectVersion();
    // With an empty version the last check could pass on "velmor " and nothing after it.
    ASSERT_FALSE(version.empty());
    // The first list names its type because the compiler deduces the element type from it; the
    // second can then be bare braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--size", "480x800", "--version"}}) {
        const Options o = Parse(args);
        EXPECT_TRUE(o.version) << ::testing::PrintToString(args);
        EXPECT_FALSE(o.help) << ::testing::PrintToString(args);
    }
    EXPECT_EQ(Version(), "velmor " + version + "\n");
}

}  // namespace
}  // namespace velmor::app
