/*
 * Sits between the file layer and the system calls, and can make a chosen call fail or shorten a
 * write. A FaultPlan's constructor installs its State globally; the Sys wrappers then put their
 * calls to DecideLocked, which records the call, matches it against the rules and returns an errno
 * or 0. With no plan installed the calls go straight through. One mutex guards the plan and the
 * table of open files, and is not held during the system call itself.
 */
#include "platform/FaultPlan.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace Platform {

struct FaultPlan::Rule {
    FileOp op;
    int from = 1, times = 1, error = EIO;
    qint64 cutTo = -1; ///< a write cut short to this many bytes
    QString pathPart;
};

struct FaultPlan::State {
    std::vector<Rule> rules;
    std::vector<std::pair<FileOp, QString>> seen; // every call, for Count
    std::map<int, QString> cut;                   // files whose write was cut: the rest fails
};

namespace {

std::mutex planMutex;
FaultPlan::State* installed = nullptr;
// Calls on a descriptor carry no path, so Open records it here for the rules to match; a file
// opened before the plan has an empty path, which a rule with a non-empty `pathPart` doesn't
// match.
std::map<int, QString> openFiles; // fd -> path, while a plan is installed

} // namespace

FaultPlan::FaultPlan()
    : state(new State) {
    std::lock_guard lock(planMutex);
    installed = state;
    openFiles.clear();
}

FaultPlan::~FaultPlan() {
    std::lock_guard lock(planMutex);
    if (installed == state)
        installed = nullptr;
    delete state;
}

FaultPlan& FaultPlan::Fail(FileOp op, int nth, int error, int times, const QString& pathPart) {
    std::lock_guard lock(planMutex);
    state->rules.push_back({op, nth, times, error, -1, pathPart});
    return *this;
}

FaultPlan& FaultPlan::CutShort(int nth, qint64 bytes, const QString& pathPart) {
    std::lock_guard lock(planMutex);
    state->rules.push_back({FileOp::Write, nth, 1, ENOSPC, bytes, pathPart});
    return *this;
}

void FaultPlan::Clear() {
    std::lock_guard lock(planMutex);
    // `seen` stays: after 5 writes and a Clear, the next write is still number 6 to a new rule.
    state->rules.clear();
    state->cut.clear();
}

int FaultPlan::Count(FileOp op, const QString& pathPart) const {
    std::lock_guard lock(planMutex);
    int n = 0;
    for (const auto& [o, path] : state->seen)
        n += o == op && path.contains(pathPart);
    return n;
}

namespace Sys {

namespace {

// Under planMutex. The call's number counts the earlier calls of `op` on paths the rule matches.
int DecideLocked(FileOp op, const QString& path, size_t* size, int fd) {
    if (!installed)
        return 0;
    auto& s = *installed;
    // Recorded before the rules are tried, so a call counts itself and the first one has nth 1.
    s.seen.emplace_back(op, path);
    if (op == FileOp::Write && fd >= 0 && s.cut.count(fd))
        return ENOSPC;
    for (const auto& rule : s.rules) {
        if (rule.op != op || !path.contains(rule.pathPart))
            continue;
        int nth = 0;
        for (const auto& [o, p] : s.seen)
            nth += o == op && p.contains(rule.pathPart);
        // Fail(op, 2, EIO, 2) hits calls 2 and 3: call 1 is below `from`, and call 4 reaches 2 +
        // 2.
        if (nth < rule.from || (rule.times > 0 && nth >= rule.from + rule.times))
            continue;
        // The shortened write itself goes ahead: with cutTo 10, a write of 100 is passed on as 10
        // bytes, and the next write on that descriptor gets ENOSPC.
        if (rule.cutTo >= 0 && size) {
            *size = std::min(*size, size_t(rule.cutTo));
            if (fd >= 0)
                s.cut[fd] = path;
            return 0;
        }
        return rule.error;
    }
    return 0;
}

int DecideFd(FileOp op, int fd, size_t* size = nullptr) {
    std::lock_guard lock(planMutex);
    if (!installed)
        return 0;
    auto it = openFiles.find(fd);
    return DecideLocked(op, it == openFiles.end() ? QString() : it->second, size, fd);
}

template <class T> T Failed(int error) {
    errno = error;
    return T(-1);
}

} // namespace

int Decide(FileOp op, const QString& path, size_t* size) {
    std::lock_guard lock(planMutex);
    return DecideLocked(op, path, size, -1);
}

int Open(const QString& path, int flags, mode_t mode) {
    {
        std::lock_guard lock(planMutex);
        if (const int error = DecideLocked(FileOp::Open, path, nullptr, -1))
            return Failed<int>(error);
    }
    // One decision covers the retries after EINTR, so they don't count as more opens. O_CLOEXEC
    // keeps a program started from here from inheriting the descriptor, and with it a lock.
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        std::lock_guard lock(planMutex);
        if (installed)
            openFiles[fd] = path;
    }
    return fd;
}

ssize_t Read(int fd, void* buffer, size_t size) {
    if (const int error = DecideFd(FileOp::Read, fd, &size))
        return Failed<ssize_t>(error);
    return ::read(fd, buffer, size);
}

ssize_t Write(int fd, const void* buffer, size_t size) {
    if (const int error = DecideFd(FileOp::Write, fd, &size))
        return Failed<ssize_t>(error);
    return ::write(fd, buffer, size);
}

int Sync(int fd) {
    if (const int error = DecideFd(FileOp::Sync, fd))
        return Failed<int>(error);
    return ::fsync(fd);
}

int Close(int fd) {
    {
        std::lock_guard lock(planMutex);
        // Forgotten before the close: once closed, the number may go to a file that another thread
        // opens, and erasing then would hit the new entry.
        openFiles.erase(fd);
        if (installed)
            installed->cut.erase(fd);
    }
    return ::close(fd);
}

int Rename(const QString& from, const QString& to) {
    // Rules are matched against the target name, not the temporary one.
    if (const int error = Decide(FileOp::Rename, to))
        return Failed<int>(error);
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
}

} // namespace Sys

} // namespace Platform
