#include "platform/Json.h"
#include <gtest/gtest.h>

namespace Json = Platform::Json;

namespace {

enum class Kind { Plain, Fancy };
BOOST_DESCRIBE_ENUM(Kind, Plain, Fancy)

struct Inner {
    QString text;
    float weight = 0;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (text, weight))

struct Record {
    QString zName = QStringLiteral("默认");
    int count = 3;
    float ratio = 0.7f;
    double precise = 0.1;
    bool flag = false;
    Kind kind = Kind::Plain;
    std::optional<QString> note;
    QList<Inner> items;
    Platform::OrderedMap<QString, int> counts;
    unsigned total = 0;
};
BOOST_DESCRIBE_STRUCT(Record, (), (zName, count, ratio, precise, flag, kind, note, items, counts, total))

TEST(Json, MembersInDeclarationOrderShortestFloatsAndOptionalLeftOut) {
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
    r.zName = QStringLiteral("😀 emoji and 𠀀");
    r.ratio = 1e-7f;
    r.items = {{QStringLiteral("x"), 3.25f}, {QStringLiteral("y"), -0.5f}};
    Record back;
    back.zName.clear();
    ASSERT_TRUE(Json::FromJson(Json::ToJson(r), back));
    EXPECT_EQ(back.zName, r.zName);
    EXPECT_EQ(back.ratio, r.ratio);
    ASSERT_EQ(back.items.size(), 2);
    EXPECT_EQ(back.items[1].weight, -0.5f);
}

TEST(Json, AMemberOfTheWrongKindIsDamageAndTheOthersAreKept) {
    struct Row {
        const char* name;
        const char* text;
        Json::Outcome outcome;
        const char* where; // the first wrong member the error names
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
            EXPECT_TRUE(error.endsWith(QLatin1String(row.where))) << row.name << ": " << error.toStdString();
        }
        EXPECT_EQ(Json::FromJson(QByteArray(row.text), r), row.outcome == Json::Outcome::Whole) << row.name;
    }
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
        const QByteArray text = "{\"value\":" + QByteArray::number(value, 'g', 17) + "}";
        auto doc = Json::Parse(text);
        ASSERT_TRUE(doc) << text.constData();
        EXPECT_EQ((*doc)["value"].GetDouble(), value) << text.constData();
    }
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
    qint64 big = -1;
    EXPECT_EQ(Json::ReadRecord("46744073709551640737.5", big), Json::Outcome::WrongKind);
    EXPECT_EQ(big, -1);
    ASSERT_TRUE(Json::FromJson("-9007199254740993", big));
    EXPECT_EQ(big, -9007199254740993LL);
}

TEST(Json, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const auto nested = [](int depth) -> QByteArray {
        return QByteArray(depth, '[') + QByteArray(depth, ']');
    };
    EXPECT_TRUE(Json::Parse(nested(500)));
    QString error;
    EXPECT_FALSE(Json::Parse(nested(200000), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nesting"))) << error.toStdString();
}

} // namespace
