#include "engine/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/Version.h"

namespace velmor::engine {

void CommandLine::AddSharedOptions(CLI::App& app, std::string& dataDir) {
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "show this text and exit");
    app.set_version_flag("--version", Version(app.get_name()), "show the version and exit");
    // Read by the application when it starts; accepted here so that it is known. A missing
    // folder is taken as an empty one, so that both get the same message.
    app.add_option("--data-dir", dataDir,
                   "keep the save file, preferences and log in DIR\n"
                   "(default: $VELMOR_DATA_DIR, else $XDG_DATA_HOME/velmor,\n"
                   "else ~/.local/share/velmor)")
        ->type_name("DIR")
        ->expected(0, 1);
}

bool CommandLine::Parse(CLI::App& app, int argc, const char* const* argv,
                        const std::string& dataDir, bool& help, bool& version) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        help = true;
        return false;
    } catch (const CLI::CallForVersion&) {
        version = true;
        return false;
    } catch (const CLI::ParseError& e) {
        throw UsageError(e.what());
    }
    if (app.count("--data-dir") > 0 && dataDir.empty()) {
        throw UsageError("--data-dir needs a folder");
    }
    return true;
}

std::string CommandLine::Version(std::string_view program) {
    std::string line(program);
    line += ' ';
    line += kVersion;
    line += '\n';
    return line;
}

}  // namespace velmor::engine
