#pragma once

#include <filesystem>
#include <regex>
#include <string>

#include "engine/Files.h"

namespace velmor::support {

// The game's version as project() in the top CMakeLists.txt says it; empty when it is not
// found there.
inline std::string ProjectVersion() {
    const auto text = engine::Files::ReadAll(std::filesystem::path(VELMOR_TESTS_DIR).parent_path() /
                                             "CMakeLists.txt");
    std::smatch found;
    static const std::regex project(R"(project\(velmor VERSION ([0-9][0-9.]*)[ )])");
    if (!text || !std::regex_search(*text, found, project)) {
        return {};
    }
    return found[1];
}

}  // namespace velmor::support
