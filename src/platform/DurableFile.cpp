/*
 * Queues file writes and runs them one at a time on a background thread, with retries. A
 * DurableFile shares its Slot with the single Writer: Save and SaveWith put steps in it, Run takes
 * them out, and Flush waits for the outcome. The Writer's mutex guards the queues and counters and
 * is released while a step runs, so a slow disk doesn't hold up callers. Load and SetAside can
 * close a file for writing, and from then on saves are refused before they reach the queue.
 */
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

using SteadyClock = std::chrono::steady_clock;

// Shared by a DurableFile and the Writer. `started` numbers the attempts and `lastFailed` holds
// the number of the latest failure, so Flush can tell a new failure from an old one; `failures`
// counts those in a row.
struct DurableFile::Slot {
    QString storeName;
    std::shared_ptr<SaveStatus> status;
    std::deque<std::function<bool(QString*)>> steps; ///< unwritten, oldest first
    bool running = false;
    bool wholeSince = false; ///< a whole record came while a step was running
    int failures = 0;
    quint64 started = 0;    ///< attempts begun
    quint64 lastFailed = 0; ///< the number of the last attempt that failed
    SteadyClock::time_point due;
};

namespace {

/// The one writer thread behind every durable file: it runs each slot's steps in order when
/// they are due, the slot due first first, and keeps a failed step at the head of its slot
/// for a retry after a growing back-off.
class Writer {
public:
    static Writer& Shared() {
        static Writer writer;
        return writer;
    }

    /// A whole record replaces every step still waiting: it holds their changes too.
    void Submit(const std::shared_ptr<DurableFile::Slot>& slot, std::function<bool(QString*)> step,
                bool whole) {
        {
            std::lock_guard lock(mutex);
            const bool retrying = slot->failures > 0;
            if (whole) {
                slot->steps.clear();
                // If the running step fails, it must not go back ahead of this record: with append
                // A running and whole record B queued, a failed A is dropped and B alone is left.
                slot->wholeSince = slot->running;
            }
            slot->steps.push_back(std::move(step));
            // While a failure is being waited out, a new save keeps the slot's due time; otherwise
            // frequent saves would defeat the back-off.
            if (!retrying)
                slot->due = SteadyClock::now();
            if (std::find(slots.begin(), slots.end(), slot) == slots.end())
                slots.push_back(slot);
        }
        wake.notify_all();
    }

    bool Flush(const std::shared_ptr<DurableFile::Slot>& slot) {
        std::unique_lock lock(mutex);
        // Only an attempt begun after this point may end the wait as a failure. With attempt 3
        // already running, its failure sets lastFailed to 3, which is not above 3, so Flush waits
        // for attempt 4.
        const quint64 before = slot->started;
        slot->due = SteadyClock::now(); // at quit and pause a failed write is tried again now
        wake.notify_all();
        settled.wait(lock,
                     [&] { return !slot->running && (slot->steps.empty() || slot->lastFailed > before); });
        return slot->steps.empty();
    }

    bool Unwritten(const std::shared_ptr<DurableFile::Slot>& slot) {
        std::lock_guard lock(mutex);
        return slot->running || !slot->steps.empty();
    }

    void WaitAll() {
        std::unique_lock lock(mutex);
        settled.wait(lock, [&] {
            // A step with a failure behind it is left out, or a disk that stays full would keep
            // this waiting for good.
            return std::none_of(slots.begin(), slots.end(), [](const auto& s) {
                return s->running || (!s->steps.empty() && s->failures == 0);
            });
        });
    }

    void Forget(const std::shared_ptr<DurableFile::Slot>& slot) {
        std::lock_guard lock(mutex);
        std::erase(slots, slot);
    }

private:
    Writer()
        : thread([this] { Run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    // 500 ms after the first failure, 1000 after the second, 16000 after the sixth; the seventh
    // gives 500 << 6 = 32000, held to 30000. The inner min also keeps the shift from overflowing.
    static std::chrono::milliseconds BackOff(int failures) {
        return std::chrono::milliseconds(std::min(30000, 500 << std::min(failures - 1, 6)));
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            std::shared_ptr<DurableFile::Slot> next;
            for (const auto& s : slots)
                if (!s->steps.empty() && !s->running && (!next || s->due < next->due))
                    next = s;
            if (!next) {
                wake.wait(lock);
                continue;
            }
            if (next->due > SteadyClock::now()) {
                wake.wait_until(lock, next->due);
                continue;
            }
            // Taken out of the queue before unlocking, since a whole record may clear the queue
            // while the step runs.
            auto step = std::move(next->steps.front());
            next->steps.pop_front();
            next->running = true;
            next->wholeSince = false;
            ++next->started;
            lock.unlock();
            QString error;
            const bool ok = step(&error);
            lock.lock();
            next->running = false;
            if (ok) {
                next->failures = 0;
                if (next->steps.empty())
                    next->status->Report(next->storeName, SaveStatus::Problem::None);
            } else {
                qCCritical(lcStore).noquote() << "save failed, kept for a retry:" << next->storeName << error;
                if (!next->wholeSince) // a whole record saved meanwhile holds this change
                    next->steps.push_front(std::move(step));
                ++next->failures;
                next->lastFailed = next->started;
                next->due = SteadyClock::now() + BackOff(next->failures);
                next->status->Report(next->storeName, SaveStatus::Problem::WriteFailed);
            }
            settled.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, settled;
    std::vector<std::shared_ptr<DurableFile::Slot>> slots;
    bool stopping = false;
    // Declared last, so that it starts after the mutex, the conditions and `stopping` that Run
    // uses are built.
    std::thread thread;
};

} // namespace

DurableFile::DurableFile(QString p, QString name, std::shared_ptr<SaveStatus> s)
    : path(std::move(p))
    , storeName(std::move(name))
    , status(s ? std::move(s) : std::make_shared<SaveStatus>())
    , slot(std::make_shared<Slot>()) {
    slot->storeName = storeName;
    slot->status = status;
}

DurableFile::~DurableFile() {
    if (!Flush())
        qCCritical(lcStore).noquote() << "the last save of" << storeName << "could not be written";
    Writer::Shared().Forget(slot);
}

Files::ReadResult DurableFile::Load() {
    Files::ReadResult read = Files::ReadFile(path);
    if (read.status == Files::ReadResult::Error) {
        // Only a read error closes the file for writing here; a missing one stays writable, so the
        // first save can create it.
        writable = false;
        qCCritical(lcStore).noquote()
            << "can't read" << storeName << "; left untouched for this run:" << read.error;
        status->Report(storeName, SaveStatus::Problem::ReadError);
    }
    return read;
}

bool DurableFile::SetAside() {
    if (!writable)
        return false;
    // An empty result from Files::SetAside can mean a missing file or a failed copy, so existence
    // is checked first.
    if (!QFileInfo::exists(path) || !Files::SetAside(path).isEmpty())
        return true;
    writable = false;
    qCCritical(lcStore).noquote() << "the damaged" << storeName
                                  << "could not be set aside; it is not written over";
    status->Report(storeName, SaveStatus::Problem::Untouchable);
    return false;
}

void DurableFile::Save(std::function<QByteArray()> produce) {
    if (!writable) {
        dropped = true;
        return;
    }
    Writer::Shared().Submit(
        slot,
        [target = path, produce = std::move(produce)](QString* error) {
            return Files::WriteAtomic(target, produce(), error);
        },
        true);
}

void DurableFile::SaveWith(std::function<bool(QString*)> step) {
    if (!writable) {
        dropped = true;
        return;
    }
    Writer::Shared().Submit(slot, std::move(step), false);
}

bool DurableFile::Flush() {
    // `dropped` is not reset, so after one refused save each later Flush returns false, even with
    // an empty queue.
    return Writer::Shared().Flush(slot) && !dropped;
}

void DurableFile::WaitForSaves() {
    Writer::Shared().WaitAll();
}

bool DurableFile::HasUnwritten() const {
    return Writer::Shared().Unwritten(slot);
}

} // namespace Platform
