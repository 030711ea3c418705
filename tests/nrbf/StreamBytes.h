#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Files.h"

namespace velmor::nrbf::test {

// A stream the core library's own binary formatter wrote (Mono 6.8), from the classes of
// interop/SaveShapes.cs, kept under fixtures/; empty when there is no such file.
inline std::string Fixture(const std::string& name) {
    const std::string path = std::string(VELMOR_TESTS_DIR) + "/nrbf/fixtures/" + name;
    return engine::Files::ReadAll(path).value_or(std::string());
}

// Builds stream bytes by hand, for the forms our writer never produces and for damaged
// streams: Hex("00 01000000"), little-endian numbers and length-prefixed strings.
class StreamBytes {
  public:
    // Pairs of hex digits; spaces are ignored.
    StreamBytes& Hex(std::string_view digits) {
        int high = -1;
        for (char c : digits) {
            if (c == ' ') {
                continue;
            }
            const int nibble = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            if (high < 0) {
                high = nibble;
            } else {
                bytes_.push_back(static_cast<char>(high * 16 + nibble));
                high = -1;
            }
        }
        return *this;
    }
    StreamBytes& U8(std::uint8_t value) {
        bytes_.push_back(static_cast<char>(value));
        return *this;
    }
    StreamBytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    StreamBytes& Text(std::string_view text) {
        std::size_t length = text.size();
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        bytes_.append(text);
        return *this;
    }
    // The header with root id 1, version 1.0.
    StreamBytes& Header() { return Hex("00 01000000 FFFFFFFF 01000000 00000000"); }

    const std::string& Bytes() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

  private:
    std::string bytes_;
};

// Bytes as spaced hex, for messages when two streams differ.
inline std::string HexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
        text += ' ';
    }
    return text;
}

}  // namespace velmor::nrbf::test
