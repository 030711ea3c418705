#pragma once

#include <cstddef>
#include <string_view>

#include "nrbf/Graph.h"

namespace velmor::nrbf {

// Reads the bytes of an [MS-NRBF] binary stream into an object graph. It reads what Writer
// writes and what the .NET binary formatter and its independent implementations write for
// such classes: ids in any order and with gaps; objects in any order, a reference to an
// object defined further on being resolved once the whole stream is read; full class
// descriptions with or without member types, class-with-id, system classes; objects written
// inline where a member or element is expected; strings, shared strings (a reference to a
// string's id reads as a copy of its text) and boxed primitives wherever a value of type
// Object or String is allowed; runs of nulls; arrays of one primitive type, of strings, of
// objects, and single-rank binary arrays with a lower bound of 0. Multi-dimensional arrays
// and remote-call records are refused.
//
// Every stream is untrusted. Sizes are checked against the bytes left and against Limits
// before anything is allocated, every record type, member type, primitive type and
// reference is checked, and reading is a loop with an explicit stack, so no input can
// exhaust the call stack. Whatever the bytes, Read returns a graph or throws FormatError;
// its Offset() is where in the bytes the fault was found.
class Reader {
  public:
    struct Limits {
        std::size_t maxBytes = std::size_t{64} << 20;
        // Objects and strings together.
        std::size_t maxObjects = std::size_t{1} << 18;
        // Members and array elements of all objects together: bounds the memory of a
        // stream whose arrays are mostly runs of nulls, which cost the stream a few bytes,
        // and of objects whose class description came once (a member takes some 160 bytes,
        // an element some 56). A game's save holds far fewer.
        std::size_t maxValues = std::size_t{1} << 20;
        // Text the graph holds: class names, libraries, member names, the class names in
        // member types, and strings, counted for every object they are copied into (each
        // instance carries its class's member names and types, each reference to a shared
        // string a copy of its text).
        std::size_t maxTextBytes = std::size_t{128} << 20;
    };

    // The graph of the stream, its root set. Every byte must belong to the stream: bytes
    // after the message end are a fault.
    static Graph Read(std::string_view bytes);
    static Graph Read(std::string_view bytes, const Limits& limits);
};

}  // namespace velmor::nrbf
