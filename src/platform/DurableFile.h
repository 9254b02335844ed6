#pragma once
#include "platform/Files.h"
#include "platform/SaveStatus.h"
#include <functional>
#include <memory>

namespace Platform {

/// One store's file under the app's durability rule. A store loads it once, sets bad content
/// aside, and hands over its newest state whenever it changes:
///
///     DurableFile file(path, QStringLiteral("备忘录"), Host()->SaveStatus());
///     auto read = file.Load();                 // Missing, Ok (bytes) or Error
///     if (read.IsOk() && !Parse(read.bytes))   // bad content (wrong-kind members too)
///         file.SetAside();                     // kept as name.unreadable-<time>
///     file.Save([record = record] { return Json::ToJson(record); }); // after each change
///     file.Flush();                            // at pause and quit: true when it landed
///
/// - A read *error* leaves the file as it is: nothing is written to it during this run, and
///   the user is told once through the save status. So is a damaged file that could not be
///   set aside.
/// - Saves leave the calling thread: one writer thread for every store writes them in the
///   background, each store's in the order they were made. A whole record saved many times
///   before its write lands writes once, its newest state (it replaces every step still
///   waiting); `produce` runs on that thread, so it must capture what it writes by value.
/// - A failed write is kept and retried with a growing back-off, and at once by `Flush`;
///   later steps wait behind it, a later whole record replaces it. The save status says which
///   store is failing until it lands.
class DurableFile {
public:
    DurableFile(QString path, QString storeName, std::shared_ptr<SaveStatus> status);
    ~DurableFile(); ///< flushes
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    /// Reads the whole file. On a read error the file becomes untouchable for this run.
    Files::ReadResult Load();
    /// Copies the file aside as bad content; when that fails it becomes untouchable. True
    /// when the file may be written over.
    bool SetAside();
    /// False after a read error or a set-aside that failed: saves are then dropped.
    bool IsWritable() const { return writable; }

    /// Queues the whole record for the writer thread.
    void Save(std::function<QByteArray()> produce);
    /// Queues a write step of the store's own (an append, a removal) under the same rules: it
    /// runs on the writer thread after every step queued before it, and returns false with
    /// the reason to be kept and retried (so it must be safe to run again after a failure).
    void SaveWith(std::function<bool(QString* error)> step);
    /// Waits until the newest state has landed, retrying a failed write at once; true when
    /// nothing is left unwritten (false after a save that an untouchable file refused).
    bool Flush();
    /// A save is waiting, being written or kept for a retry.
    bool HasUnwritten() const;

    /// Waits until no store's save is waiting or being written, except those waiting out a
    /// back-off after a failure (the driver's `kill`: saves asked for land first).
    static void WaitForSaves();

    QString Path() const { return path; }
    QString StoreName() const { return storeName; }

    struct Slot;

private:
    QString path, storeName;
    std::shared_ptr<SaveStatus> status;
    std::shared_ptr<Slot> slot;
    bool writable = true;
    bool dropped = false; ///< a save was refused since the file is untouchable
};

} // namespace Platform
