/*
 * Keeps the chat history in a snapshot and a journal, with one thread handing changes over and a
 * writer thread applying them. Append, Replace and Clear leave their change in `Shared` under its
 * mutex, and Submit queues a step unless one is already waiting. The step takes all that has
 * gathered, brings `mirror` up to date and either appends journal lines or writes both files anew.
 * Load has to come before the first change, because it fills `mirror` and `needSnapshot` without
 * the lock.
 */
#include "chat/ChatHistoryFile.h"
#include "platform/Crypto.h"
#include "platform/FaultPlan.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace DeepSeek {

namespace {

const QByteArray BOM("\xEF\xBB\xBF");
const QString STORE_NAME = QStringLiteral("聊天记录");

// The journal's first line. It ties the journal to the exact bytes of one snapshot, so even a
// changed space in the snapshot breaks the link.
struct JournalHeader {
    QString snapshot; ///< CRC-32 of the snapshot's bytes, in hexadecimal
};
BOOST_DESCRIBE_STRUCT(JournalHeader, (), (snapshot))

QString SnapshotTag(const QByteArray& bytes) {
    // No leading zeros are added: 0x0000ABCD becomes "abcd". Both sides of the comparison in Load
    // use this format, so the length does not matter.
    return QString::number(Platform::Crypto::Crc32(bytes), 16);
}

// Drops the oldest records from the front: with a cap of 2000, a list of 2003 loses its first
// three.
void Cap(QList<ChatMessageData>& list, int cap) {
    if (list.size() > cap)
        list.remove(0, list.size() - cap);
}

// A file that is already gone counts as removed, so a clear can be repeated after it got only
// halfway.
bool Unlink(const QString& path, QString* error) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    if (error)
        *error = QStringLiteral("can't remove ") + path + QStringLiteral(": ") +
                 QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

/// What the interface thread hands over, and the writer thread's own view of the disk.
struct ChatHistoryFile::Shared {
    std::mutex mutex;
    // An empty list is a real replacement, by nothing; nullopt means that none was asked for.
    std::optional<QList<ChatMessageData>> replace;
    QList<ChatMessageData> appended;
    // Holding an empty string still means a clear, just with no folder to remove.
    std::optional<QString> clearFolder;
    bool queued = false; ///< a step is waiting that will take what is handed over

    // The writer thread's alone (set once before the first step).
    QString snapshotPath, journalPath;
    int cap = 0;
    QList<ChatMessageData> mirror; ///< the history as the files hold it
    // Counts records, not the header. It can start at 0 because Load has any records it finds
    // folded into a snapshot.
    int journalLines = 0;
    bool needSnapshot = false;
    /// The product folder that a clear removed; made again before the next write.
    QString removedFolder;

    bool Step(QString* error);
    bool WriteSnapshot(QString* error);
    bool AppendLines(const QList<ChatMessageData>& records, QString* error);
};

bool ChatHistoryFile::Shared::Step(QString* error) {
    std::optional<QList<ChatMessageData>> replacing;
    QList<ChatMessageData> records;
    std::optional<QString> clearing;
    {
        // The lock covers just the handover; the disk work below runs without it, so the interface
        // thread does not wait for a write here.
        std::lock_guard lock(mutex);
        replacing = std::exchange(replace, std::nullopt);
        records = std::exchange(appended, {});
        clearing = std::exchange(clearFolder, std::nullopt);
        // Reset under the same lock as the takeover. Reset any later, a change handed over in
        // between would see a step as waiting and queue none, and nothing would pick it up.
        queued = false;
    }
    if (!clearing && !replacing && records.isEmpty() && !needSnapshot)
        return true; // an earlier step took it all
    // The clear goes first, then the replacement, then the records. Clear and Replace empty what
    // was waiting before them, so whatever is found beside them was handed over later.
    if (clearing) {
        mirror.clear();
        journalLines = 0;
        needSnapshot = true;
        // The snapshot goes first. After a crash between the two, the journal's header matches no
        // snapshot, so Load does not bring the cleared messages back.
        if (!Unlink(snapshotPath, error) || !Unlink(journalPath, error)) {
            qCCritical(lcStore).noquote()
                << QStringLiteral("清除历史记录时发生错误: ") + (error ? *error : QString());
            std::lock_guard lock(mutex);
            if (!clearFolder)
                clearFolder = clearing;
            return false;
        }
        QDir dir(*clearing);
        // An empty path must be ruled out, because QDir takes it as the current directory. A
        // folder that still holds other files stays.
        if (!clearing->isEmpty() && dir.exists() && dir.isEmpty() && dir.rmdir(*clearing)) {
            removedFolder = *clearing;
            qCInfo(lcStore).noquote() << QStringLiteral("已删除空的项目目录: ") + *clearing;
        }
        // A clear alone writes nothing; `needSnapshot` stays set, so the next record creates both
        // files.
        if (!replacing && records.isEmpty())
            return true;
    }
    if (replacing) {
        mirror = std::move(*replacing);
        needSnapshot = true;
    }
    mirror.append(records);
    Cap(mirror, cap);
    // With COMPACT_AFTER at 256, one record on top of 255 lines is still appended (256 is not
    // above 256); the one after it makes 257 and brings a new snapshot.
    const bool ok = needSnapshot || journalLines + records.size() > COMPACT_AFTER
                        ? WriteSnapshot(error)
                        : AppendLines(records, error);
    if (!ok) { // a line may have been written in part: the next attempt writes both files anew
        qCCritical(lcStore).noquote()
            << QStringLiteral("保存聊天历史到文件时发生错误: ") + (error ? *error : QString());
        // The records are already in `mirror`, so writing the whole list next time includes those
        // that failed here.
        needSnapshot = true;
    }
    return ok;
}

// Writes the snapshot before the journal. The other way round, a crash in between would leave the
// old snapshot beside a fresh, empty journal, and the records from the old journal would be lost.
bool ChatHistoryFile::Shared::WriteSnapshot(QString* error) {
    if (!removedFolder.isEmpty()) {
        if (!Platform::Files::MakeOwnerOnlyFolder(removedFolder)) {
            if (error)
                *error = QStringLiteral("can't create the folder ") + removedFolder;
            return false;
        }
        removedFolder.clear();
    }
    const QByteArray bytes = SnapshotBytes(mirror);
    if (!Platform::Files::WriteAtomic(snapshotPath, bytes, error))
        return false;
    // The tag is taken over the bytes as written, byte-order mark and indentation included, since
    // Load computes it from the raw file.
    const QByteArray header = Platform::Json::ToJson(JournalHeader{SnapshotTag(bytes)}) + '\n';
    if (!Platform::Files::WriteAtomic(journalPath, header, error))
        return false;
    // Reached once both files are in place; after an earlier return `needSnapshot` still asks for
    // a full write.
    journalLines = 0;
    needSnapshot = false;
    qCInfo(lcStore).noquote() << QStringLiteral("成功保存聊天历史到文件，共%1条消息").arg(mirror.size());
    return true;
}

// Needs a journal whose header fits the current snapshot. The file is opened without O_CREAT, so a
// missing journal is a failure, and the next step then writes both files instead of starting one
// without a header.
bool ChatHistoryFile::Shared::AppendLines(const QList<ChatMessageData>& records, QString* error) {
    QByteArray lines;
    // The batch shares one buffer and one sync, so five records cost a single sync.
    for (const auto& r : records)
        lines += Platform::Json::ToJson(r) + '\n';
    const int fd = Platform::Sys::Open(journalPath, O_WRONLY | O_APPEND | O_NOFOLLOW);
    auto fail = [&](const char* what) {
        // The message is built before the descriptor is closed, because closing may change errno.
        if (error)
            *error = QString::fromLatin1(what) + journalPath + QStringLiteral(": ") +
                     QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            Platform::Sys::Close(fd);
        return false;
    };
    if (fd < 0)
        return fail("can't open ");
    // A write may take fewer bytes than offered: if 200 of 300 go out, the next round sends the
    // last 100.
    for (qsizetype done = 0; done < lines.size();) {
        const ssize_t n = Platform::Sys::Write(fd, lines.constData() + done, size_t(lines.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("can't append to ");
        done += n;
    }
    // Until the sync succeeds the lines may exist in memory alone, so success is not reported
    // before it.
    if (Platform::Sys::Sync(fd) != 0)
        return fail("can't sync ");
    Platform::Sys::Close(fd);
    journalLines += int(records.size());
    return true;
}

// Both files report to one status. Steps are queued on `snapshot` alone, which keeps them in one
// order; `journal` serves for loading, setting aside and the writable test.
ChatHistoryFile::ChatHistoryFile(const QString& snapshotPath, int cap,
                                 std::shared_ptr<Platform::SaveStatus> status)
    : snapshot(snapshotPath, STORE_NAME, status)
    , journal(snapshotPath + QStringLiteral(".journal"), STORE_NAME, status)
    , shared(std::make_shared<Shared>()) {
    shared->snapshotPath = snapshotPath;
    shared->journalPath = journal.Path();
    shared->cap = cap;
}

ChatHistoryFile::~ChatHistoryFile() {
    Flush();
}

// `lastUpdated` is not a described member and stays out of the bytes, so the tag depends on the
// version and the messages alone.
QByteArray ChatHistoryFile::SnapshotBytes(const QList<ChatMessageData>& messages) {
    return BOM + Platform::Json::ToJson(ChatHistoryWrapper{2, {}, messages}, true);
}

// Has three results: nullopt when there is no "messages" array, with `damaged` left as it was; a
// list with `damaged` true when some value had the wrong type; and a list with `damaged` false.
std::optional<QList<ChatMessageData>> ChatHistoryFile::ParseSnapshot(QByteArray bytes, bool* damaged) {
    if (bytes.startsWith(BOM))
        bytes.remove(0, BOM.size());
    auto doc = Platform::Json::Parse(bytes);
    if (!doc || !doc->IsObject() || !doc->HasMember("messages") || !(*doc)["messages"].IsArray())
        return std::nullopt;
    ChatHistoryWrapper wrapper;
    QString error;
    const bool whole = Platform::Json::ReadValue(*doc, wrapper, &error) == Platform::Json::Outcome::Whole;
    if (!whole)
        qCWarning(lcStore).noquote() << QStringLiteral("聊天历史中有类型不对的内容: ") + error;
    if (damaged)
        *damaged = !whole;
    // A record whose text did not read shows nothing: the set-aside copy keeps it.
    wrapper.messages.removeIf([](const ChatMessageData& r) { return r.message.isEmpty(); });
    return wrapper.messages;
}

ChatHistoryFile::Loaded ChatHistoryFile::Load() {
    Loaded out;
    const auto snapRead = snapshot.Load();
    const auto journalRead = journal.Load();
    if (snapRead.status == Platform::Files::ReadResult::Error ||
        journalRead.status == Platform::Files::ReadResult::Error) {
        // Set although nothing was read, so that the caller can tell this case from a first run.
        out.found = true;
        out.error =
            snapRead.status == Platform::Files::ReadResult::Error ? snapRead.error : journalRead.error;
        return out; // neither file is written in this run: a compaction would drop the other
    }
    out.found = snapRead.IsOk() || journalRead.IsOk();
    bool snapshotSetAside = false;
    if (snapRead.IsOk()) {
        bool damaged = false;
        auto list = ParseSnapshot(snapRead.bytes, &damaged);
        if (!list || damaged) {
            qCWarning(lcStore) << "加载的聊天历史数据为空或格式不正确";
            // Damage and content are separate: a damaged snapshot is set aside while the records
            // that did read are still used below.
            snapshotSetAside = snapshot.SetAside();
        }
        if (list)
            out.messages = std::move(*list);
    }
    if (journalRead.IsOk()) {
        QList<QByteArray> lines = journalRead.bytes.split('\n');
        // Splitting "h\nr\n" gives "h", "r" and an empty piece, so a complete file ends in an
        // empty piece; "h\nr" leaves "r" as the torn rest. Empty input still gives one piece, so
        // last() is valid.
        const bool torn = !lines.last().isEmpty(); // a crash mid-append: never acknowledged
        lines.removeLast();
        JournalHeader header;
        const bool headed = !lines.isEmpty() && Platform::Json::ReadRecord(lines.first(), header) ==
                                                    Platform::Json::Outcome::Whole;
        bool damaged = !headed && !journalRead.bytes.isEmpty();
        const bool continues = headed && header.snapshot == SnapshotTag(snapRead.bytes);
        if (headed && !continues && lines.size() > 1) {
            qCWarning(lcStore) << "the chat journal belongs to another snapshot; it is set aside";
            damaged = true; // its lines are in a later snapshot, or the snapshot was replaced by hand
        }
        if (continues) {
            for (qsizetype i = 1; i < lines.size(); ++i) {
                ChatMessageData record;
                const auto outcome = Platform::Json::ReadRecord(lines[i], record);
                damaged = damaged || outcome != Platform::Json::Outcome::Whole;
                // A record with one wrong field but a readable text is kept, though the journal
                // then counts as damaged.
                if (outcome != Platform::Json::Outcome::NotJson && !record.message.isEmpty())
                    out.messages.append(std::move(record));
            }
        }
        if (torn)
            qCWarning(lcStore) << "the chat journal ends in a line cut short; it is dropped";
        if (damaged) {
            qCWarning(lcStore) << "the chat journal holds damaged lines; it is set aside";
            journal.SetAside();
        }
        // A torn end has to be folded in as well: a record appended behind the fragment would join
        // it on one line and be unreadable.
        shared->needSnapshot = lines.size() > 1 || torn || damaged; // fold the journal in at once
    }
    // What was kept of a snapshot set aside is written at once, so the next start finds a
    // whole file and makes no second copy of the damaged one.
    shared->needSnapshot = shared->needSnapshot || snapshotSetAside;
    shared->mirror = out.messages;
    if (shared->needSnapshot)
        Submit();
    else if (journalRead.status == Platform::Files::ReadResult::Missing)
        shared->needSnapshot = true; // the first save writes both files
    return out;
}

bool ChatHistoryFile::IsWritable() const {
    return snapshot.IsWritable() && journal.IsWritable();
}

void ChatHistoryFile::Submit() {
    if (!journal.IsWritable())
        return; // left alone for this run; Flush says so
    {
        std::lock_guard lock(shared->mutex);
        // Sets the flag and reads its old value in one go: of five quick appends the first queues
        // a step and the other four return here.
        if (std::exchange(shared->queued, true))
            return; // the waiting step takes this change too
    }
    // The step holds its own reference to `Shared` and does not use this object.
    snapshot.SaveWith([shared = shared](QString* error) { return shared->Step(error); });
}

void ChatHistoryFile::Append(const ChatMessageData& record) {
    {
        std::lock_guard lock(shared->mutex);
        shared->appended.append(record);
    }
    Submit();
}

void ChatHistoryFile::Replace(const QList<ChatMessageData>& messages) {
    {
        std::lock_guard lock(shared->mutex);
        shared->replace = messages;
        // Records still waiting are older than the replacement; left in, the step would add them
        // behind it.
        shared->appended.clear();
    }
    Submit();
}

void ChatHistoryFile::Clear(const QString& folderToRemove) {
    {
        std::lock_guard lock(shared->mutex);
        shared->replace.reset();
        shared->appended.clear();
        shared->clearFolder = folderToRemove;
    }
    Submit();
}

bool ChatHistoryFile::Flush() {
    // The journal's state counts too, because Submit drops changes without a word when the journal
    // is not writable.
    return snapshot.Flush() && journal.IsWritable();
}

} // namespace DeepSeek
