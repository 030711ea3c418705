// velmor_interop: velmor's side of the save-file check against Mono (tests/interop/run.sh).
//   velmor_interop write FILE   saves the sample game with velmor's writer
//   velmor_interop dump FILE    reads FILE with velmor's reader and prints its canonical dump
//   velmor_interop library      prints the library name velmor's saves record for the classes
#include <cstdio>
#include <iostream>
#include <string>

#include "control/GameSession.h"
#include "control/SaveFormat.h"
#include "engine/Files.h"
#include "support/GameDump.h"

int main(int argc, char** argv) {
    using namespace velmor;
    GameSession session;
    const GameSession::Scope bound(session);
    if (argc == 2 && std::string(argv[1]) == "library") {
        std::cout << SaveFormat::kLibrary << "\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: velmor_interop write|dump FILE, or velmor_interop library\n";
        return 2;
    }
    const std::string command = argv[1];
    const std::string file = argv[2];
    if (command == "write") {
        return engine::Files::ReplaceAtomically(file,
                                                SaveFormat::Snapshot(*support::SampleSaveGame()))
                   ? 0
                   : 1;
    }
    if (command == "dump") {
        const auto bytes = engine::Files::ReadAll(file);
        if (!bytes) {
            std::cerr << "velmor_interop: cannot read " << file << "\n";
            return 1;
        }
        std::string error;
        const auto game = SaveFormat::Restore(*bytes, error);
        if (!game) {
            std::cerr << "velmor_interop: " << file << " is not a saved game: " << error << "\n";
            return 1;
        }
        std::cout << support::GameDump(*game);
        return 0;
    }
    std::cerr << "velmor_interop: unknown command " << command << "\n";
    return 2;
}
