/*
 * Writes a game's random draws to a text stream and plays them back from one. Both classes install
 * themselves as the random source when made and put the former source back when destroyed. The
 * recorder takes each number from the generator and writes its line before returning it; the
 * replay builds the text of the request, compares it with the next line and returns the number at
 * its end.
 */
#include "engine/DrawRecording.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

namespace velmor::engine {

namespace {

// The shortest text that reads back to the same number.
template <typename Number>
void Append(std::string& text, Number n) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    text.append(buffer, result.ptr);
}

// Recorder and replay both build the request here, so their texts agree exactly: bounds 0.1 and
// 0.67 give "float 0.1 0.67".
template <typename Number>
std::string Asked(const char* kind, Number a, Number b) {
    std::string text = kind;
    text += ' ';
    Append(text, a);
    text += ' ';
    Append(text, b);
    return text;
}

// Reads the whole token as a number; false for anything else.
template <typename Number>
bool Read(const std::string& token, Number& n) {
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, n);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// The former source is kept for the destructor to put back, so nested recorders and replays must
// end in the reverse order of their making.
DrawRecorder::DrawRecorder(std::ostream& out) : out_(out), previous_(Random::Install(this)) {}

DrawRecorder::~DrawRecorder() {
    Random::Install(previous_);
}

void DrawRecorder::Write(const std::string& line) {
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    ++count_;
}

template <typename Number>
Number DrawRecorder::Record(const char* kind, Number a, Number b, Number drawn) {
    std::string line = Asked(kind, a, b);
    line += ' ';
    Append(line, drawn);
    line += '\n';
    Write(line);
    return drawn;
}

float DrawRecorder::Value() {
    const float v = Random::GeneratorValue();
    std::string line = "value ";
    Append(line, v);
    line += '\n';
    Write(line);
    return v;
}

float DrawRecorder::Range(float a, float b) {
    return Record("float", a, b, Random::GeneratorRange(a, b));
}

int DrawRecorder::Range(int a, int b) {
    return Record("int", a, b, Random::GeneratorRange(a, b));
}

DrawReplay::DrawReplay(std::istream& in, std::string name)
    : in_(in), name_(std::move(name)), previous_(Random::Install(this)) {}

DrawReplay::~DrawReplay() {
    Random::Install(previous_);
}

void DrawReplay::Fail(const std::string& message) {
    std::string text = name_;
    text += " line ";
    Append(text, line_);
    text += ": ";
    text += message;
    // Kept before throwing, so that Next can throw the same failure again without reading further.
    failure_.emplace(line_, text);
    throw *failure_;
}

std::string DrawReplay::Next(const std::string& asked) {
    if (failure_) {
        throw *failure_;
    }
    std::string line;
    ++line_;
    if (!std::getline(in_, line)) {
        Fail("the recording ends here, but the game asks for another draw (" + asked + ")");
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // The value follows the last space. For "float 0.1 0.67 0.3" that space is at 14, the length
    // of "float 0.1 0.67", and "0.3" is returned. Bounds are compared as text, so a line edited to
    // "0.10" no longer matches.
    const std::size_t space = line.rfind(' ');
    if (space == std::string::npos || line.compare(0, space, asked) != 0 || space != asked.size()) {
        std::string message = "the game asks for ";
        message += asked;
        message += ", the recording holds '";
        message += line;
        message += "'";
        Fail(message);
    }
    return line.substr(space + 1);
}

float DrawReplay::Value() {
    const std::string token = Next("value");
    float v = 0;
    // The range test is negated as a whole so that a NaN, which from_chars can read, fails too.
    if (!Read(token, v) || !(v >= 0.0f && v <= 1.0f)) {
        Fail("'" + token + "' is not a draw from 0 to 1");
    }
    return v;
}

float DrawReplay::Range(float a, float b) {
    const std::string token = Next(Asked("float", a, b));
    float v = 0;
    // The bounds may come in either order, and a value equal to either one is accepted.
    if (!Read(token, v) || !(v >= std::min(a, b) && v <= std::max(a, b))) {
        Fail("'" + token + "' is not a draw of that range");
    }
    return v;
}

int DrawReplay::Range(int a, int b) {
    const std::string token = Next(Asked("int", a, b));
    int v = 0;
    if (!Read(token, v) || v < std::min(a, b) || v > std::max(a, b)) {
        Fail("'" + token + "' is not a draw of that range");
    }
    return v;
}

bool DrawReplay::AtEnd() {
    // peek() leaves the next character unread, so asking does not disturb the replay.
    return in_.peek() == std::char_traits<char>::eof();
}

}  // namespace velmor::engine
