#include "platform/Json.h"
#include <gtest/gtest.h>

namespace Json = Platform::Json;

namespace {

enum class Kind { Plain, Fancy };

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
};
BOOST_DESCRIBE_STRUCT(Record, (), (zName, count, ratio, precise, flag, kind, note, items, counts))

TEST(Json, MembersInDeclarationOrderShortestFloatsAndOptionalLeftOut) {
    Record r;
    r.items = {{QStringLiteral("a\"b"), 0.1f}};
    r.counts.insert(QStringLiteral("z"), 1);
    r.counts.insert(QStringLiteral("a"), 2);
    EXPECT_EQ(Json::ToJson(r),
              QByteArray(R"({"zName":"默认","count":3,"ratio":0.7,"precise":0.1,"flag":false,)"
                         R"("kind":0,"items":[{"text":"a\"b","weight":0.1}],"counts":{"z":1,"a":2}})"));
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

TEST(Json, TheReaderIsTolerantButRefusesWhatIsNotJson) {
    struct Row {
        const char* name;
        const char* text;
        bool parses;
        int count;
    } rows[] = {
        {"missing members keep defaults", R"({"zName":"x"})", true, 3},
        {"a member of the wrong kind keeps its default", R"({"count":"many"})", true, 3},
        {"unknown members are skipped", R"({"other":[1,2],"count":9})", true, 9},
        {"comments and trailing commas", "{ /* note */ \"count\": 4, }", true, 4},
        {"truncated", R"({"count": 4)", false, 3},
        {"empty", "", false, 3},
        {"an array at the top", "[1]", false, 3},
    };
    for (const auto& row : rows) {
        Record r;
        QString error;
        EXPECT_EQ(Json::FromJson(QByteArray(row.text), r, &error), row.parses) << row.name;
        EXPECT_EQ(r.count, row.count) << row.name;
        if (!row.parses) {
            EXPECT_FALSE(error.isEmpty()) << row.name;
        }
    }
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
    ASSERT_TRUE(Json::FromJson("46744073709551640737.5", big));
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
