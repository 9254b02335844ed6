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

} // namespace
