#pragma once
#include <QString>
#include <sys/types.h>

namespace Platform {

/// The file operations that a fault plan can make fail.
enum class FileOp { Open, Read, Write, Sync, Rename };

/// Disk faults injected into the platform's file and database layer, for tests: fail the Nth
/// open, read, write, sync or rename (counted from the plan's install, 1-based, on paths that
/// contain `pathPart`) with an errno such as EIO or ENOSPC, or cut a write short. Every file
/// the platform touches (durable files, set-aside copies, the sealed secrets, the settings
/// database through its file-layer shim) goes through `Sys`, so a plan reaches all of them.
/// One plan is installed at a time; it is thread-safe, since writers run on threads of their own.
class FaultPlan {
public:
    FaultPlan();
    ~FaultPlan(); ///< uninstalls itself
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    /// Calls `nth` .. `nth + times - 1` of `op` fail with `error`; `times` 0 fails every call from
    /// the Nth on, until `Clear` (a disk that stays full).
    FaultPlan& Fail(FileOp op, int nth, int error, int times = 1, const QString& pathPart = {});
    /// The Nth write stores only `bytes` bytes; the rest of that file's writes fail with ENOSPC.
    FaultPlan& CutShort(int nth, qint64 bytes, const QString& pathPart = {});
    /// Ends every fault (space again); counting goes on.
    void Clear();
    /// Calls of `op` seen so far on matching paths.
    int Count(FileOp op, const QString& pathPart = {}) const;

    struct Rule;
    struct State;

private:
    State* state;
};

/// The system calls of the file layer, each passing through the installed fault plan.
namespace Sys {
int Open(const QString& path, int flags, mode_t mode = 0600);
ssize_t Read(int fd, void* buffer, size_t size);
ssize_t Write(int fd, const void* buffer, size_t size);
int Sync(int fd);
int Close(int fd);
int Rename(const QString& from, const QString& to);
/// For a layer with files of its own (the SQLite shim): the errno that this call of `op` on
/// `path` must fail with, or 0; a write cut short lowers `size`.
int Decide(FileOp op, const QString& path, size_t* size = nullptr);
} // namespace Sys

} // namespace Platform
