/*
 * Turns a script's text into checked steps and keeps the place of a run among them. Read loads a
 * file and hands its text to Parse, which makes at most one step of each line and refuses the
 * whole script at the first line it cannot read. During a run, Advance moves to the next step,
 * CountFrame measures how long the current one has lasted, and Fail records what went wrong.
 */
#include "app/Script.h"

#include <sstream>
#include <system_error>

#include "engine/Files.h"

namespace velmor::app {

namespace {

// The rest of a line after its verb, without the spaces around it.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(' ');
    // The '\r' is trimmed at the end so that files with CRLF line ends work: " Shop\r" gives
    // "Shop".
    const auto last = rest.find_last_not_of(" \r");
    return first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
}

// Splits "LABEL NUMBER" at its last space.
bool LabelAndNumber(const std::string& rest, std::string* label, double* number) {
    // Taking the last space lets a label hold spaces: "Buy house 1.5" gives "Buy house" and 1.5.
    const auto space = rest.find_last_of(' ');
    if (space == std::string::npos) {
        return false;
    }
    *label = rest.substr(0, space);
    try {
        std::size_t used = 0;
        *number = std::stod(rest.substr(space + 1), &used);
        // The number must reach the end of the text: for "Buy 2x" stod reads 2 and sets `used` to
        // 1, but two characters follow the space, so the line is refused.
        return used == rest.size() - space - 1 && !label->empty();
    } catch (const std::exception&) {
        return false;
    }
}

// stod throws on text without a number and on one out of range; both become false here.
bool Number(const std::string& text, double* number) {
    try {
        std::size_t used = 0;
        *number = std::stod(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, std::string* error) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so a step's number matches the line in the file.
        ++number;
        // A comment fills a line that starts with '#', or follows " # " on a step's line,
        // so that labels and file names may hold a '#'.
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] == '#') {
            continue;
        }
        // The mark needs a space on both sides: "tap Slot #2 # open" is cut to "tap Slot #2".
        const auto comment = line.find(" # ");
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        std::istringstream in(line);
        Step step;
        step.line = number;
        if (!(in >> step.verb)) {
            continue;
        }
        const std::string rest = Rest(in);
        bool ok = true;
        if (step.verb == "tap" || step.verb == "expect" || step.verb == "shot" ||
            step.verb == "await" || step.verb == "until" || step.verb == "key" ||
            step.verb == "layout" || step.verb == "record") {
            step.target = rest;
            ok = !rest.empty();
        } else if (step.verb == "hold" || step.verb == "drag") {
            // The sign is not checked for these two, so "drag List -40" is accepted.
            ok = LabelAndNumber(rest, &step.target, &step.number);
        } else if (step.verb == "wait" || step.verb == "seconds" || step.verb == "days" ||
                   step.verb == "play") {
            ok = Number(rest, &step.number) && step.number >= 0;
        } else if (step.verb == "scale") {
            ok = Number(rest, &step.number) && step.number > 0;
        } else if (step.verb == "size") {
            std::istringstream wh(rest);
            int w = 0;
            ok = static_cast<bool>(wh >> w >> step.height) && w > 0 && step.height > 0;
            // The width travels in `number`: "size 800 600" gives number 800 and height 600.
            step.number = w;
        } else if (step.verb == "escape" || step.verb == "quit" || step.verb == "watch") {
            ok = rest.empty();
        } else {
            ok = false;
        }
        if (!ok) {
            if (error != nullptr) {
                *error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            }
            return std::nullopt;
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

std::optional<Script> Script::Read(const std::filesystem::path& file, std::string* error) {
    // The type is looked up first so that a folder is not handed to ReadAll and the message can
    // name the reason.
    std::error_code code;
    const auto type = std::filesystem::status(file, code).type();
    std::optional<std::string> text;
    if (type != std::filesystem::file_type::directory) {
        text = engine::Files::ReadAll(file);
    }
    if (!text) {
        if (error != nullptr) {
            *error = "cannot read the script " + file.string() + ": " +
                     (type == std::filesystem::file_type::not_found   ? "there is no such file"
                      : type == std::filesystem::file_type::directory ? "it is a folder"
                      : code                                          ? code.message()
                                                                      : "it cannot be read");
        }
        return std::nullopt;
    }
    // Parse always gets a local string, so its reason can be put after the file name, and a null
    // `error` needs no care here.
    std::string why;
    auto script = Parse(*text, &why);
    if (!script && error != nullptr) {
        *error = file.string() + ": " + why;
    }
    return script;
}

void Script::Advance() {
    ++next_;
    frames_ = 0;
    begun_ = true;
}

// The first call after Advance only clears `begun_`, so the frame in which a step begins is not
// counted: after three calls `frames_` is 2.
void Script::CountFrame() {
    if (begun_) {
        begun_ = false;
    } else {
        ++frames_;
    }
}

void Script::Fail(const std::string& why) {
    // The first failure stays, as later ones may only follow from it. Done is asked before
    // steps_[next_] is read, because Advance moves `next_` without a bounds check.
    if (failure_.empty() && !Done()) {
        const Step& step = steps_[next_];
        failure_ = "script line " + std::to_string(step.line) + " (" + step.verb + " " +
                   step.target + "): " + why;
    }
}

}  // namespace velmor::app
