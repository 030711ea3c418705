/*
 * Builds small object graphs in memory, has Writer::Write turn them into NRBF streams and checks
 * the result against bytes spelled out by hand with StreamBytes. Most tests go through
 * ExpectBytes; one compares the streams of two graphs instead, and one expects
 * std::invalid_argument. The expected ids come from a single counter: the root takes 1, and
 * libraries, strings and referenced objects take the next number as the writer meets them. A
 * change in the order in which the writer meets things therefore shifts the ids in several
 * expected streams at once.
 */
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Date.h"
#include "nrbf/GenericList.h"
#include "nrbf/Graph.h"
#include "nrbf/StreamBytes.h"

namespace velmor::nrbf {
namespace {

using test::HexOf;
using test::StreamBytes;

// 61 characters, so Text() puts a single length byte (3D) before it in the expected streams.
const std::string kLibrary = "Velmor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

const MemberType kDouble = MemberType::Primitive(PrimitiveType::Double);

// Both sides are turned into spaced hex before the comparison, so a failure prints readable bytes
// instead of raw binary with embedded zeros.
void ExpectBytes(const Object& root, const StreamBytes& expected) {
    const std::string written = Writer::Write(root);
    EXPECT_EQ(HexOf(written), HexOf(expected.Bytes()));
}

// The smallest complete stream: header, library record, one class record with its values, end
// marker. The library record has to come before the class, because the class record names its
// library by id.
TEST(WriterTest, StartsWithTheHeaderAndTheRootsLibraryAndEndsWithTheMessageEnd) {
    Graph graph;
    ClassObject& mortgage = graph.AddClass("Mortgage", kLibrary);
    mortgage.Add("principal", kDouble, Value::Double(100))
        .Add("rate", kDouble, Value::Double(0.05));

    // The root has id 1 and its library id 2. After the member names come one kind byte per member
    // (00 00, primitive), then the extra type byte of each (06 06, Double), then the library id.
    // The values follow without tags, in member order: 100 is 0x4059000000000000, stored low byte
    // first.
    ExpectBytes(mortgage, StreamBytes()
                              .Hex("00 01000000 FFFFFFFF 01000000 00000000")
                              .Hex("0C 02000000")
                              .Text(kLibrary)
                              .Hex("05 01000000")
                              .Text("Mortgage")
                              .I32(2)
                              .Text("principal")
                              .Text("rate")
                              .Hex("00 00 06 06 02000000")
                              .Hex("0000000000005940 9A9999999999A93F")
                              .Hex("0B"));
}

// A DateTime is one 64-bit number with the ticks in the low 62 bits and the kind in the top two.
// Kind 0 leaves those two bits clear, so the eight bytes here are simply the ticks.
TEST(WriterTest, DateTimeMemberIsItsTicksAndKindInEightBytes) {
    Graph graph;
    ClassObject& player = graph.AddClass("Player", kLibrary);
    player.Add("started", MemberType::Primitive(PrimitiveType::DateTime),
               Value::DateTime(engine::Date(2019, 1, 2).Ticks(), 0));

    // 2 January 2019 is 737,060 days after 1 January of year 1. At 864,000,000,000 ticks a day
    // that makes 636,819,840,000,000,000, or 0x08D670453D1F0000, written low byte first. The type
    // byte 0D says DateTime.
    ExpectBytes(player, StreamBytes()
                            .Header()
                            .Hex("0C 02000000")
                            .Text(kLibrary)
                            .Hex("05 01000000")
                            .Text("Player")
                            .I32(1)
                            .Text("started")
                            .Hex("00 0D 02000000")
                            .Hex("00 00 1F 3D 45 70 D6 08")
                            .Hex("0B"));
}

// Covers a generic list as root: the list object, its backing array and the element each become a
// record of their own, tied together by ids.
TEST(WriterTest, ListOfOurClassIsASystemClassWithABinaryArrayOfTheElementClass) {
    Graph graph;
    ClassObject& ann = graph.AddClass("Player", kLibrary);
    ann.Add("name", MemberType::String(), Value::String("Ann"));
    const MemberType player = MemberType::Class("Player", kLibrary);
    ClassObject& players = GenericList::Make(graph, player, {Value::Reference(ann)});

    // Ids in the order met: list 1, library 2, array 3, player 4, the string "Ann" 5. Record 04 is
    // a system class and ends without a library id, unlike the 05 record of the player. The member
    // _items is of class type, so its type name "Player[]" and library id 2 are written out, while
    // _size and _version are Int32 (08).
    ExpectBytes(players, StreamBytes()
                             .Header()
                             // The list's _items names our library: it comes first.
                             .Hex("0C 02000000")
                             .Text(kLibrary)
                             .Hex("04 01000000")
                             .Text("System.Collections.Generic.List`1[[Player, " + kLibrary + "]]")
                             .I32(3)
                             .Text("_items")
                             .Text("_size")
                             .Text("_version")
                             .Hex("04 00 00")
                             .Text("Player[]")
                             .Hex("02000000 08 08")
                             .Hex("09 03000000 01000000 01000000")
                             // Capacity 4: one player, three empty slots.
                             .Hex("07 03000000 00 01000000 04000000 04")
                             .Text("Player")
                             .Hex("02000000 09 04000000 0D 03")
                             .Hex("05 04000000")
                             .Text("Player")
                             .I32(1)
                             .Text("name")
                             .Hex("01 02000000 06 05000000")
                             .Text("Ann")
                             .Hex("0B"));
}

// Nulls in an array are run-length coded, and the record used depends on the length of the run.
// The string at the end closes the run and shows that nulls take no id: it gets 2, right after the
// array's 1.
TEST(WriterTest, RunsOfNullsInAnArrayAreOneRecordEach) {
    struct Case {
        std::size_t nulls;
        const char* record;
    };
    // The cases sit on both sides of each switch: 1 has a record without a count, 2 to 255 fit a
    // one-byte count, and from 256 on the count takes four bytes. 300 is 0x12C, hence 2C 01 00 00.
    for (const Case& c : {Case{1, "0A"}, Case{2, "0D 02"}, Case{255, "0D FF"},
                          Case{256, "0E 00010000"}, Case{300, "0E 2C010000"}}) {
        SCOPED_TRACE(c.nulls);
        Graph graph;
        // Default-constructed Values are nulls, so the array starts as one unbroken run of c.nulls
        // of them.
        ArrayObject& things = graph.AddArray(MemberType::Object(), std::vector<Value>(c.nulls));
        things.Elements().push_back(Value::String("s"));

        ExpectBytes(things, StreamBytes()
                                .Header()
                                .Hex("10 01000000")
                                .I32(static_cast<std::int32_t>(c.nulls + 1))
                                .Hex(c.record)
                                .Hex("06 02000000 01 73 0B"));
    }
}

// A class description is written once per layout, not once per class name. The second object
// repeats name, members and types, so it needs only its own id and that of the first; the third
// has fewer members and must be described in full.
TEST(WriterTest, LaterObjectsOfADescribedClassReferToItsFirstObject) {
    Graph graph;
    ClassObject& first = graph.AddClass("Mortgage", kLibrary);
    first.Add("principal", kDouble, Value::Double(1)).Add("rate", kDouble, Value::Double(2));
    ClassObject& second = graph.AddClass("Mortgage", kLibrary);
    second.Add("principal", kDouble, Value::Double(3)).Add("rate", kDouble, Value::Double(4));
    // Same name, other layout: described anew.
    ClassObject& other = graph.AddClass("Mortgage", kLibrary);
    other.Add("principal", kDouble, Value::Double(5));
    ArrayObject& root = graph.AddArray(
        MemberType::Object(),
        {Value::Reference(first), Value::Reference(second), Value::Reference(other)});

    // The array's three references take ids 2, 3 and 4 before any class is written, so the library
    // gets 5. The record 01 03000000 02000000 reads: object 3, described as object 2 is, followed
    // directly by its values. The third object has a full 05 record but reuses library id 5, with
    // no second library record.
    ExpectBytes(root, StreamBytes()
                          .Header()
                          .Hex("10 01000000 03000000 09 02000000 09 03000000 09 04000000")
                          // One counter: the library's id follows the objects met before it.
                          .Hex("0C 05000000")
                          .Text(kLibrary)
                          .Hex("05 02000000")
                          .Text("Mortgage")
                          .I32(2)
                          .Text("principal")
                          .Text("rate")
                          .Hex("00 00 06 06 05000000")
                          .Hex("000000000000F03F 0000000000000040")
                          .Hex("01 03000000 02000000")
                          .Hex("0000000000000840 0000000000001040")
                          .Hex("05 04000000")
                          .Text("Mortgage")
                          .I32(1)
                          .Text("principal")
                          .Hex("00 06 05000000")
                          .Hex("0000000000001440")
                          .Hex("0B"));
}

// Sharing a ClassLayout between objects must not show in the stream. The same four mortgages are
// built twice, once member by member and once mostly from one layout, and the two streams must be
// equal.
TEST(WriterTest, ObjectsOfASharedLayoutAreWrittenAsObjectsBuiltMemberByMember) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Mortgage";
    layout->library = kLibrary;
    // The order of these calls fixes the order of the values: the objects below fill Values() by
    // position, principal first and rate second.
    layout->Add("principal", kDouble).Add("rate", kDouble);

    Graph built;
    std::vector<Value> builtMortgages;
    Graph shared;
    std::vector<Value> sharedMortgages;
    for (int i = 0; i < 3; ++i) {
        builtMortgages.push_back(
            Value::Reference(built.AddClass("Mortgage", kLibrary)
                                 .Add("principal", kDouble, Value::Double(i))
                                 .Add("rate", kDouble, Value::Double(i + 0.5))));
        ClassObject& mortgage = shared.AddClass(layout);
        // The layout already supplies names and types, so only the values are assigned, one for
        // each member of the layout.
        mortgage.Values() = {Value::Double(i), Value::Double(i + 0.5)};
        sharedMortgages.push_back(Value::Reference(mortgage));
    }
    // One more built member by member between them: it shares their class description.
    sharedMortgages.insert(sharedMortgages.begin() + 1,
                           Value::Reference(shared.AddClass("Mortgage", kLibrary)
                                                .Add("principal", kDouble, Value::Double(9))
                                                .Add("rate", kDouble, Value::Double(8))));
    // The same odd object goes to the same position in the other array. Ids follow the order of
    // references in the array, so a different position would change the stream.
    builtMortgages.insert(builtMortgages.begin() + 1,
                          Value::Reference(built.AddClass("Mortgage", kLibrary)
                                               .Add("principal", kDouble, Value::Double(9))
                                               .Add("rate", kDouble, Value::Double(8))));
    // In the shared graph the second element has a layout of its own with equal content. The
    // streams can match only if the writer recognizes a known description by what it contains, not
    // by which layout object holds it.
    const std::string bytes =
        Writer::Write(shared.AddArray(MemberType::Object(), std::move(sharedMortgages)));
    EXPECT_EQ(
        HexOf(bytes),
        HexOf(Writer::Write(built.AddArray(MemberType::Object(), std::move(builtMortgages)))));
    // One class description, then class-with-id records.
    EXPECT_EQ(bytes.find(kLibrary), bytes.rfind(kLibrary));
    // First and last position agree only when the text does not occur twice, so a repeated class
    // description would show up here.
    EXPECT_EQ(bytes.find("principal"), bytes.rfind("principal"));
}

// Two rules in one graph: equal strings are written again each time with a new id, while an object
// is written once and referred to by id afterwards. Objects wait in a queue, so those met first
// are written first, however deep the later ones are nested.
TEST(WriterTest, StringsAreWrittenAtEachSightAndObjectsOnceBreadthFirst) {
    Graph graph;
    const MemberType ours = MemberType::Class("Mortgage", kLibrary);
    ClassObject& player = graph.AddClass("Player", kLibrary);
    ClassObject& mortgage = graph.AddClass("Mortgage", kLibrary);
    ClassObject& bank = graph.AddClass("Bank", kLibrary);
    ClassObject& note = graph.AddClass("Note", kLibrary);
    player.Add("name", MemberType::String(), Value::String("A"))
        .Add("nick", MemberType::String(), Value::String("A"))
        .Add("mortgage", ours, Value::Reference(mortgage))
        .Add("loan", ours, Value::Reference(mortgage))
        .Add("note", MemberType::Object(), Value::Reference(note));
    // The bank is met while writing the mortgage, after the note was queued; its member
    // refers back to the root.
    mortgage.Add("bank", MemberType::Object(), Value::Reference(bank));
    // This closes a cycle from player to mortgage to bank and back. The writer must answer it with
    // a reference to id 1, or it would never finish.
    bank.Add("owner", MemberType::Object(), Value::Reference(player));

    // Ids as met: player 1, library 2, the two "A" strings 3 and 4, mortgage 5, note 6, bank 7.
    // The member loan repeats 09 05000000 instead of taking a new id. The note comes before the
    // bank because it was queued while the player was written, the bank only while the mortgage
    // was.
    ExpectBytes(player, StreamBytes()
                            .Header()
                            .Hex("0C 02000000")
                            .Text(kLibrary)
                            .Hex("05 01000000")
                            .Text("Player")
                            .I32(5)
                            .Text("name")
                            .Text("nick")
                            .Text("mortgage")
                            .Text("loan")
                            .Text("note")
                            .Hex("01 01 04 04 02")
                            .Text("Mortgage")
                            .I32(2)
                            .Text("Mortgage")
                            .I32(2)
                            .I32(2)
                            .Hex("06 03000000 01 41 06 04000000 01 41")
                            .Hex("09 05000000 09 05000000 09 06000000")
                            .Hex("05 05000000")
                            .Text("Mortgage")
                            .I32(1)
                            .Text("bank")
                            .Hex("02 02000000 09 07000000")
                            .Hex("05 06000000")
                            .Text("Note")
                            .I32(0)
                            .Hex("02000000")
                            .Hex("05 07000000")
                            .Text("Bank")
                            .I32(1)
                            .Text("owner")
                            .Hex("02 02000000 09 01000000")
                            .Hex("0B"));
}

// Values are written without tags of their own, so one that does not match its declared type would
// make a reader misread the rest of the stream. The writer has to throw instead.
TEST(WriterTest, RefusesAValueThatDoesNotFitItsType) {
    struct Case {
        const char* what;
        // Returns the root to write, which lives in the Graph passed in; the graph must therefore
        // outlive the call to Writer::Write.
        std::function<Object&(Graph&)> build;
    };
    // The return type is spelled out because a lambda would otherwise deduce a plain value and
    // return a copy instead of the object in the graph.
    auto holder = [](Graph& graph, MemberType type, Value value) -> Object& {
        return graph.AddClass("Holder", kLibrary).Add("x", std::move(type), std::move(value));
    };
    // Numbers are not converted, so even an Int32 is refused for a Double. In the case without a
    // library the value is null, which leaves the empty library name as the thing to refuse.
    const Case cases[] = {
        {"a string in a Double",
         [&](Graph& g) -> Object& { return holder(g, kDouble, Value::String("1")); }},
        {"an Int32 in a Double",
         [&](Graph& g) -> Object& { return holder(g, kDouble, Value::Int32(1)); }},
        {"null in a Double", [&](Graph& g) -> Object& { return holder(g, kDouble, Value()); }},
        {"an object in a String",
         [&](Graph& g) -> Object& {
             return holder(g, MemberType::String(), Value::Reference(g.AddClass("X", kLibrary)));
         }},
        {"a primitive in a Class",
         [&](Graph& g) -> Object& {
             return holder(g, MemberType::Class("X", kLibrary), Value::Int32(1));
         }},
        {"a class type without its library",
         [&](Graph& g) -> Object& { return holder(g, MemberType::Class("X", ""), Value()); }},
        {"a Double array in an Int32 array",
         [&](Graph& g) -> Object& {
             return holder(g, MemberType::PrimitiveArray(PrimitiveType::Int32),
                           Value::Reference(g.AddArray(kDouble)));
         }},
        {"a class in a StringArray",
         [&](Graph& g) -> Object& {
             return holder(g, MemberType::StringArray(),
                           Value::Reference(g.AddClass("X", kLibrary)));
         }},
        {"null in a primitive array",
         [&](Graph& g) -> Object& { return g.AddArray(kDouble, {Value()}); }},
        {"half a surrogate pair",
         [&](Graph& g) -> Object& {
             // 0xD800 is the first half of a surrogate pair and no character by itself, so it has
             // no valid UTF-8 form.
             return holder(g, MemberType::Primitive(PrimitiveType::Char), Value::Char(0xD800));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graph graph;
        // Building and writing both happen inside the check, so each case needs its own fresh
        // graph.
        EXPECT_THROW(Writer::Write(c.build(graph)), std::invalid_argument);
    }
}

}  // namespace
}  // namespace velmor::nrbf
