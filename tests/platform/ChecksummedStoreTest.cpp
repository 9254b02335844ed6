/*
 * Runs the generic load and save of checksummed records with a small record type and rules of its
 * own. A record lives in three places: a file with a four-byte trailer, and a primary and a backup
 * copy kept as Base64 text in the settings. The tests plant good, damaged or unreadable sources,
 * call LoadBest, and then compare the winner, the content of all three places, the set-aside files
 * and the warnings. The rules are plain functions, so what counts as valid or better is decided
 * here and not in the store.
 */
#include "platform/ChecksummedStore.h"
#include "platform/Crypto.h"
#include "platform/FaultPlan.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// A record of another save than the companion clock's, with rules of its own: a checksum of
// the record without it, an older checksum of the text alone still accepted, only version 3
// read, and the first valid source in order wins whatever the others hold.
struct Note {
    qint32 version = 0;
    quint32 crc = 0;
    QString text;
};

// Lays the record out as version in bytes 0 to 3 and checksum in bytes 4 to 7, both little-endian,
// followed by the text as UTF-8.
QByteArray Encode(const Note& n) {
    QByteArray out(8, '\0');
    qToLittleEndian(n.version, out.data());
    qToLittleEndian(n.crc, out.data() + 4);
    return out + n.text.toUtf8();
}
std::optional<Note> Decode(const QByteArray& bytes, QString* error) {
    // Only the length is judged here. Exactly 8 bytes decode to an empty text, and a wrong version
    // or checksum is left for isValid to find.
    if (bytes.size() < 8) {
        *error = QStringLiteral("too short");
        return std::nullopt;
    }
    return Note{qFromLittleEndian<qint32>(bytes.constData()),
                qFromLittleEndian<quint32>(bytes.constData() + 4), QString::fromUtf8(bytes.mid(8))};
}
quint32 Checksum(const Note& n) {
    Note copy = n;
    // The checksum can't cover itself, so its field is zeroed in a copy before encoding. The
    // caller's record stays as it was.
    copy.crc = 0;
    return Crypto::Crc32(Encode(copy));
}
quint32 Legacy(const Note& n) {
    return Crypto::Crc32(n.text.toUtf8());
}

struct Store : ::testing::Test {
    // Members are initialised in the order they are declared: the file path needs the folder, and
    // the copies need both the settings and the path.
    QTemporaryDir dir;
    Settings settings;
    QString file = dir.filePath(QStringLiteral("notes.dat"));
    ChecksummedCopies copies{settings, file, QStringLiteral("Notes"), QStringLiteral("Notes_Bak")};
    QStringList warnings;
    StoreRules<Note> rules;

    void SetUp() override {
        rules.encode = Encode;
        rules.decode = Decode;
        rules.checksum = Checksum;
        rules.stamp = [](Note& n, quint32 crc) { n.crc = crc; };
        rules.isValid = [](const Note& n) {
            // Either checksum will do, but the version has to be 3 in both cases.
            return n.version == 3 && (n.crc == Checksum(n) || n.crc == Legacy(n));
        };
        // No record ever beats another, so the first valid source in the order file, primary,
        // backup stays the winner.
        rules.better = [](const Note&, const Note&) { return false; };
        rules.warn = [this](StoreSource source, const QString& why) {
            if (source == StoreSource::File) // this save reads its copies without a word
                warnings << why;
        };
        rules.writeFailed = [this](const QString& why) { warnings << why; };
    }
    static Note Valid(const QString& text) {
        Note n{3, 0, text};
        n.crc = Checksum(n);
        return n;
    }
    // Takes the trailer apart from the record's own checksum, so that a test can make the two
    // disagree.
    void File(const Note& n, quint32 trailer) {
        QByteArray t(4, '\0');
        qToLittleEndian(trailer, t.data());
        ASSERT_TRUE(Files::WriteAtomic(file, Encode(n) + t));
    }
    void Copy(const char* key, const Note& n) {
        settings.SetString(QString::fromLatin1(key), Crypto::Base64Encode(Encode(n)));
    }
    /// The texts of file, primary and backup now ("-" for nothing readable).
    QStringList Held() {
        QStringList out;
        for (StoreSource s : {StoreSource::File, StoreSource::Primary, StoreSource::Backup}) {
            const auto copy = copies.Read(s);
            QString why;
            const auto n = copy.stream ? Decode(*copy.stream, &why) : std::nullopt;
            // A file counts as readable only when its trailer equals the checksum in the record.
            // isValid isn't asked, which is why a copy of the wrong version still shows its text.
            out << (n && (s != StoreSource::File || copy.trailer == n->crc) ? n->text : QStringLiteral("-"));
        }
        return out;
    }
    int SetAside() const {
        return int(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}).size());
    }
};

TEST_F(Store, OtherRulesPickTheFirstValidSourceAndAcceptTheirOlderChecksum) {
    Note legacy{3, 0, QStringLiteral("older")};
    legacy.crc = Legacy(legacy);
    // The trailer repeats the older checksum, so the file is valid through Legacy alone. It wins
    // over a primary with a longer text because it comes first.
    File(legacy, legacy.crc);
    Copy("Notes", Valid(QStringLiteral("a much longer note")));
    const auto loaded = LoadBest(copies, rules);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->source, StoreSource::File);
    EXPECT_EQ(loaded->record.text, "older");
    EXPECT_EQ(Held(), (QStringList{"older", "a much longer note", "older"}))
        << "the valid primary is left alone, the missing backup is written";
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(Store, DamagedSourcesAreSetAsideThenRewrittenFromTheOneThatWins) {
    const Note good = Valid(QStringLiteral("kept"));
    // Flips one bit of the trailer and leaves the record intact. The primary isn't even Base64, so
    // only the backup can win and both others are rewritten from it.
    File(good, good.crc ^ 1); // the trailer is the checksum that counts
    settings.SetString(QStringLiteral("Notes"), QStringLiteral("not base64 at all!"));
    Copy("Notes_Bak", good);
    const auto loaded = LoadBest(copies, rules);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->source, StoreSource::Backup);
    EXPECT_EQ(Held(), (QStringList{"kept", "kept", "kept"}));
    EXPECT_EQ(SetAside(), 2) << "the file and the primary copy's text";
    EXPECT_TRUE(warnings.isEmpty()) << "the copy's failure is this save's silent kind";

    Note wrongVersion = Valid(QStringLiteral("v4"));
    wrongVersion.version = 4;
    // Without its four-byte trailer this leaves 5 bytes, fewer than the 8 that Decode needs.
    ASSERT_TRUE(Files::WriteAtomic(file, QByteArray(9, 'x')));
    Copy("Notes", wrongVersion);
    settings.DeleteKey(QStringLiteral("Notes_Bak"));
    EXPECT_FALSE(LoadBest(copies, rules));
    EXPECT_EQ(warnings.size(), 1) << "the file of 9 bytes is read and fails";
    EXPECT_EQ(Held(), (QStringList{"-", "v4", "-"})) << "nothing valid: nothing is written";
    // Two more than before: the short file and the primary of version 4. The deleted backup has
    // nothing to keep, and the primary's text also stays where it was.
    EXPECT_EQ(SetAside(), 4);
}

TEST_F(Store, AFileThatCantBeReadIsNeitherRepairedNorSetAside) {
    const Note kept = Valid(QStringLiteral("in the file"));
    File(kept, kept.crc);
    // Taken before the fault is planned, which would otherwise hit this read.
    const QByteArray before = *Files::Read(file);
    Copy("Notes", Valid(QStringLiteral("newer copy")));
    {
        FaultPlan plan;
        plan.Fail(FileOp::Read, 1, EIO, 1, QStringLiteral("notes.dat")); // a second read would work
        const auto loaded = LoadBest(copies, rules);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->source, StoreSource::Primary);
        Note next = Valid(QStringLiteral("saved later"));
        QString error;
        // The failed read is remembered in the copies, so a later save refuses too, though the
        // file could be read by now. Writing would replace a record nobody has seen.
        EXPECT_FALSE(SaveFile(copies, rules, next, &error));
    }
    EXPECT_EQ(*Files::Read(file), before) << "not rewritten from the copy, not replaced by a save";
    EXPECT_EQ(SetAside(), 0);
    EXPECT_EQ(warnings.size(), 2) << "why it was not read, why it was not written";
}

} // namespace
