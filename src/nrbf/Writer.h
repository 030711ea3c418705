#pragma once

#include <string>

#include "nrbf/Object.h"

namespace velmor::nrbf {
class Graph;
}

namespace velmor::nrbf {

// Writes an object graph as the bytes of an [MS-NRBF] binary stream, the way the .NET
// binary formatter lays one out, so that another implementation of the format reads it as
// the same objects:
//   - the header (root id 1), then the root, then every object it reaches, each object
//     written once under one id, in the order first met (breadth-first);
//   - ids from one counter shared by objects, strings and libraries, a library getting its
//     id and record right before the first record that needs it;
//   - the first object of a class with its full description (class with members and types,
//     or system class with members and types for a class of the core library), later
//     objects of the same class name, library and layout as class-with-id;
//   - primitive members inline, strings inline on first sight, boxed primitives in Object
//     members as typed primitives, other objects as member references, null as object-null,
//     runs of nulls in arrays as one null-multiple record;
//   - arrays as an array of one primitive type, of strings, of objects, or otherwise a
//     single-rank binary array naming its element type (Player[], List`1[...][]).
// The graph itself is not changed.
class Writer {
  public:
    // The whole stream, from the header to the message end. Throws std::invalid_argument
    // when a value does not fit its declared type (see MemberType), a class-typed member
    // names no library, or a count outgrows the format's 32-bit fields.
    static std::string Write(const Object& root);
    // The same, from the graph's root, with room for the bytes and ids made at once from
    // what the graph holds. The graph must have a root.
    static std::string Write(const Graph& graph);
};

}  // namespace velmor::nrbf
