/*
 * Checks that the user name survives a restart in a JSON file and that a damaged file is never
 * simply overwritten. Each test works on a path in its own temporary directory, opens a manager
 * there, and compares the name it reports and the bytes on disk. A second manager on the same path
 * plays the next start of the program.
 */
#include "login/DataBaseManager.h"
#include "platform/Files.h"
#include "support/RowName.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Tavik::DataBaseManager;

class DataBaseManagerTest : public ::testing::Test {
protected:
    QString Path() const { return QDir(dir.path()).filePath(QStringLiteral("user_data.json")); }
    // Lists the copies set aside beside the record, whose names end in a varying part after the
    // dash.
    QStringList Aside() const {
        return QDir(dir.path()).entryList({QStringLiteral("user_data.json.unreadable-*")});
    }
    QTemporaryDir dir;
};

TEST_F(DataBaseManagerTest, TheNameIsSavedAloneAndReadBackAtTheNextStart) {
    {
        // The block ends this manager before the file is read, as the test does not call Flush
        // here.
        DataBaseManager db(Path());
        EXPECT_EQ(db.GetUserName(), QString());
        db.SaveUserName(QStringLiteral("测试账号"));
    }
    EXPECT_EQ(*Platform::Files::Read(Path()), QByteArray(R"({
    "userName": "测试账号",
    "unionId": "",
    "openId": "",
    "loginTime": 0
})"));
    DataBaseManager db(Path());
    EXPECT_EQ(db.GetUserName(), QStringLiteral("测试账号"));
    EXPECT_FALSE(db.IsUserLoggedIn());
}

struct Unreadable {
    const char* name;
    // Written to disk as they are, and compared again with the copy set aside.
    QByteArray bytes;
    const char* keptName = ""; // what reads of the record is kept
};
VELMORA_ROW_PRINTS_ITS_NAME(Unreadable)

class UnreadableUserDataTest : public DataBaseManagerTest,
                               public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableUserDataTest, KeepsWhatReadsAndIsCopiedAsideBeforeTheNextSave) {
    ASSERT_TRUE(Platform::Files::WriteAtomic(Path(), GetParam().bytes));
    DataBaseManager db(Path());
    EXPECT_EQ(db.GetUserName(), QString::fromUtf8(GetParam().keptName));
    // The copy exists before the save below, so the save cannot cost the old bytes.
    ASSERT_EQ(Aside().size(), 1);
    EXPECT_EQ(*Platform::Files::Read(QDir(dir.path()).filePath(Aside()[0])), GetParam().bytes);
    db.SaveUserName(QStringLiteral("新同事"));
    // The first manager is still alive when the next one reads the file, so the name must be on
    // disk by now.
    ASSERT_TRUE(db.Flush());
    EXPECT_EQ(DataBaseManager(Path()).GetUserName(), QStringLiteral("新同事"));
}

// A wrong type in another field does not lose a readable name. The one-megabyte record is
// well-formed JSON, yet it is set aside with no name kept.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableUserDataTest,
    ::testing::Values(Unreadable{"Empty", ""}, Unreadable{"Garbled", "{\"userName\": \"半"},
                      Unreadable{"NotARecord", "[\"a\"]"},
                      Unreadable{"NameOfTheWrongType", R"({"userName": 5, "loginTime": 0})"},
                      Unreadable{"TimeOfTheWrongType", R"({"userName": "小林", "loginTime": "today"})",
                                 "小林"},
                      Unreadable{"IdOfTheWrongType", R"({"userName": "小林", "unionId": 7})", "小林"},
                      Unreadable{"OneMegabyte", "{\"userName\": \"" + QByteArray(1 << 20, 'x') + "\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
