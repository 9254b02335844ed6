/*
 * Checks that memo data survives a round trip through its JSON text and that the store copes with
 * text it cannot fully read. The first test looks at the written text itself. The table test puts
 * each row's text into the settings, loads it through a store and compares the task count with the
 * row. Damaged text must also turn up unchanged under a separate key.
 */
#include "memo/MemoRecords.h"
#include "memo/MemoStore.h"
#include "platform/Settings.h"
#include "support/RowName.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {

using Memo::MemoData;
using Memo::MemoStore;

TEST(MemoRecords, WriteTheStoredShapeInOrder) {
    TestSupport::TestEngine engine;
    MemoData data;
    data.AddTask({QStringLiteral("买牛奶"), true});
    const QString json = QString::fromUtf8(data.ToJson());
    EXPECT_LT(json.indexOf(u"\"version\""), json.indexOf(u"\"tasks\""));
    EXPECT_LT(json.indexOf(u"\"content\""), json.indexOf(u"\"updatedAt\""));
    EXPECT_TRUE(json.contains(u'\n')); // pretty-printed
    // Reading the text back must give the one completed task and raise no damage flag.
    const auto read = MemoData::FromJson(data.ToJson());
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.data.GetCompletedTaskCount(), 1);
}

struct Stored {
    const char* name;
    QString text;
    int rows;
    // Independent of rows: a text can yield tasks and still be set aside, as
    // WrongShapeKeepsWhatRead does with one task.
    bool setAside;
};
VELMORA_ROW_PRINTS_ITS_NAME(Stored)

class StoredRecords : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredRecords, LoadWhatReadsAndKeepTheRestAside) {
    TestSupport::TestEngine engine;
    auto& settings = engine->Settings();
    // A null text leaves the key unwritten, so the Missing row loads from settings without an
    // entry.
    if (!GetParam().text.isNull())
        settings.SetString(MemoStore::KEY, GetParam().text);
    MemoStore store(settings);
    const MemoData data = store.Load();
    EXPECT_EQ(data.GetTaskCount(), GetParam().rows);
    EXPECT_EQ(!store.SetAsideKey().isEmpty(), GetParam().setAside);
    if (GetParam().setAside) {
        EXPECT_TRUE(store.SetAsideKey().startsWith(MemoStore::KEY + QStringLiteral(".unreadable-")));
        // The copy must equal the original text, so nothing the loader could not read is lost.
        EXPECT_EQ(settings.GetString(store.SetAsideKey()), GetParam().text);
        store.Load(); // the same damaged text is not copied twice
        EXPECT_EQ(settings.AllKeys().filter(QStringLiteral(".unreadable-")).size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredRecords,
    ::testing::Values(
        Stored{"Missing", QString(), 0, false}, Stored{"Empty", QStringLiteral(""), 0, false},
        Stored{"Whole", QStringLiteral(R"({"version":1,"tasks":[{"content":"a","isCompleted":true}]})"), 1,
               false},
        Stored{"VersionZeroReadsAsOne", QStringLiteral(R"({"version":0,"tasks":[{"content":"a"}]})"), 1,
               false},
        Stored{"CutShort", QStringLiteral(R"({"version":1,"tasks":[{"content":"a")"), 0, true},
        Stored{"WrongShapeKeepsWhatRead",
               QStringLiteral(R"({"version":"one","tasks":[{"content":"a","isCompleted":false}]})"), 1, true},
        Stored{"NotAnObject", QStringLiteral("[1,2,3]"), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
