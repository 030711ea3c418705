// libFuzzer target for the save file's reader: any bytes must give a graph or a
// FormatError, never a crash, a hang, a leak or an allocation beyond the reader's limits.
// Not part of the normal build. From the repository root, with clang:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc
//       tests/fuzz/nrbf_reader_fuzz.cpp src/nrbf/*.cpp -o build/nrbf_reader_fuzz
//   mkdir -p build/nrbf-corpus && cp tests/nrbf/fixtures/*.bin build/nrbf-corpus/
//   build/nrbf_reader_fuzz -max_len=8192 -rss_limit_mb=2048 -max_total_time=300
//       build/nrbf-corpus
//
// (each command on one line).
//
// A graph that reads is written again and read back: what the reader accepts, the writer
// must be able to write, and the result must read as the same graph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nrbf/FormatError.h"
#include "nrbf/Graph.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor::nrbf;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Graph graph;
    try {
        graph = Reader::Read(bytes);
    } catch (const FormatError&) {
        return 0;
    }
    const std::string written = Writer::Write(*graph.Root());
    const Graph again = Reader::Read(written);
    if (!Graph::Equivalent(*graph.Root(), *again.Root())) {
        std::abort();
    }
    return 0;
}
