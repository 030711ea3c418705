#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "support/TempFolder.h"

namespace velmor::nrbf {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    return engine::Files::ReadAll(path).value_or(std::string());
}

void RunCommand(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Against the core library's own formatter, on Mono: interop/run.sh compiles
// interop/SaveShapes.cs and names the program in VELMOR_NRBF_SAVESHAPES. Mono writes each
// of its shapes, we read and write it, Mono reads our bytes and writes them again, and that
// must read as the graph Mono first wrote.
TEST(InteropTest, TheCoreLibrarysFormatterReadsWhatWeWriteAsTheSameObjects) {
    const char* program = std::getenv("VELMOR_NRBF_SAVESHAPES");
    if (program == nullptr) {
        GTEST_SKIP() << "VELMOR_NRBF_SAVESHAPES is not set: run tests/nrbf/interop/run.sh";
    }
    const std::string mono = std::string("mono '") + program + "' ";
    const support::TempFolder folder("nrbf-interop");
    RunCommand(mono + "write '" + folder.Path().string() + "'");
    int shapes = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        if (entry.path().extension() != ".bin") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++shapes;
        const Graph theirs = Reader::Read(ReadFile(entry.path()));
        const std::string ours = Writer::Write(*theirs.Root());
        const fs::path oursPath = fs::path(entry.path()).replace_extension(".ours");
        const fs::path backPath = fs::path(entry.path()).replace_extension(".back");
        std::ofstream(oursPath, std::ios::binary) << ours;
        RunCommand(mono + "reserialize '" + oursPath.string() + "' '" + backPath.string() + "'");
        const Graph back = Reader::Read(ReadFile(backPath));
        EXPECT_TRUE(Graph::Equivalent(*theirs.Root(), *back.Root()));
        EXPECT_EQ(Writer::Write(*back.Root()), ours);
    }
    EXPECT_GT(shapes, 0);
}

}  // namespace
}  // namespace velmor::nrbf
