#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

/// The app's one save status: saving works, or which stores are failing and why. Stores
/// report from any thread; the chat takes the notices on the interface thread and shows
/// each as one reply-side line. A notice is made when a store starts failing in a way no
/// failing store shows yet (so a full disk makes one line, not one a store) and when the
/// last failing store works again, never while the status stays the same.
class SaveStatus {
public:
    enum class Problem {
        None,        ///< the store's newest state is on disk
        WriteFailed, ///< a write failed; it is kept and retried
        ReadError,   ///< the file could not be read; it is left alone for this run
        Untouchable, ///< damaged and could not be set aside; it is left alone for this run
    };

    /// Sets the state of `store` (a name the user knows, such as "聊天记录").
    void Report(const QString& store, Problem problem);
    bool IsFailing() const;
    /// The failing stores, in the order they started failing.
    QStringList FailingStores() const;
    Problem ProblemOf(const QString& store) const;
    /// The notices made since the last call, oldest first.
    QStringList TakeNotices();

    /// Called with the failing stores now (and again each time they change), under the
    /// status's lock, so that the calls come in order: the data folder keeps a note of them
    /// that outlives a crash. Empty to stop.
    void SetOnChange(std::function<void(const QStringList& failing)> onChange);
    /// The stores that the last run was still failing to save when it ended: what it had
    /// not saved of them is gone. One notice when there are any.
    void ReportLostLastTime(const QStringList& stores);

    /// The line for `store` turning to `problem`, and the line when saving works again.
    static QString FailingLine(const QString& store, Problem problem);
    static QString WorkingLine();
    static QString LostLine(const QStringList& stores);

private:
    QStringList FailingLocked() const;

    mutable std::mutex mutex;
    std::function<void(const QStringList&)> onChange;
    std::vector<std::pair<QString, Problem>> failing;
    QStringList notices;
};

} // namespace Platform
