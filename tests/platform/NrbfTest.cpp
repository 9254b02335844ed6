/*
 * Pins the binary object format from both sides against one hand-laid byte sequence: the writer
 * must produce it from a box value, and the reader must turn it back into the same box. Neither is
 * checked merely against the other, so a mistake shared by both still shows. A separate test
 * builds references in both directions, and a table of broken streams must each give no document
 * and a reason. Most streams start from the same header, which takes ids 1 and 2 for the root and
 * the library.
 */
#include "platform/Nrbf.h"
#include "support/ByteBuilder.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

using namespace Platform::Nrbf;
using TestSupport::ByteBuilder;

namespace {

const QString LIB = QStringLiteral("Lib");

// A box holding a name and a list of two tags, each with a label.
std::shared_ptr<const ClassInfo> Tag() {
    // Static, so both tags in the box point at one ClassInfo. The expected bytes rely on the tags
    // having the same class: the second one repeats no member names.
    static auto info = std::make_shared<const ClassInfo>(
        ClassInfo{QStringLiteral("Tag"), LIB, {{QStringLiteral("label"), BinaryType::String, {}, {}}}});
    return info;
}
ClassValue Box() {
    auto info = std::make_shared<const ClassInfo>(
        ClassInfo{QStringLiteral("Box"),
                  LIB,
                  {{QStringLiteral("n"), BinaryType::Primitive, PrimitiveType::Int32, {}},
                   {QStringLiteral("name"), BinaryType::String, {}, {}},
                   {QStringLiteral("tags"), BinaryType::Class, {}, QStringLiteral("Tag[]")}}});
    auto tags = std::make_shared<ArrayValue>(ArrayValue{QStringLiteral("Tag"), LIB, {}});
    for (const char* label : {"a", "b"})
        tags->elements.push_back(Value::Of(
            std::make_shared<ClassValue>(ClassValue{Tag(), {Value::Text(QString::fromLatin1(label))}})));
    return ClassValue{info, {Value::Int32(7), Value::Text(QStringLiteral("box")), Value::Of(tags)}};
}

// The stream header names object 1 as the root, then record 12 defines library 2. Objects added by
// a test therefore use id 1 for the root and start at 3 for the rest; reusing 2 would clash with
// the library.
ByteBuilder Header() {
    ByteBuilder b;
    b.U8(0).I32(1).I32(-1).I32(1).I32(0);
    b.U8(12).I32(2).Text(LIB);
    return b;
}

// The box as the format lays it out: ids in meeting order, the second tag by its metadata id.
QByteArray BoxBytes() {
    ByteBuilder b = Header();
    // The three type bytes 0, 1, 4 follow the names in member order: primitive, string, class.
    // Extra type details come next, for the first and third member only, as a string needs none.
    b.U8(5).I32(1).Text("Box").I32(3).Text("n").Text("name").Text("tags").U8(0).U8(1).U8(4);
    b.U8(8).Text("Tag[]").I32(2).I32(2);
    // Primitive 7 is written bare, without a record byte or id. The text is inline and takes id 3,
    // while the array is only referred to as 4 and follows after the root.
    b.I32(7).U8(6).I32(3).Text("box").U8(9).I32(4);
    // Both elements are given ids 5 and 6 here, before either tag is written. That is why the
    // labels inside them come out as 7 and 8.
    b.U8(7).I32(4).U8(0).I32(1).I32(2).U8(4).Text("Tag").I32(2).U8(9).I32(5).U8(9).I32(6);
    b.U8(5).I32(5).Text("Tag").I32(1).Text("label").U8(1).I32(2).U8(6).I32(7).Text("a");
    // Record 1 carries its own id 6 and then 5, the object whose class description it reuses.
    b.U8(1).I32(6).I32(5).U8(6).I32(8).Text("b");
    b.U8(11);
    return b.bytes;
}

} // namespace

TEST(Nrbf, WriterLaysObjectsOutInTheOrderItMeetsThem) {
    // Hex with spaces makes a mismatch readable byte by byte in the failure output.
    EXPECT_EQ(Write(Box()).toHex(' '), BoxBytes().toHex(' '));
}

TEST(Nrbf, ReaderGivesBackWhatWasWritten) {
    const auto doc = Read(BoxBytes());
    ASSERT_TRUE(doc);
    const ClassValue& root = *doc->Root();
    EXPECT_EQ(root.Member("n")->AsInt32(), 7);
    EXPECT_EQ(doc->TextOf(*root.Member("name")), "box");
    const ArrayValue* tags = doc->ArrayOf(*root.Member("tags"));
    ASSERT_TRUE(tags);
    ASSERT_EQ(tags->elements.size(), 2u);
    EXPECT_EQ(doc->TextOf(*doc->ClassOf(tags->elements[1])->Member("label")), "b");
    EXPECT_EQ(doc->ClassOf(tags->elements[1])->info->name, "Tag");
}

TEST(Nrbf, ReferencesResolveForwardAndBackward) {
    // Two texts: the first inline (id 3), the second a reference back to it; then a reference
    // forward to a tag defined after the root.
    ByteBuilder b = Header();
    b.U8(5).I32(1).Text("Pair").I32(3).Text("x").Text("y").Text("t").U8(1).U8(1).U8(4).Text("Tag").I32(2).I32(
        2);
    // When the reader meets id 9 nothing has defined it yet, so the reference can be resolved only
    // once later records are read. Ids may also skip values, here from 3 to 9.
    b.U8(6).I32(3).Text("same").U8(9).I32(3).U8(9).I32(9);
    b.U8(5).I32(9).Text("Tag").I32(1).Text("label").U8(1).I32(2).U8(10);
    b.U8(11);
    const auto doc = Read(b.bytes);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->TextOf(*doc->Root()->Member("y")), "same");
    ASSERT_TRUE(doc->ClassOf(*doc->Root()->Member("t")));
    EXPECT_EQ(doc->ClassOf(*doc->Root()->Member("t"))->info->name, "Tag");
}

struct BadStream {
    const char* name;
    // A function, so the stream is built when the test body asks for it and not when the row is
    // made.
    std::function<QByteArray()> bytes;
};
VELMORA_ROW_PRINTS_ITS_NAME(BadStream)

class NrbfRejects : public ::testing::TestWithParam<BadStream> {};

TEST_P(NrbfRejects, TheWholeStream) {
    QString error;
    // Any reason will do, so a row should hold a single defect; with a second one it could pass
    // without reaching the check it is named for.
    EXPECT_FALSE(Read(GetParam().bytes(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A root with one text member whose value record is `value`.
QByteArray OneText(const ByteBuilder& value, bool end = true) {
    // The value is appended raw, which lets a row supply a record that is cut short or unknown
    // while everything before it stays valid.
    ByteBuilder b = Header();
    b.U8(5).I32(1).Text("One").I32(1).Text("s").U8(1).I32(2);
    b.bytes += value.bytes;
    if (end)
        b.U8(11);
    return b.bytes;
}

// Some rows depend on their numbers. The length bytes ff ff ff ff 7f hold 35 set bits, more than a
// 32-bit length can carry, while 90 4e means 16 + 78 * 128 = 10000 with one byte left to read. An
// array of 0x40000000 four-byte integers needs 2^32 bytes, a size that wraps to zero in 32 bits.
// The null run claims 2147483647 entries for an array of two.
INSTANTIATE_TEST_SUITE_P(
    Streams, NrbfRejects,
    ::testing::Values(
        BadStream{"Empty", [] { return QByteArray(); }},
        BadStream{"NoHeader", [] { return ByteBuilder().U8(12).I32(2).Text("x").U8(11).bytes; }},
        BadStream{"UndefinedReference", [] { return OneText(ByteBuilder().U8(9).I32(42)); }},
        BadStream{"DuplicateId", [] { return OneText(ByteBuilder().U8(6).I32(1).Text("dup")); }},
        BadStream{
            "HugeTextLength",
            [] { return OneText(ByteBuilder().U8(6).I32(3).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f)); }},
        BadStream{"TextLongerThanStream",
                  [] { return OneText(ByteBuilder().U8(6).I32(3).U8(0x90).U8(0x4e)); }},
        BadStream{"NoMessageEnd", [] { return OneText(ByteBuilder().U8(10), false); }},
        // Returns a QByteArray: a string builder over the temporaries would dangle.
        BadStream{"BytesAfterTheEnd",
                  []() -> QByteArray { return OneText(ByteBuilder().U8(10)) + QByteArray(1, 'x'); }},
        BadStream{"UnknownRecord", [] { return OneText(ByteBuilder().U8(99)); }},
        BadStream{"UnknownMetadata", [] { return (Header().U8(1).I32(1).I32(77).U8(11)).bytes; }},
        BadStream{"UnknownLibrary",
                  [] {
                      // Written out in full because Header() would add a library record. The class
                      // refers to library 5 and the stream defines none.
                      return (ByteBuilder()
                                  .U8(0)
                                  .I32(1)
                                  .I32(-1)
                                  .I32(1)
                                  .I32(0)
                                  .U8(5)
                                  .I32(1)
                                  .Text("A")
                                  .I32(0)
                                  .I32(5)
                                  .U8(11))
                          .bytes;
                  }},
        BadStream{"HugeMemberCount", [] { return (Header().U8(5).I32(1).Text("A").I32(0x7fffffff)).bytes; }},
        BadStream{"HugeArrayLength",
                  [] { return (Header().U8(15).I32(1).I32(0x40000000).U8(8).U8(11)).bytes; }},
        BadStream{"PrimitiveArrayPastTheEnd",
                  [] { return (Header().U8(15).I32(1).I32(1000).U8(8).U8(11)).bytes; }},
        BadStream{"TooManyNulls",
                  [] { return (Header().U8(16).I32(1).I32(2).U8(14).I32(0x7fffffff).U8(11)).bytes; }},
        BadStream{"RootIsAnArray", [] { return (Header().U8(16).I32(1).I32(0).U8(11)).bytes; }},
        BadStream{"NestedTooDeep",
                  [] {
                      // Each object's only member is the next object, written inline, 100 deep.
                      ByteBuilder b = Header();
                      b.U8(5).I32(1).Text("N").I32(1).Text("next").U8(2).I32(2);
                      // Ids 3 to 102 each reuse the root's class description, and the null after
                      // the loop closes the innermost object. The stream is otherwise complete, so
                      // depth is what must stop it.
                      for (int id = 3; id < 103; ++id)
                          b.U8(1).I32(id).I32(1);
                      return b.U8(10).U8(11).bytes;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });
