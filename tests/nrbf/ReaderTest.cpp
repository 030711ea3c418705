/*
 * Reads streams with Reader::Read and checks the object graph that comes out: names, declared
 * types, values and which places lead to the same object. Sameness is tested by comparing
 * addresses, because a copy with equal contents would pass a check of values. Two tests use
 * fixture files, and the others spell out their records with StreamBytes to reach layouts such as
 * forward references, objects in place and very deep nesting. Writer::Write is brought in as a
 * second check, its output being read again or compared with the source bytes.
 */
#include "nrbf/Reader.h"

#include <gtest/gtest.h>

#include <string>

#include "nrbf/GenericList.h"
#include "nrbf/StreamBytes.h"
#include "nrbf/Writer.h"

namespace velmor::nrbf {
namespace {

using test::Fixture;
using test::StreamBytes;

// Gives a reference into the graph and not a copy, so callers can compare addresses.
const ClassObject& ClassAt(const Value& value) {
    return value.AsObject().AsClass();
}

TEST(ReaderTest, ReadsAGameAsTheCoreLibrarysFormatterWritesIt) {
    const std::string bytes = Fixture("game.bin");
    ASSERT_FALSE(bytes.empty());
    // The graph stays in a local for the whole test, since the references taken below point into
    // it.
    Graph graph = Reader::Read(bytes);

    const ClassObject& game = graph.Root()->AsClass();
    EXPECT_EQ(game.Name(), "Game");
    EXPECT_EQ(game.Library(), "SaveShapes, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The root refers to itself, so the reader has to resolve an id whose object is still being
    // filled.
    EXPECT_EQ(&game.Get("self").AsObject(), graph.Root());
    EXPECT_TRUE(game.Get("noPlayer").IsNull());
    const std::size_t noPlayer = game.Layout().IndexOf("noPlayer");
    // An index that is out of range must stop the test before TypeOf uses it.
    ASSERT_LT(noPlayer, game.MemberCount());
    // A null member keeps the type its class description declares, which the writer needs to
    // describe the class again.
    EXPECT_EQ(game.TypeOf(noPlayer), MemberType::Class("Player", game.Library()));
    // Ticks are 100 nanoseconds, and a day has 864000000000 of them. This value is exactly 737060
    // days, so it is a midnight.
    EXPECT_EQ(game.Get("started").DateTimeTicks(), 636819840000000000);
    // The file shares one string object between two places: both read as its text.
    EXPECT_EQ(game.Get("difficulty").AsString(), "Normal");
    const auto names = GenericList::Elements(game.Get("names").AsObject());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].AsString(), "Normal");
    EXPECT_TRUE(names[1].IsNull());

    const auto players = GenericList::Elements(game.Get("players").AsObject());
    ASSERT_EQ(players.size(), 2u);
    const ClassObject& ann = ClassAt(players[0]);
    const ClassObject& bob = ClassAt(players[1]);
    EXPECT_EQ(ann.Get("name").AsString(), "Ann");
    EXPECT_EQ(ann.Get("money").AsDouble(), 1500.25);
    // 2 to the power 40 does not fit in 32 bits, so a reader that dropped the upper half would
    // give 0.
    EXPECT_EQ(ann.Get("shares").AsInt64(), std::int64_t{1} << 40);
    EXPECT_EQ(ann.Get("luck").AsSingle(), 0.3333f);
    EXPECT_TRUE(ann.Get("isUser").AsBoolean());
    // The two players refer to each other, so one of these references was read before its target.
    EXPECT_EQ(&ann.Get("rival").AsObject(), &bob);
    EXPECT_EQ(&bob.Get("rival").AsObject(), &ann);
    EXPECT_TRUE(GenericList::Elements(bob.Get("properties").AsObject()).empty());

    // A subclass: its own members, then the inherited ones, a private one prefixed.
    const auto properties = GenericList::Elements(ann.Get("properties").AsObject());
    ASSERT_EQ(properties.size(), 2u);
    const ClassObject& house = ClassAt(properties[0]);
    EXPECT_EQ(house.Name(), "House");
    EXPECT_EQ(house.MemberName(0), "tempBaseIncome");
    EXPECT_EQ(house.Get("Property+managementCost").AsDouble(), 12.5);
    EXPECT_EQ(ClassAt(properties[1]).Get("units").AsInt32(), 12);

    // One mortgage, reached from the house, the owner's list and the loose array.
    const Object& mortgage = house.Get("mortgage").AsObject();
    // The mortgage is expected to be one object on all three paths, which is why addresses are
    // compared here and for things[299].
    EXPECT_EQ(&GenericList::Elements(ann.Get("mortgages").AsObject())[0].AsObject(), &mortgage);
    const auto& things = game.Get("things").AsObject().AsArray().Elements();
    // The array has 300 slots with nulls among them. If a run of nulls were counted wrongly, the
    // mortgage would not land in the last slot, 299.
    ASSERT_EQ(things.size(), 300u);
    EXPECT_EQ(&things[299].AsObject(), &mortgage);
    EXPECT_EQ(mortgage.AsClass().Get("rate").AsDouble(), 0.045);
    EXPECT_EQ(things[0].AsInt32(), 5);
    EXPECT_EQ(things[1].AsString(), "loose");
    EXPECT_TRUE(things[2].IsNull() && things[3].IsNull() && things[298].IsNull());
    EXPECT_EQ(&things[4].AsObject(), &ann);

    const auto prices = GenericList::Elements(game.Get("prices").AsObject());
    ASSERT_EQ(prices.size(), 5u);
    EXPECT_EQ(prices[4].AsDouble(), 11);
    // The list has five elements but its backing array has eight slots. GenericList::Elements
    // therefore has to stop at the list's own size and not return the spare slots.
    EXPECT_EQ(game.Get("prices")
                  .AsObject()
                  .AsClass()
                  .Get("_items")
                  .AsObject()
                  .AsArray()
                  .Elements()
                  .size(),
              8u);
    const auto history = GenericList::Elements(game.Get("history").AsObject());
    ASSERT_EQ(history.size(), 2u);
    // Here the elements of a list are lists themselves, so Elements is applied twice.
    EXPECT_EQ(GenericList::Elements(history[0].AsObject())[1].AsDouble(), 2);
    EXPECT_TRUE(GenericList::Elements(history[1].AsObject()).empty());

    // What we write of it reads back as the same graph.
    EXPECT_TRUE(Graph::Equivalent(game, *Reader::Read(Writer::Write(game)).Root()));
}

TEST(ReaderTest, WritesBackTheCoreLibrarysBytesWhereTheyHaveNoIdGaps) {
    // A list of our class at the root, and a jagged array.
    for (const char* name : {"players.bin", "jagged.bin"}) {
        SCOPED_TRACE(name);
        const std::string bytes = Fixture(name);
        ASSERT_FALSE(bytes.empty());
        // Equal bytes ask for more than an equivalent graph: record order, ids and the form of
        // each record must match too. The writer hands out its own ids, so this works just for
        // files whose ids leave no gaps.
        EXPECT_EQ(Writer::Write(*Reader::Read(bytes).Root()), bytes);
    }
}

TEST(ReaderTest, ResolvesReferencesToObjectsAndStringsDefinedFurtherOn) {
    // Root id 7, ids with gaps, a string and an object written after the references to
    // them, and a class described without member types whose members say their own types.
    const StreamBytes bytes = StreamBytes()
                                  .Hex("00 07000000 FFFFFFFF 01000000 00000000")
                                  .Hex("0C 03000000")
                                  .Text("Lib")
                                  .Hex("05 07000000")
                                  .Text("Holder")
                                  .I32(3)
                                  .Text("a")
                                  .Text("b")
                                  .Text("c")
                                  .Hex("04 01 02")
                                  .Text("Thing")
                                  .Hex("03000000 03000000")
                                  .Hex("09 09000000 09 0C000000 09 09000000")
                                  .Hex("06 0C000000")
                                  .Text("later")
                                  .Hex("03 09000000")
                                  .Text("Thing")
                                  .I32(2)
                                  .Text("n")
                                  .Text("s")
                                  .Hex("03000000")
                                  .Hex("08 08 2A000000 09 0C000000")
                                  .Hex("0B");
    // The values of "Holder" are references to 9, 12 (0C) and 9 again, all read before either
    // target. The string "later" then takes id 12 and "Thing" takes id 9, so "a" and "c" must meet
    // in one object, while "b" and the member "s" of "Thing" get the same text.
    Graph graph = Reader::Read(bytes);

    const ClassObject& holder = graph.Root()->AsClass();
    EXPECT_EQ(holder.Name(), "Holder");
    const Object& thing = holder.Get("a").AsObject();
    EXPECT_EQ(&holder.Get("c").AsObject(), &thing);
    EXPECT_EQ(holder.Get("b").AsString(), "later");
    EXPECT_EQ(thing.AsClass().Library(), "Lib");
    EXPECT_EQ(thing.AsClass().Get("n").AsInt32(), 42);
    const std::size_t n = thing.AsClass().Layout().IndexOf("n");
    ASSERT_LT(n, thing.AsClass().MemberCount());
    // With no types in the class description, each member counts as Object and the value states
    // its own type: 08 08 2A000000 is a typed Int32 of 42.
    EXPECT_EQ(thing.AsClass().TypeOf(n), MemberType::Object());
    EXPECT_EQ(thing.AsClass().Get("s").AsString(), "later");
}

TEST(ReaderTest, ReadsObjectsWrittenInPlaceOfTheirReferences) {
    // A system class described without types, with a class object in place of a member,
    // that object's library between two member values, an offset binary array of lower
    // bound 0 inside it, and a class-with-id whose description came inline.
    const StreamBytes bytes = StreamBytes()
                                  .Header()
                                  .Hex("02 01000000")
                                  .Text("System.Tuple")
                                  .I32(2)
                                  .Text("Item1")
                                  .Text("Item2")
                                  .Hex("0C 02000000")
                                  .Text("Lib")
                                  .Hex("05 03000000")
                                  .Text("Box")
                                  .I32(1)
                                  .Text("arr")
                                  .Hex("06 02000000")
                                  .Hex("07 04000000 03 01000000 02000000 00000000 01")
                                  .Hex("06 05000000")
                                  .Text("x")
                                  .Hex("0A")
                                  .Hex("01 06000000 03000000 0A")
                                  .Hex("0B");
    // The tuple has id 1, and "Box" with id 3 stands directly where Item1's value is due. Its
    // array, id 4, has two slots holding "x" and null. Record 01 then makes object 6 from the
    // description of 3, with null for "arr", and that is Item2.
    Graph graph = Reader::Read(bytes);

    const ClassObject& tuple = graph.Root()->AsClass();
    EXPECT_TRUE(tuple.IsSystemClass());
    const ClassObject& first = ClassAt(tuple.Get("Item1"));
    const ClassObject& second = ClassAt(tuple.Get("Item2"));
    EXPECT_EQ(first.Name(), "Box");
    EXPECT_EQ(second.Name(), "Box");
    // Sharing a description must not merge the two instances.
    EXPECT_NE(&first, &second);
    const ArrayObject& strings = first.Get("arr").AsObject().AsArray();
    EXPECT_EQ(strings.ElementType(), MemberType::String());
    ASSERT_EQ(strings.Elements().size(), 2u);
    EXPECT_EQ(strings.Elements()[0].AsString(), "x");
    EXPECT_TRUE(strings.Elements()[1].IsNull());
    EXPECT_TRUE(second.Get("arr").IsNull());
    // The tuple, two boxes and the array make four. The string "x" has an id as well but is not in
    // this count.
    EXPECT_EQ(graph.ObjectCount(), 4u);
}

TEST(ReaderTest, NestingAsDeepAsTheStreamAllowsNeedsNoDeepCalls) {
    // Each array holds the next one in place: the reader keeps its own stack.
    constexpr int kDepth = 100000;
    StreamBytes bytes;
    bytes.Header();
    for (int id = 1; id <= kDepth; ++id) {
        // Record 16 is an object array, written as 10 in hex elsewhere. Every array has length 1,
        // and its element is the next record, except the last, which has length 0 and so ends the
        // chain.
        bytes.U8(16).I32(id).I32(id < kDepth ? 1 : 0);
    }
    bytes.U8(11);
    Graph graph = Reader::Read(bytes);
    EXPECT_EQ(graph.ObjectCount(), static_cast<std::size_t>(kDepth));

    // The writer and the comparison go as deep without recursion too.
    const std::string written = Writer::Write(*graph.Root());
    Graph again = Reader::Read(written);
    EXPECT_TRUE(Graph::Equivalent(*graph.Root(), *again.Root()));
    const Object* deepest = again.Root();
    // Level 1 is the root, so the loop takes 99999 steps and ends on array 100000. The walk is a
    // loop for the same reason as the reader's own stack.
    for (int level = 1; level < kDepth; ++level) {
        deepest = &deepest->AsArray().Elements().at(0).AsObject();
    }
    EXPECT_TRUE(deepest->AsArray().Elements().empty());
}

}  // namespace
}  // namespace velmor::nrbf
