#pragma once

// What the browser build's standard library (LLVM's libc++ 13) lacks of C++20 and the game
// uses, given the same names, so that the code is the same on every build. The web build
// puts this header before every file; elsewhere it adds nothing.

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <charconv>
#include <chrono>
#include <compare>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "../FloatChars.h"  // beside this folder: the header comes before any include path

namespace std {

// The bits of one value read as another type of the same size.
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// Floating-point numbers to text and back, as the standard library writes and reads them.
inline to_chars_result to_chars(char* first, char* last, double value) {
    return velmor::engine::FloatChars::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return velmor::engine::FloatChars::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return velmor::engine::FloatChars::Shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return format == chars_format::fixed
               ? velmor::engine::FloatChars::Fixed(first, last, value, precision)
               : velmor::engine::FloatChars::Scientific(first, last, value, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return velmor::engine::FloatChars::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return velmor::engine::FloatChars::Parse(first, last, value);
}

// A block for values that are written before they are read.
template <typename T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t size) {
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}

namespace chrono {

// Durations and points in time ordered by <=>, so that a defaulted <=> of a class holding
// one (a calendar date) is not deleted.
template <typename R1, typename P1, typename R2, typename P2>
constexpr auto operator<=>(const duration<R1, P1>& a, const duration<R2, P2>& b) {
    using Common = common_type_t<duration<R1, P1>, duration<R2, P2>>;
    return Common(a).count() <=> Common(b).count();
}
template <typename C, typename D1, typename D2>
constexpr auto operator<=>(const time_point<C, D1>& a, const time_point<C, D2>& b) {
    return a.time_since_epoch() <=> b.time_since_epoch();
}

}  // namespace chrono

}  // namespace std

#endif
