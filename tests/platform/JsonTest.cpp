/*
 * Tests the conversion between described structs and JSON text, in two parts. The first pins down
 * the rules for single values: member order, defaults, wrong kinds, number precision and nesting
 * depth. The second uses RapidJSON's own reader and writers as the reference and demands the same
 * values, the same errors at the same offsets and the same bytes. Random input comes from fixed
 * seeds, so a failing case comes back on the next run.
 */
#include "platform/Json.h"
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <rapidjson/error/en.h>
#include <string>
#include <string_view>

namespace Json = Platform::Json;

namespace {

// Stored as its number, 0 for Plain and 1 for Fancy. A number that belongs to neither, such as 7,
// is reported as the wrong kind and leaves the member as it was.
enum class Kind { Plain, Fancy };
BOOST_DESCRIBE_ENUM(Kind, Plain, Fancy)

struct Inner {
    QString text;
    float weight = 0;
};
// The JSON code knows a struct's members only through this description, so a field missing from
// the list would be neither written nor read. The names here are the keys in the file.
BOOST_DESCRIBE_STRUCT(Inner, (), (text, weight))

struct Record {
    // The name would sort last but is declared first, so output in alphabetical order would show
    // at once.
    QString zName = QStringLiteral("默认");
    int count = 3;
    float ratio = 0.7f;
    double precise = 0.1;
    bool flag = false;
    Kind kind = Kind::Plain;
    std::optional<QString> note;
    QList<Inner> items;
    // Keeps the order of insertion: the test inserts "z" before "a" and expects them written that
    // way.
    Platform::OrderedMap<QString, int> counts;
    unsigned total = 0;
};
BOOST_DESCRIBE_STRUCT(Record, (), (zName, count, ratio, precise, flag, kind, note, items, counts, total))

TEST(Json, MembersInDeclarationOrderShortestFloatsAndOptionalLeftOut) {
    // ratio holds 0.7f, which as a double is about 0.699999988. The text must be 0.7, the shortest
    // one that reads back to the same float, so floats can't simply be widened and printed. The
    // empty note must leave no key at all.
    Record r;
    r.items = {{QStringLiteral("a\"b"), 0.1f}};
    r.counts.insert(QStringLiteral("z"), 1);
    r.counts.insert(QStringLiteral("a"), 2);
    EXPECT_EQ(
        Json::ToJson(r),
        QByteArray(R"({"zName":"默认","count":3,"ratio":0.7,"precise":0.1,"flag":false,)"
                   R"("kind":0,"items":[{"text":"a\"b","weight":0.1}],"counts":{"z":1,"a":2},"total":0})"));
    r.note = QStringLiteral("n");
    EXPECT_TRUE(Json::ToJson(r, true).contains("\n    \"note\": \"n\",\n"));
}

TEST(Json, RoundTripKeepsEveryValue) {
    Record r;
    // Both characters outside the basic plane take two UTF-16 units in a QString and four bytes in
    // UTF-8, so a conversion unit by unit would break them.
    r.zName = QStringLiteral("😀 emoji and 𠀀");
    r.ratio = 1e-7f;
    r.items = {{QStringLiteral("x"), 3.25f}, {QStringLiteral("y"), -0.5f}};
    Record back;
    // Emptied so that the text found afterwards can only come from the JSON.
    back.zName.clear();
    ASSERT_TRUE(Json::FromJson(Json::ToJson(r), back));
    EXPECT_EQ(back.zName, r.zName);
    EXPECT_EQ(back.ratio, r.ratio);
    ASSERT_EQ(back.items.size(), 2);
    EXPECT_EQ(back.items[1].weight, -0.5f);
}

TEST(Json, AMemberOfTheWrongKindIsDamageAndTheOthersAreKept) {
    // Whole means that everything fitted, WrongKind that at least one member was skipped while the
    // rest was read, NotJson that the text could not be parsed.
    struct Row {
        const char* name;
        const char* text;
        Json::Outcome outcome;
        const char* where; // the first wrong member the error names
        // What count must hold afterwards: the number from the text, or its default 3 where the
        // text gives none or a bad one. The truncated row has a 4 in it but expects 3, so nothing
        // may be stored before the whole text has parsed.
        int count;
    } rows[] = {
        {"missing members keep defaults", R"({"zName":"x"})", Json::Outcome::Whole, "", 3},
        {"unknown members are skipped", R"({"other":[1,2],"count":9})", Json::Outcome::Whole, "", 9},
        {"null keeps the default", R"({"count":null,"ratio":null})", Json::Outcome::Whole, "", 3},
        {"comments and trailing commas", "{ /* note */ \"count\": 4, }", Json::Outcome::Whole, "", 4},
        {"integral floats read as integers", R"({"count":3.0,"total":3.0})", Json::Outcome::Whole, "", 3},
        {"a text where a number belongs", R"({"count":"many","flag":true})", Json::Outcome::WrongKind,
         "count", 3},
        {"an object where a list belongs", R"({"items":{},"count":5})", Json::Outcome::WrongKind, "items", 5},
        {"a text where a flag belongs", R"({"flag":"true","count":6})", Json::Outcome::WrongKind, "flag", 6},
        {"a number inside a list of records", R"({"items":[{"text":"a"},{"text":7}],"count":7})",
         Json::Outcome::WrongKind, "items[1].text", 7},
        {"a fraction is no integer", R"({"count":3.5})", Json::Outcome::WrongKind, "count", 3},
        {"a negative unsigned", R"({"total":-1,"count":8})", Json::Outcome::WrongKind, "total", 8},
        {"an enum value out of range", R"({"kind":7,"count":2})", Json::Outcome::WrongKind, "kind", 2},
        {"an integer past int", R"({"count":3000000000})", Json::Outcome::WrongKind, "count", 3},
        {"truncated", R"({"count": 4)", Json::Outcome::NotJson, "", 3},
        {"empty", "", Json::Outcome::NotJson, "", 3},
        {"an array at the top", "[1]", Json::Outcome::NotJson, "", 3},
    };
    for (const auto& row : rows) {
        Record r;
        QString error;
        EXPECT_EQ(Json::ReadRecord(QByteArray(row.text), r, &error), row.outcome) << row.name;
        EXPECT_EQ(r.count, row.count) << row.name;
        EXPECT_EQ(r.kind, Kind::Plain) << row.name;
        if (row.outcome != Json::Outcome::Whole) {
            EXPECT_FALSE(error.isEmpty()) << row.name;
        }
        if (*row.where) {
            // The error ends with the path to the first wrong member, list positions included, as
            // in items[1].text.
            EXPECT_TRUE(error.endsWith(QLatin1String(row.where))) << row.name << ": " << error.toStdString();
        }
        // FromJson is the yes-or-no form: damage in a single member already makes it false,
        // although the other members have been read.
        EXPECT_EQ(Json::FromJson(QByteArray(row.text), r), row.outcome == Json::Outcome::Whole) << row.name;
    }
    // The damage lies in the second list element. The enum before it, the first element and the
    // length of the list must survive.
    Record fancy;
    EXPECT_EQ(Json::ReadRecord(R"({"kind":1,"items":[{"text":"a"},{"text":7}]})", fancy),
              Json::Outcome::WrongKind);
    EXPECT_EQ(fancy.kind, Kind::Fancy);
    ASSERT_EQ(fancy.items.size(), 2) << "the element with a wrong member keeps its place";
    EXPECT_EQ(fancy.items[0].text, QStringLiteral("a"));
}

TEST(Json, NumbersReadBackExactlyAndOutOfRangeOnesDoNotBreakTheRecord) {
    for (double value :
         {1e-30, 0.30000000000000004, 5e-324, 1.7976931348623157e308, -2.5e-308, 123456789.123}) {
        // Seventeen significant digits are enough to tell any two doubles apart, so an exact
        // reader must return the very same value.
        const QByteArray text = "{\"value\":" + QByteArray::number(value, 'g', 17) + "}";
        auto doc = Json::Parse(text);
        ASSERT_TRUE(doc) << text.constData();
        EXPECT_EQ((*doc)["value"].GetDouble(), value) << text.constData();
    }
    // Numbers too small for a double become zero and the text stays valid. The long row has no
    // exponent, so its smallness has to come from counting the digits after the point.
    struct Row {
        const char* text;
        double value;
    } extremes[] = {{"1e-400", 0.0},
                    {"-1e-400", -0.0},
                    {"0."
                     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                     "0000000000000000000000000000000000000000000000000000000000000000001",
                     0.0}};
    for (const auto& row : extremes) {
        auto doc = Json::Parse(QByteArray("[") + row.text + "]");
        ASSERT_TRUE(doc) << row.text;
        EXPECT_EQ((*doc)[0].GetDouble(), row.value) << row.text;
    }
    EXPECT_FALSE(Json::Parse("[1e400]")); // too large for a double: not read as anything
    // Starts at -1 so that a rejected number that was stored all the same would be noticed.
    qint64 big = -1;
    EXPECT_EQ(Json::ReadRecord("46744073709551640737.5", big), Json::Outcome::WrongKind);
    EXPECT_EQ(big, -1);
    // This is -(2^53 + 1), which a double can't hold; read by way of a double it would end in 992.
    ASSERT_TRUE(Json::FromJson("-9007199254740993", big));
    EXPECT_EQ(big, -9007199254740993LL);
}

TEST(Json, EveryNumberTheWritersPrintReadsBackToTheSameBits) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        // Random bits rather than random values, so that all magnitudes turn up, very small
        // numbers included. The float takes 32 of the same 64 bits, starting at bit 17.
        const quint64 bits = random();
        double d;
        float f;
        const auto half = quint32(bits >> 17);
        std::memcpy(&d, &bits, sizeof d);
        std::memcpy(&f, &half, sizeof f);
        // Infinities and NaN are left out: NaN equals nothing, itself included, so the comparisons
        // below would fail for it.
        if (!std::isfinite(d) || !std::isfinite(f))
            continue;
        // ToJson gives a list such as [0.5]; mid and chopped take off its brackets so that four
        // numbers can share one array. They are the shortest double, the shortest float, the
        // double with 17 digits and the float with 9, one before the point and 8 after it, which
        // is enough for any float.
        const QByteArray text = "[" + Json::ToJson(std::vector<double>{d}).mid(1).chopped(1) + "," +
                                Json::ToJson(std::vector<float>{f}).mid(1).chopped(1) + "," +
                                QByteArray::number(d, 'g', 17) + "," + QByteArray::number(double(f), 'e', 8) +
                                "]";
        auto doc = Json::Parse(text);
        ASSERT_TRUE(doc) << text.constData();
        const auto& a = *doc;
        EXPECT_EQ(a[0].GetDouble(), d) << text.constData();
        EXPECT_EQ(a[1].GetFloat(), f) << text.constData();
        EXPECT_EQ(a[2].GetDouble(), d) << text.constData();
        // The 9 digits are read as a double first and then narrowed, and this second rounding must
        // still give the same float.
        EXPECT_EQ(float(a[3].GetDouble()), f) << text.constData();
    }
}

TEST(Json, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // nested(2) is "[[]]".
    const auto nested = [](int depth) -> QByteArray {
        return QByteArray(depth, '[') + QByteArray(depth, ']');
    };
    EXPECT_TRUE(Json::Parse(nested(500)));
    QString error;
    // Must come back as an ordinary error. A reader that called itself for each level without a
    // limit could run out of stack here and end the whole test program.
    EXPECT_FALSE(Json::Parse(nested(200000), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nesting"))) << error.toStdString();
}

} // namespace

// The reader and the writers stand in for RapidJSON's own, which wrote and read every file
// the app keeps before: they must take and make the very same texts.
namespace {

// Flags for the reference reader. Full precision isn't among them, which is why Same grants
// doubles a small tolerance; the iterative flag keeps that reader from recursing into deep input.
constexpr unsigned EARLIER_FLAGS = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
                                   rapidjson::kParseNanAndInfFlag | rapidjson::kParseIterativeFlag;

// The same values: kinds alike, numbers within the rounding of RapidJSON's own conversion.
bool Same(const Json::Value& a, const Json::Value& b) {
    if (a.IsNumber() || b.IsNumber()) {
        // The kinds must agree as well as the values, so 1 and 1.0 count as different.
        if (!a.IsNumber() || !b.IsNumber() || a.IsDouble() != b.IsDouble() || a.IsInt64() != b.IsInt64() ||
            a.IsUint64() != b.IsUint64())
            return false;
        const double x = a.GetDouble(), y = b.GetDouble();
        // Plain equality comes first because two equal infinities have no usable difference. The
        // tolerance is relative, a few units in the last place of a double, and is zero when x is
        // zero.
        return x == y || (std::isnan(x) && std::isnan(y)) || std::abs(x - y) <= 1e-15 * std::abs(x);
    }
    if (a.GetType() != b.GetType())
        return false;
    if (a.IsString())
        return std::string_view(a.GetString(), a.GetStringLength()) ==
               std::string_view(b.GetString(), b.GetStringLength());
    if (a.IsArray()) {
        if (a.Size() != b.Size())
            return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!Same(a[i], b[i]))
                return false;
    }
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount())
            return false;
        // Members are paired by position, so their order must match too and repeated keys are
        // compared one by one. The equal counts checked before keep y within its object.
        for (auto x = a.MemberBegin(), y = b.MemberBegin(); x != a.MemberEnd(); ++x, ++y)
            if (!Same(x->name, y->name) || !Same(x->value, y->value))
                return false;
    }
    return a.IsBool() ? a.GetBool() == b.GetBool() : true;
}

// Empty when the reader takes `text` as RapidJSON's reader did: the same values, or the
// same error at the same offset; else what differs.
std::string Disagreement(const QByteArray& text) {
    QString error;
    const auto ours = Json::Parse(text, &error);
    Json::Document theirs;
    theirs.Parse<EARLIER_FLAGS>(text.constData(), size_t(text.size()));
    if (theirs.HasParseError()) {
        // Builds the message in the form Json::Parse uses, so comparing the two texts checks the
        // kind of error and its place in one step.
        const QString expected =
            QStringLiteral("%1 at offset %2")
                .arg(QString::fromUtf8(rapidjson::GetParseError_En(theirs.GetParseError())))
                .arg(theirs.GetErrorOffset());
        // When the reference refuses a text, our reader must refuse it with the same message;
        // accepting it counts as a disagreement.
        return !ours && error == expected
                   ? std::string()
                   : "expected " + expected.toStdString() + ", got " +
                         (ours ? Json::Stringify(*ours).toStdString() : error.toStdString());
    }
    if (!ours)
        return "refused (" + error.toStdString() + "), expected " + Json::Stringify(theirs).toStdString();
    return Same(*ours, theirs)
               ? std::string()
               : Json::Stringify(*ours).toStdString() + " against " + Json::Stringify(theirs).toStdString();
}

} // namespace

TEST(Json, TheReaderTakesEveryTextAsRapidJsonsOwnReaderDid) {
    // Each text goes through a QByteArray made from a plain pointer, which ends at the first NUL.
    // The row with \0 therefore only tests "[1]" here.
    const char* texts[] = {
        R"({"a": [1, -2, 0.5, 1e5, 1E-2, 0, -0, 4294967295, 4294967296, -2147483648, -2147483649,)"
        R"( 18446744073709551615, 18446744073709551616, -9223372036854775809], "b": {}, "c": [],})",
        R"(["x\"y\\z\/\b\f\n\r\t\u00e9\u4e2d\ud83d\ude00\u0000", "中文", ""])",
        "// a comment\n{\"k\": /* inside */ [1, 2,],\n \"s\": true, \"n\": null, \"f\": false}",
        "[NaN, -NaN, Infinity, -Infinity, Inf, -Inf, NaN.5, Inf1e5, NInf]",
        "\xEF\xBB\xBF[1]",
        "\xEF[1]",
        "\xBB\xBF[1]",
        "[1]\0[2]",
        "  \n\t[1]  ",
        "",
        "  ",
        "[",
        "]",
        ":",
        "[1 2]",
        "[,1]",
        "[1,,]",
        "{,}",
        "{\"a\" 1}",
        "{1: 2}",
        "{\"a\":1,,}",
        "{\"a\":}",
        "{\"a\"",
        "[\"abc",
        "[\"a\x01\"]",
        "[\"\\x\"]",
        "[\"\\u12g4\"]",
        "[\"\\ud800\"]",
        "[\"\\ud800\\u0041\"]",
        "[\"\\udc00\"]",
        "[tru]",
        "[nul]",
        "[falsy]",
        "[1.]",
        "[1e]",
        "[1e+]",
        "[-]",
        "[01]",
        "[.5]",
        "[+1]",
        "[1]x",
        "/*",
        "/* unended",
        "/x",
        "[1] // after",
        "[1] /* after */",
        "[1e308, 1e309, 1.5e308, 17976931348623157e292, 1e-400, -1e-400, 0.1e310, 100e307]",
        "[123456789012345678901234567890, -123456789012345678901234567890]",
    };
    for (const char* text : texts)
        EXPECT_EQ(Disagreement(QByteArray(text)), "") << text;
    // The explicit length of 7, three bytes on either side of the NUL, hands over the part behind
    // it as well.
    EXPECT_EQ(Disagreement(QByteArray("[1]\0[2]", 7)), "") << "a NUL ends the text";

    // Every text one to four edits away from a few seeds.
    std::mt19937 random(7);
    // Mostly characters that mean something to a JSON reader, plus a control character and two
    // bytes that are no UTF-8 by themselves. Random letters would rarely reach the interesting
    // branches.
    const char alphabet[] = "{}[]\",:/*\\-+.0123456789eEaNIfinltrsu \n\t\x01\x80\xff";
    for (const char* seed : {texts[0], texts[1], texts[2], texts[3]}) {
        for (int i = 0; i < 3000; ++i) {
            QByteArray text(seed);
            for (int edits = 1 + int(random() % 4); edits > 0; --edits) {
                // The position may be one past the last byte, so an insertion can also append. A
                // removal or replacement there does nothing.
                const qsizetype at = qsizetype(random() % uint32_t(text.size() + 1));
                const char c = alphabet[random() % (sizeof alphabet - 1)];
                // About one edit in three inserts; the others remove or replace in equal shares.
                if (random() % 3 == 0)
                    text.insert(at, c);
                else if (at < text.size())
                    random() % 2 ? void(text.remove(at, 1)) : void(text[at] = c);
            }
            // Stops at the first difference instead of printing thousands. The text is
            // percent-encoded because it may hold control characters and broken UTF-8.
            ASSERT_EQ(Disagreement(text), "") << text.toPercentEncoding().constData();
        }
    }
}

namespace {

struct Nested {
    QString name;
    std::vector<float> vector;
    QList<double> weights;
    std::optional<int> maybe;
    // The type contains a list of itself, so the writers are tested on recursion and on the
    // indentation of deeper levels.
    QList<Nested> children;
    Platform::OrderedMap<QString, QList<QString>> tags;
};
BOOST_DESCRIBE_STRUCT(Nested, (), (name, vector, weights, maybe, children, tags))

struct Everything {
    QString text;
    bool on = true;
    int small = -7;
    // Above the largest int, so writing it as a signed number would turn it negative.
    unsigned positive = 4000000000u;
    // The smallest value has no positive counterpart in 64 bits, so a writer that just negates it
    // before printing would overflow.
    qint64 large = std::numeric_limits<qint64>::min();
    quint64 larger = std::numeric_limits<quint64>::max();
    // Equal to zero in comparisons but printed with its sign, so a shortcut for zero would show up
    // here.
    float single = -0.0f;
    double twice = 1e-300;
    Kind kind = Kind::Fancy;
    std::vector<float> none;
    QList<Nested> nested;
    Platform::OrderedMap<QString, int> empty;
};
BOOST_DESCRIBE_STRUCT(Everything, (),
                      (text, on, small, positive, large, larger, single, twice, kind, none, nested, empty))

template <class Writer> QByteArray WrittenBy(const Everything& value) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    // Only the pretty writer has SetIndent, so the call must not even be compiled for the plain
    // one. Four spaces match the indented form of ToJson.
    if constexpr (std::is_same_v<Writer, rapidjson::PrettyWriter<rapidjson::StringBuffer>>)
        w.SetIndent(' ', 4);
    // The same Json::Write walks the value for both sides, so a difference in the bytes can only
    // come from the writer.
    Json::Write(w, value);
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

} // namespace

TEST(Json, TheWritersWriteWhatRapidJsonsOwnWritersWrote) {
    Everything e;
    e.text = QString::fromUtf8("quote \" backslash \\ slash / controls \b\f\n\r\t\x01\x1f del \x7f 中文 😀 ") +
             QChar(u'\0') + QStringLiteral(" end");
    Nested leaf{QStringLiteral("叶"), {}, {}, 3, {}, {}};
    // The floats include the largest finite one and 16777217, which is 2^24 + 1 and gets rounded
    // to 16777216. NaN and infinity have no form in standard JSON, so here the output only has to
    // agree with the reference.
    Nested branch{QStringLiteral("枝"),
                  {0.1f, -1.5f, 1e-7f, 3.4028235e38f, std::numeric_limits<float>::quiet_NaN(),
                   std::numeric_limits<float>::infinity(), 0.0f, 16777217.0f},
                  {0.30000000000000004, -2.5e-308, std::numeric_limits<double>::quiet_NaN(), 1e21},
                  std::nullopt,
                  {leaf, leaf},
                  {}};
    // A quote in a key has to be escaped just as in a value.
    branch.tags.insert(QStringLiteral("a\"key"), {QStringLiteral("x"), QStringLiteral("y")});
    branch.tags.insert(QStringLiteral("空"), {});
    e.nested = {branch, leaf};
    EXPECT_EQ(Json::ToJson(e, true), WrittenBy<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(e));
    EXPECT_EQ(Json::ToJson(e), WrittenBy<rapidjson::Writer<rapidjson::StringBuffer>>(e));
    // The defaults leave every list and map empty, which checks how the indented form prints
    // containers without content.
    EXPECT_EQ(Json::ToJson(Everything{}, true),
              WrittenBy<rapidjson::PrettyWriter<rapidjson::StringBuffer>>({}));
}
