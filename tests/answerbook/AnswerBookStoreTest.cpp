/*
 * Runs the answer book through saving and loading with its stored data intact, damaged or missing,
 * and checks what is restored and what is written back. The record is kept in a file and in two
 * base64 texts in the settings, the primary and the backup, while older keys hold the tables as
 * separate texts. LoadChain saves a short history, applies one row's damage, boots again and looks
 * at the result. Store boots from hand-made records or compares the places that a save has
 * written.
 */
#include "answerbook/AnswerBookFixture.h"
#include "answerbook/AnswerBookSave.h"
#include "platform/ChecksummedStore.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "support/RowName.h"
#include <QFile>
#include <QtEndian>

using namespace Backpack;

namespace {

const QString PRIMARY = QStringLiteral("AnswerBookData_V3");
const QString BACKUP = QStringLiteral("AnswerBookData_V3_Bak");
const QString OLDER_KEYS[] = {
    QStringLiteral("AnswerBook_KeywordConfigs"), QStringLiteral("AnswerBook_SongChatConfigs"),
    QStringLiteral("AnswerBook_GeneralChatConfig"), QStringLiteral("AnswerBook_BranchConfigs")};

/// A stored state to start from: what a row does to the three copies and the older keys.
struct ChainRow {
    const char* name;
    // Runs between the quit that saved two messages and the second boot, so it finds a complete
    // set of stored data to harm.
    std::function<void(TestSupport::AnswerBookFixture&)> damage;
    int restoredRecords;    // history records after the load
    bool flag;              // the restored flag stored
    bool fileValidAfter;    // the file holds a valid record after the load
    bool primaryValidAfter; // the primary copy likewise
    // Each prefix must match a set-aside name and the counts must be equal, so an unexpected extra
    // fails the row too.
    QStringList setAside;   // prefixes of what was set aside
};
VELMORA_ROW_PRINTS_ITS_NAME(ChainRow)

class LoadChain : public TestSupport::AnswerBookFixture, public ::testing::WithParamInterface<ChainRow> {
public:
    // The file is the encoded stream followed by its checksum as four little-endian bytes. The
    // trailer is cut off before decoding, because the decoder rejects bytes after the end, and is
    // then compared with a checksum recomputed from the record. A file that cannot be read or has
    // at most 8 bytes counts as invalid.
    bool FileValid() const {
        const auto bytes = Platform::Files::Read(File());
        if (!bytes || bytes->size() <= 8)
            return false;
        auto record = DecodeAnswerBookSave(bytes->left(bytes->size() - 4));
        return record &&
               qFromLittleEndian<quint32>(bytes->constData() + bytes->size() - 4) == CalculateCRC32(*record);
    }
    // A settings copy is base64 of the bare stream, without the file's trailer, so the checksum to
    // compare is the one inside the record.
    bool CopyValid(const QString& key) {
        const auto stream = Platform::Crypto::Base64Decode(Settings().GetString(key));
        const auto record = stream ? DecodeAnswerBookSave(*stream) : std::nullopt;
        return record && record->crc32 == CalculateCRC32(*record);
    }
};

// The last byte belongs to the checksum trailer, so the record in front still decodes and the
// trailer comparison has to detect the damage. XOR with a nonzero value guarantees a change. The
// file must exist and hold at least one byte.
void FlipLastByte(const QString& path) {
    QByteArray bytes = *Platform::Files::Read(path);
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x5a);
    Platform::Files::WriteAtomic(path, bytes);
}
void CutCopy(Platform::Settings& s, const QString& key) {
    s.SetString(key, s.GetString(key).left(s.GetString(key).size() / 2));
}
/// Writes the stored record back to all three places with a history text that no longer
/// reads, under a checksum that holds.
void BreakHistoryEverywhere(TestSupport::AnswerBookFixture& f) {
    const QByteArray bytes = *Platform::Files::Read(f.File());
    AnswerBookSaveData d = *DecodeAnswerBookSave(bytes.left(bytes.size() - 4));
    // The JSON stops in the middle of a string. The checksum is computed after this change, so the
    // record passes that check and fails when its history is parsed.
    d.bubbleHistoryJson = QStringLiteral("{\"records\": [{\"bubbleText\": \"记住");
    d.crc32 = CalculateCRC32(d);
    const QByteArray stream = EncodeAnswerBookSave(d);
    Platform::Files::WriteAtomic(f.File(), Platform::ChecksummedCopies::FileBytes(stream, d.crc32));
    f.Settings().SetString(PRIMARY, Platform::ChecksummedCopies::CopyText(stream));
    f.Settings().SetString(BACKUP, Platform::ChecksummedCopies::CopyText(stream));
}
// The older keys stay, so on its own this leaves a state from which the tables can still be
// loaded.
void DeleteSaves(TestSupport::AnswerBookFixture& f, Platform::Settings& s) {
    QFile::remove(f.Path(QStringLiteral("answerbook_data_v3.dat")));
    s.DeleteKey(PRIMARY);
    s.DeleteKey(BACKUP);
}

} // namespace

TEST_P(LoadChain, TheFirstValidSourceWinsAndOnlyWhatTheRulesSayIsRewritten) {
    Boot();
    Send(QStringLiteral("记住这句"));
    Send(QStringLiteral("还有这句"));
    Quit();
    // A new engine over the same directory provides the Settings that the damage step works on
    // between the two runs. The flush comes before the second Boot so that the changed values are
    // stored by then.
    engine = std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(10, 0)),
                                                       dir.path(), true);
    GetParam().damage(*this);
    Settings().Flush();
    Boot(QDateTime(QDate(2026, 2, 14), QTime(10, 0)));
    Landed();

    EXPECT_EQ(book->GetBubbleHistoryCount(), GetParam().restoredRecords);
    EXPECT_EQ(RestoredFlag(), GetParam().flag);
    EXPECT_EQ(FileValid(), GetParam().fileValidAfter);
    EXPECT_EQ(CopyValid(PRIMARY), GetParam().primaryValidAfter);
    const QStringList aside = SetAside();
    EXPECT_EQ(aside.size(), GetParam().setAside.size()) << aside.join(QLatin1Char(' ')).toStdString();
    for (const QString& prefix : GetParam().setAside)
        EXPECT_TRUE(std::any_of(aside.begin(), aside.end(), [&](const QString& n) {
            return n.startsWith(prefix);
        })) << prefix.toStdString();
    Step(1);
    // With the flag set the chat shows one bubble per restored record after the step, otherwise
    // none.
    EXPECT_EQ(chat->bubbles.size(), GetParam().flag ? GetParam().restoredRecords : 0);
}

// While the file is valid, a broken copy is set aside but not rewritten: PrimaryCut ends with the
// primary still invalid. Once the file itself is damaged, the history comes from a copy, and file
// and primary are both valid afterwards.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LoadChain,
    ::testing::Values(ChainRow{"Intact", [](TestSupport::AnswerBookFixture&) {}, 2, true, true, true, {}},
                      ChainRow{"FileFlipped",
                               [](TestSupport::AnswerBookFixture& f) { FlipLastByte(f.File()); },
                               2,
                               true,
                               true,
                               true,
                               {QStringLiteral("answerbook_data_v3.dat.unreadable-")}},
                      ChainRow{"PrimaryCut",
                               [](TestSupport::AnswerBookFixture& f) { CutCopy(f.Settings(), PRIMARY); },
                               2,
                               true,
                               true,
                               false,
                               {QStringLiteral("AnswerBookData_V3.unreadable-")}},
                      ChainRow{"BackupGarbage",
                               [](TestSupport::AnswerBookFixture& f) {
                                   f.Settings().SetString(BACKUP, QStringLiteral("not base64 at all!"));
                               },
                               2,
                               true,
                               true,
                               true,
                               {QStringLiteral("AnswerBookData_V3_Bak.unreadable-")}},
                      ChainRow{"OnlyTheBackupIsLeft",
                               [](TestSupport::AnswerBookFixture& f) {
                                   FlipLastByte(f.File());
                                   // Forty equal bytes make well-formed base64, so this copy gets
                                   // through text decoding and is turned down as a record. With
                                   // the file flipped as well, both history records have to come
                                   // from the backup.
                                   f.Settings().SetString(
                                       PRIMARY, Platform::Crypto::Base64Encode(QByteArray(40, '\x07')));
                               },
                               2,
                               true,
                               true,
                               true,
                               {QStringLiteral("answerbook_data_v3.dat.unreadable-"),
                                QStringLiteral("AnswerBookData_V3.unreadable-")}},
                      ChainRow{"UnreadableFileIsNeverWrittenOver",
                               [](TestSupport::AnswerBookFixture& f) {
                                   // A directory in the file's place is neither replaced nor set
                                   // aside, which is why fileValidAfter is false and the list is
                                   // empty. The history still comes from the copies.
                                   QFile::remove(f.File());
                                   QDir().mkpath(f.File()); // present, and no read gets its bytes
                               },
                               2,
                               true,
                               false,
                               true,
                               {}},
                      ChainRow{"OnlyOlderKeys",
                               [](TestSupport::AnswerBookFixture& f) { DeleteSaves(f, f.Settings()); },
                               0,
                               false,
                               true,
                               true,
                               {}},
                      ChainRow{"AllCopiesDamagedButOlderKeys",
                               [](TestSupport::AnswerBookFixture& f) {
                                   // With no copy left that reads, the tables come from the older
                                   // keys and a new record is written. File and primary are valid
                                   // again, but the history is gone, since the older keys do not
                                   // hold it.
                                   FlipLastByte(f.File());
                                   CutCopy(f.Settings(), PRIMARY);
                                   CutCopy(f.Settings(), BACKUP);
                               },
                               0,
                               false,
                               true,
                               true,
                               {QStringLiteral("answerbook_data_v3.dat.unreadable-"),
                                QStringLiteral("AnswerBookData_V3.unreadable-"),
                                QStringLiteral("AnswerBookData_V3_Bak.unreadable-")}},
                      ChainRow{"HistoryThatNoLongerReadsIsSetAsideEverywhere",
                               BreakHistoryEverywhere,
                               0,
                               false,
                               true,
                               true,
                               {QStringLiteral("answerbook_data_v3.dat.unreadable-"),
                                QStringLiteral("AnswerBookData_V3.unreadable-"),
                                QStringLiteral("AnswerBookData_V3_Bak.unreadable-")}},
                      ChainRow{"UnreadableOlderKeyIsSetAside",
                               [](TestSupport::AnswerBookFixture& f) {
                                   // One broken older key does not stop the load. Here configs is
                                   // a number instead of a list, so that key's text is set aside,
                                   // and a record is still written to file and primary.
                                   DeleteSaves(f, f.Settings());
                                   f.Settings().SetString(OLDER_KEYS[1], QStringLiteral("{\"configs\": 7}"));
                               },
                               0,
                               false,
                               true,
                               true,
                               {QStringLiteral("AnswerBook_SongChatConfigs.unreadable-")}},
                      ChainRow{"NothingAtAll",
                               [](TestSupport::AnswerBookFixture& f) {
                                   // Without saves or older keys there is nothing to carry over,
                                   // and the load writes neither file nor primary.
                                   DeleteSaves(f, f.Settings());
                                   for (const QString& key : OLDER_KEYS)
                                       f.Settings().DeleteKey(key);
                               },
                               0,
                               false,
                               false,
                               false,
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
class Store : public TestSupport::AnswerBookFixture {
public:
    /// Writes `d` with a valid checksum as the file and deletes both copies.
    void WriteOnlyFile(AnswerBookSaveData d) {
        // Stamped before encoding, because the same number goes into the record and into the
        // trailer behind it.
        d.crc32 = CalculateCRC32(d);
        Platform::Files::WriteAtomic(
            File(), Platform::ChecksummedCopies::FileBytes(EncodeAnswerBookSave(d), d.crc32));
    }
};
} // namespace

TEST_F(Store, ARecordWithoutHistoryPassesTheLegacyChecksumAndStartsAnEmptyHistory) {
    AnswerBookSaveData d;
    // This table replaces the built-in keyword rows, so one row is left after the boot. The branch
    // table is not set and stays null, which leaves the built-in branch in place.
    d.keywordConfigsJson =
        QStringLiteral(R"({"configs": [{"keywords": ["芒果"], "responses": [{"text": "我也喜欢芒果"}]}]})");
    d.dataVersion = QStringLiteral("2");
    d.crc32 = CalculateLegacyCRC32(d);
    Platform::Files::WriteAtomic(File(),
                                 Platform::ChecksummedCopies::FileBytes(EncodeAnswerBookSave(d), d.crc32));
    Boot();
    ASSERT_EQ(book->keywordConfigs.size(), 1);
    EXPECT_EQ(book->GetBubbleHistoryCount(), 0);
    Send(QStringLiteral("芒果"));
    Step(0.2);
    EXPECT_EQ(chat->Texts(), QStringList{QStringLiteral("我也喜欢芒果")});
    EXPECT_EQ(book->branchConfigs.size(), 1); // parts without text keep what was built in
}

TEST_F(Store, StoredTablesOfTheWrongShapeLoadWhatCanBeTrusted) {
    AnswerBookSaveData d;
    d.keywordConfigsJson = QStringLiteral(R"({"configs": [
        {"keywords": ["芒果", 5], "responses": [{"text": "负的", "weight": -9}, {"text": "零", "weight": 0}]},
        {"keywords": ["西瓜"], "responses": [{"text": "夜里", "useTimeCondition": true, "startHour": 30, "endHour": 40}]},
        {"keywords": "not a list"},
        7]})");
    d.songChatConfigsJson = QStringLiteral("[1, 2]");
    d.branchConfigsJson = QStringLiteral(R"({"configs": "none"})");
    d.bubbleHistoryJson = QStringLiteral(R"({"records": "no", "sessions": [1, {"title": 3}]})");
    d.dataVersion = QStringLiteral("3");
    WriteOnlyFile(d);
    Boot();
    // All four entries become rows, including the two without a usable keyword list. The branch
    // table, whose configs is itself no list, falls back to the built-in row instead.
    EXPECT_EQ(book->keywordConfigs.size(), 4);
    EXPECT_EQ(book->songChatConfigs.size(), 1); // not a record: the built-in row stays
    EXPECT_EQ(book->branchConfigs.size(), 1);
    EXPECT_EQ(book->GetBubbleHistoryCount(), 0);
    EXPECT_FALSE(RestoredFlag());
    Send(QStringLiteral("芒果"));
    Send(QStringLiteral("西瓜"));
    Step(0.2);
    // The weights -9 and 0 both count as 0, so the last line of the 芒果 row is taken. The 西瓜 row
    // stays silent because a window from 30 to 40 contains no hour of the day.
    EXPECT_EQ(chat->Texts(), QStringList{QStringLiteral("零")}); // all weights 0 or less: the last line
}

TEST_F(Store, ASaveWritesTheSameRecordThreeTimesAndTheOlderKeys) {
    Boot();
    EXPECT_EQ(book->DeviceId().size(), 32);
    Send(QStringLiteral("你好"));
    Landed();
    const auto bytes = *Platform::Files::Read(File());
    // Everything before the four-byte trailer is the stream, and both settings copies must hold
    // exactly those bytes as base64.
    const QByteArray stream = bytes.left(bytes.size() - 4);
    EXPECT_EQ(Settings().GetString(PRIMARY), Platform::Crypto::Base64Encode(stream));
    EXPECT_EQ(Settings().GetString(BACKUP), Settings().GetString(PRIMARY));
    EXPECT_EQ(Settings().GetString(QStringLiteral("AnswerBookSaveVersion")), QStringLiteral("3"));
    const auto record = DecodeAnswerBookSave(stream);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->deviceId, book->DeviceId());
    EXPECT_EQ(record->keywordConfigsJson, Settings().GetString(OLDER_KEYS[0]));
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4), record->crc32);
    EXPECT_FALSE(QFile::exists(File() + QStringLiteral(".tmp")));
    const QString device = book->DeviceId();
    Quit();
    Boot();
    EXPECT_EQ(book->DeviceId(), device); // made once, then kept
}
