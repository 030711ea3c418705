#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "sim/Runner.h"
#include "support/TempFolder.h"

namespace velmor::sim::testing {

struct RunResult {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs velmor-sim in this process with the arguments, in a data folder of its own unless
// one is given; the folder stays for the caller to look into.
inline RunResult RunSim(const std::vector<std::string>& args, const support::TempFolder& data) {
    std::vector<std::string> words = {"velmor-sim", "--data-dir", data.Path().string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<const char*> argv;
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    std::ostringstream out, err;
    RunResult result;
    result.status = Run(static_cast<int>(argv.size()), argv.data(), out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// The lines of a run's output, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The same in a fresh data folder, removed afterwards.
inline RunResult RunSim(const std::vector<std::string>& args) {
    const support::TempFolder data("sim");
    return RunSim(args, data);
}

}  // namespace velmor::sim::testing
