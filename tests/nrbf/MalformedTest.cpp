/*
 * Feeds Reader::Read byte streams that are damaged, cut short or too costly, and checks that it
 * answers with a FormatError. Most streams are built record by record with StreamBytes, starting
 * from a valid header or from HolderOf, so that the fault sits in the last records added. ErrorOf
 * turns each outcome into text, which the tests search for the expected words. Two sweeps damage
 * fixture files instead, one by cutting them at every length and one by changing a byte at a time.
 * The last test reads sound streams under Limits set just too low for them.
 */
#include <gtest/gtest.h>

#include <string>

#include "nrbf/FormatError.h"
#include "nrbf/Reader.h"
#include "nrbf/StreamBytes.h"

namespace velmor::nrbf {
namespace {

using test::Fixture;
using test::StreamBytes;

// The error a stream gives, or "read" when it reads.
std::string ErrorOf(std::string_view bytes, const Reader::Limits& limits = {}) {
    // Catches FormatError and nothing else, so another exception type leaves this function and
    // fails the test that called it. The byte-changing test below depends on that. The graph read
    // is dropped, as the callers want just the outcome.
    try {
        Reader::Read(bytes, limits);
        return "read";
    } catch (const FormatError& error) {
        return error.what();
    }
}

// A class "C" of library 2 with one member "m" of type Object, its value to follow.
StreamBytes HolderOf(std::string_view typeAndInfo = "02") {
    // The object gets id 1 and its library id 2, so cases can clash with those ids or refer to
    // them. The argument is the type byte of "m" plus whatever that type needs: "00 04" is a
    // primitive followed by its type number, "04 01 58 02000000" a class "X" of library 2. The
    // final 02000000 is the library of "C" itself. The next record appended is taken as the value
    // of "m".
    return StreamBytes()
        .Header()
        .Hex("0C 02000000")
        .Text("L")
        .Hex("05 01000000")
        .Text("C")
        .I32(1)
        .Text("m")
        .Hex(typeAndInfo)
        .Hex("02000000");
}

// Each message is a fragment of the error text, so rewording an error in the reader can break a
// row here even when the stream is still refused.
TEST(MalformedTest, EachDamageGivesAnErrorSayingWhat) {
    struct Case {
        const char* what;
        StreamBytes bytes;
        const char* message;  // a part of the error's text
    };
    // Numbers are little-endian, so FFFFFF7F is 2147483647 and record byte 13 is type 19. String
    // lengths hold seven bits a byte, low bits first: FFFFFFFF07 is 28 set bits plus 3 more, again
    // 2147483647. In the element limit row one null run record claims to fill the whole array, so
    // counting the bytes left could not refuse it. In the row with the run of 3, one null is
    // already placed and two slots remain.
    const Case cases[] = {
        {"no bytes", StreamBytes(), "does not start with a header"},
        {"no header", StreamBytes().Hex("0B"), "does not start with a header"},
        {"version 2.0", StreamBytes().Hex("00 01000000 FFFFFFFF 02000000 00000000 0B"),
         "version 2.0"},
        {"unknown record type", StreamBytes().Header().Hex("13"), "unknown record type 19"},
        {"remote call", StreamBytes().Header().Hex("15"), "remote-call"},
        {"a null on its own", StreamBytes().Header().Hex("0A 0B"), "record type 10"},
        {"no root", StreamBytes().Header().Hex("0B"), "root id 1 names no object"},
        {"a string as the root", StreamBytes().Header().Hex("06 01000000 01 41 0B"),
         "root id 1 names no object"},
        {"bytes after the end", StreamBytes().Header().Hex("10 01000000 00000000 0B 00"),
         "after the message end"},
        {"reference to a missing id", HolderOf().Hex("09 05000000 0B"), "id 5, which the stream"},
        {"duplicate object id",
         StreamBytes().Header().Hex("10 01000000 00000000 11 01000000 00000000 0B"),
         "id 1 is defined twice"},
        {"duplicate string id", HolderOf().Hex("06 01000000 00 0B"), "id 1 is defined twice"},
        {"duplicate library id", HolderOf().Hex("0C 02000000 00"), "library id 2 is defined twice"},
        {"unknown library", StreamBytes().Header().Hex("05 01000000 01 43 00000000 07000000"),
         "library id 7 is used before"},
        {"class-with-id of an unknown class", StreamBytes().Header().Hex("01 01000000 05000000"),
         "refers to 5"},
        {"class-with-id of an array",
         StreamBytes().Header().Hex("10 02000000 00000000 01 01000000 02000000"), "refers to 2"},
        {"negative member count", StreamBytes().Header().Hex("04 01000000 01 43 FFFFFFFF"),
         "negative member count"},
        {"huge member count", StreamBytes().Header().Hex("04 01000000 01 43 FFFFFF7F"),
         "member count of 2147483647"},
        {"unknown member type", HolderOf("08"), "member type 8"},
        {"primitive type 4", HolderOf("00 04"), "primitive type 4"},
        {"primitive type string", HolderOf("00 12"), "primitive type 18"},
        {"typed primitive of type 0", HolderOf().Hex("08 00"), "primitive type 0"},
        {"negative array length", StreamBytes().Header().Hex("10 01000000 FFFFFFFF"),
         "negative array length"},
        {"primitive array longer than the stream",
         StreamBytes().Header().Hex("0F 01000000 FFFFFF7F 06"), "with fewer bytes left"},
        {"object array beyond the element limit",
         StreamBytes().Header().Hex("10 01000000 FFFFFF7F 0E FFFFFF7F 0B"), "members and elements"},
        {"string longer than the stream", StreamBytes().Header().Hex("06 01000000 FFFFFFFF07"),
         "but only 0 are left"},
        {"length prefix of six bytes", StreamBytes().Header().Hex("06 01000000 8080808080 01"),
         "longer than five bytes"},
        {"null run longer than the array",
         StreamBytes().Header().Hex("10 01000000 03000000 0A 0D 03"), "a run of 3 nulls"},
        {"null run of none", StreamBytes().Header().Hex("10 01000000 03000000 0D 00"),
         "a run of 0 nulls"},
        {"null run among members", HolderOf().Hex("0D 01"), "among a class's members"},
        {"string in a class member", HolderOf("04 01 58 02000000").Hex("06 03000000 00"),
         "a string where"},
        {"object in a string member", HolderOf("01").Hex("10 03000000 00000000"),
         "an object where a string"},
        {"typed primitive in a string member", HolderOf("01").Hex("08 08 01000000"),
         "a typed primitive where"},
        {"object reference in a string member", HolderOf("01").Hex("09 01000000 0B"),
         "reference to object 1 where a string"},
        {"string reference in a class member",
         HolderOf("03 01 58").Hex("09 03000000 06 03000000 00 0B"),
         "reference to string 3 where an object"},
        {"class in an array member", HolderOf("05").Hex("09 01000000 0B"),
         "which is no ObjectArray"},
        {"Double array in an Int32 array member",
         HolderOf("07 08").Hex("0F 03000000 00000000 06 0B"), "no PrimitiveArray of Int32"},
        {"multi-dimensional array",
         StreamBytes().Header().Hex("07 01000000 02 02000000 01000000 01000000 02"), "rank 2"},
        {"array with a lower bound",
         StreamBytes().Header().Hex("07 01000000 03 01000000 01000000 01000000 02"),
         "lower bound of 1"},
        {"unknown array shape", StreamBytes().Header().Hex("07 01000000 06"), "array shape 6"},
        {"end inside an object", StreamBytes().Header().Hex("10 01000000 01000000 0B"),
         "record type 11 where a member's value"},
        {"Char that is not UTF-8", HolderOf("00 03").Hex("FF"), "not the UTF-8"},
        {"Char of a surrogate", HolderOf("00 03").Hex("ED A0 80"), "not the UTF-8"},
        {"Decimal that is no number", HolderOf("00 05").Text("1e5"), "not a decimal number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = ErrorOf(c.bytes);
        // A stream that is wrongly accepted gives "read", which contains none of the messages, so
        // it fails here as well.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(MalformedTest, ErrorsSayWhereInTheBytes) {
    // The bytes appended are a reference record of five bytes and the end record of one.
    const StreamBytes bytes = HolderOf().Hex("09 05000000 0B");
    try {
        Reader::Read(bytes);
        // Without this a stream that reads would pass the test, since the checks stand in the
        // catch block.
        FAIL() << "read a reference to a missing id";
    } catch (const FormatError& error) {
        // The offset is that of the reference record itself, six bytes before the end. A reference
        // may come before its object, so the id is known to be missing only after later records
        // are read, and the reader must have kept the place.
        EXPECT_EQ(error.Offset(), bytes.Bytes().size() - 6);
        EXPECT_NE(std::string(error.what()).find("(at byte"), std::string::npos);
    }
}

TEST(MalformedTest, EveryTruncationOfAGameIsAnError) {
    const std::string bytes = Fixture("game.bin");
    ASSERT_GT(bytes.size(), 1000u);
    // The whole file has to read first, or errors from the prefixes would prove nothing.
    ASSERT_EQ(ErrorOf(bytes), "read");
    // Sizes run from 0 to one byte short of the file. The reader refuses bytes after the message
    // end, so a file that reads has none to spare and every shorter prefix loses part of the
    // message.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::string error = ErrorOf(std::string_view(bytes).substr(0, size));
        ASSERT_NE(error, "read") << size;
    }
}

TEST(MalformedTest, AnyOneByteChangedReadsOrGivesAFormatError) {
    // Nothing else may come out of the reader: no other exception, no crash (the sanitizer
    // build sees what a plain build would not).
    const std::string bytes = Fixture("players.bin");
    ASSERT_FALSE(bytes.empty());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // 0x7F and 0x80 lie on either side of the bit that continues a length prefix, and 0xFF in
        // the top byte of a count makes it negative. Where the byte already has the value, the
        // file is unchanged and simply reads.
        for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            // A fresh copy each time keeps the damage to one byte.
            std::string changed = bytes;
            changed[at] = static_cast<char>(value);
            EXPECT_NO_THROW(ErrorOf(changed)) << at;
        }
    }
}

TEST(MalformedTest, LimitsBoundWhatAStreamCanMakeTheReaderHold) {
    // A string array of three elements, a string of 100 bytes shared twice.
    const StreamBytes shared = StreamBytes()
                                   .Header()
                                   .Hex("11 01000000 03000000 06 02000000")
                                   .Text(std::string(100, 'x'))
                                   .Hex("09 02000000 09 02000000 0B");
    // An object array of three instances of a class described once, with a member whose
    // type names a class of 100 bytes.
    StreamBytes described = StreamBytes().Header().Hex("10 01000000 03000000 0C 02000000");
    // Type byte 04 makes "m" a member of class type, so the long class name and its library id
    // follow.
    described.Text("L").Hex("05 03000000").Text("C").I32(1).Text("m").Hex("04");
    // The first 02000000 is the library of the member's type, the second that of "C", and 0A is
    // the null value of the first instance.
    described.Text(std::string(100, 'T')).Hex("02000000 02000000 0A");
    // Instances 4 and 5 take their description from object 3 and add just a null each.
    described.Hex("01 04000000 03000000 0A 01 05000000 03000000 0A 0B");
    struct Case {
        const char* what;
        // A reference, so the streams above must outlive the table.
        const StreamBytes& bytes;
        Reader::Limits limits;
        const char* message;
    };
    // Each row lowers one limit and leaves the others at their defaults. With a text limit of 250,
    // the 100 bytes held once would fit, but counted for three elements or three instances they
    // come to 300. The array alone is one object, so the limit of 1 is passed because of the
    // strings in it.
    const Case cases[] = {
        {"bytes", shared, {.maxBytes = shared.Bytes().size() - 1}, "larger than"},
        {"objects", shared, {.maxObjects = 1}, "more than 1 objects"},
        {"values", shared, {.maxValues = 2}, "more than 2 members and elements"},
        {"text copied for each reference", shared, {.maxTextBytes = 250}, "bytes of text"},
        {"types copied for each instance", described, {.maxTextBytes = 250}, "bytes of text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading under the default limits first shows that the later error comes from the lowered
        // limit and not from a mistake in the stream.
        ASSERT_EQ(ErrorOf(c.bytes), "read");
        const std::string error = ErrorOf(c.bytes, c.limits);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace velmor::nrbf
