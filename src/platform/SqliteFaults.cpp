/*
 * Registers an SQLite file layer that wraps the default one and lets Sys::Decide make opens,
 * reads, writes and syncs fail. FaultAwareSqliteLayer fills the shared tables once and returns the
 * name to pass to sqlite3_open_v2. From then on SQLite calls Open for a file, and the other
 * functions find the default layer's file through the record that Open filled.
 */
#include "platform/SqliteFaults.h"
#include "platform/FaultPlan.h"
#include <QString>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sqlite3.h>

namespace Platform {

namespace {

// SQLite allocates this as raw memory and knows it by its first member, so `base` must stay first
// for the casts to hold. `path` has to be built and destroyed by hand.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real; // the default layer's file, placed right after this record
    QString path;
};

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
sqlite3_io_methods methods;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}
const QString& PathOf(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->path;
}

int Close(sqlite3_file* f) {
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    const int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
    // SQLite frees the memory without running destructors, so the string is released here.
    s->path.~QString();
    return rc;
}

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (Sys::Decide(FileOp::Read, PathOf(f)))
        return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Decide can refuse the write or lower `size`. If 4096 bytes are cut to 1000, those 1000 are
    // written and the call still reports a full disk.
    size_t size = size_t(amount);
    if (const int error = Sys::Decide(FileOp::Write, PathOf(f), &size))
        return error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    if (size < size_t(amount)) { // cut short: part of the page lands, then the disk is full
        Real(f)->pMethods->xWrite(Real(f), buffer, int(size), offset);
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}

int Sync(sqlite3_file* f, int flags) {
    if (Sys::Decide(FileOp::Sync, PathOf(f)))
        return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}

// The rest only forwards.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    // Methods left null tell SQLite that there is nothing to close, so the failure paths below
    // must destroy `path` themselves.
    s->base.pMethods = nullptr;
    // SQLite passes no name for a temporary file; its path is then empty.
    new (&s->path) QString(name ? QString::fromUtf8(name) : QString());
    // The memory right behind this record, which `szOsFile` makes room for.
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    std::memset(s->real, 0, size_t(real->szOsFile));
    if (Sys::Decide(FileOp::Open, s->path)) {
        s->path.~QString();
        return SQLITE_CANTOPEN;
    }
    // The default layer gets its own record, not the shim's, and opens into its own part of the
    // memory.
    const int rc = real->xOpen(real, name, s->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        s->path.~QString();
        return rc;
    }
    // Set last: from here on SQLite will call Close for this file.
    s->base.pMethods = &methods;
    return SQLITE_OK;
}

} // namespace

const char* FaultAwareSqliteLayer() {
    static std::once_flag once;
    // Connections may be opened from several threads, and the tables must be complete before the
    // first one uses them.
    std::call_once(once, [] {
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the default functions for the rest, such as deleting files and checking
        // that they exist; those calls don't ask Decide.
        shim = *real;
        shim.zName = "velmora-faults";
        shim.pNext = nullptr;
        // One allocation holds both records, the shim's first and the default layer's after it.
        shim.szOsFile = int(sizeof(ShimFile)) + real->szOsFile;
        shim.xOpen = Open;
        // Version 2: the shared-memory calls of WAL, no memory mapping, so every read of a
        // page goes through xRead.
        methods = {2,
                   Close,
                   Read,
                   Write,
                   Truncate,
                   Sync,
                   FileSize,
                   Lock,
                   Unlock,
                   CheckReservedLock,
                   FileControl,
                   SectorSize,
                   DeviceCharacteristics,
                   ShmMap,
                   ShmLock,
                   ShmBarrier,
                   ShmUnmap,
                   nullptr,
                   nullptr};
        // The 0 keeps the default layer the default, so only connections that ask for this name go
        // through the shim.
        sqlite3_vfs_register(&shim, 0);
    });
    return shim.zName;
}

} // namespace Platform
