/*
 * Tracks which stores can't save at the moment and turns the changes into notices. Report updates
 * the failing list, calls the listener and queues a line, which waits until TakeNotices fetches
 * it. One mutex guards the shared state, and the listener runs while it is held, so calls from
 * other threads wait until the listener returns.
 */
#include "platform/SaveStatus.h"
#include "platform/Log.h"
#include <algorithm>

namespace Platform {

void SaveStatus::Report(const QString& store, Problem problem) {
    std::lock_guard lock(mutex);
    auto it = std::find_if(failing.begin(), failing.end(), [&](const auto& f) { return f.first == store; });
    if (problem == Problem::None) {
        // Success from a store that was not failing changes nothing, so it can be reported after
        // each save.
        if (it == failing.end())
            return;
        failing.erase(it);
        if (onChange)
            onChange(FailingLocked());
        // The good news waits for the last failing store: if A and B fail and A recovers, no line
        // is added until B does.
        if (failing.empty()) {
            notices.append(WorkingLine());
            qCInfo(lcStore).noquote() << "saving works again";
        }
        return;
    }
    if (it != failing.end()) {
        it->second = problem; // still failing: no new line
        return;
    }
    // A full disk fails every store at once: one line for it, not one a store.
    const bool told =
        std::any_of(failing.begin(), failing.end(), [&](const auto& f) { return f.second == problem; });
    // Added only after `told` is computed, or the store would match itself and no failure would be
    // told.
    failing.emplace_back(store, problem);
    if (onChange)
        onChange(FailingLocked());
    if (!told)
        notices.append(FailingLine(store, problem));
    qCWarning(lcStore).noquote() << "saving fails for" << store;
}

bool SaveStatus::IsFailing() const {
    std::lock_guard lock(mutex);
    return !failing.empty();
}

QStringList SaveStatus::FailingStores() const {
    std::lock_guard lock(mutex);
    return FailingLocked();
}

// The caller must hold the mutex; this does not lock it.
QStringList SaveStatus::FailingLocked() const {
    QStringList out;
    for (const auto& f : failing)
        out.append(f.first);
    return out;
}

void SaveStatus::SetOnChange(std::function<void(const QStringList&)> call) {
    std::lock_guard lock(mutex);
    onChange = std::move(call);
    // The new listener hears the current list at once, even an empty one, so it starts in step.
    if (onChange)
        onChange(FailingLocked());
}

void SaveStatus::ReportLostLastTime(const QStringList& stores) {
    if (stores.isEmpty())
        return;
    std::lock_guard lock(mutex);
    notices.append(LostLine(stores));
    qCWarning(lcStore).noquote() << "the last run ended with changes it could not save:"
                                 << stores.join(QStringLiteral(", "));
}

SaveStatus::Problem SaveStatus::ProblemOf(const QString& store) const {
    std::lock_guard lock(mutex);
    for (const auto& f : failing)
        if (f.first == store)
            return f.second;
    return Problem::None;
}

QStringList SaveStatus::TakeNotices() {
    std::lock_guard lock(mutex);
    // Empties the queue in the same step, so a notice is handed out once.
    return std::exchange(notices, {});
}

QString SaveStatus::FailingLine(const QString& store, Problem problem) {
    switch (problem) {
    case Problem::WriteFailed:
        return QStringLiteral("糟糕，「%1」现在存不进去，可能是磁盘满了或者出了错。我先把内容记在心里，"
                              "会一直重试的，先别关掉我哦。")
            .arg(store);
    case Problem::ReadError:
        return QStringLiteral("「%1」的文件我读不出来，就先原样留着，一点都没动它。"
                              "这次新的内容暂时存不进去，帮我看看磁盘好吗？")
            .arg(store);
    case Problem::Untouchable:
        return QStringLiteral("「%1」的文件坏了，我又没办法另存一份，所以不敢覆盖它。"
                              "这次新的内容暂时存不进去，帮我看看磁盘好吗？")
            .arg(store);
    case Problem::None:
        // Report deals with None before it gets here; if it is passed in, the text is the recovery
        // line.
        break;
    }
    return WorkingLine();
}

QString SaveStatus::LostLine(const QStringList& stores) {
    QStringList names = stores; // in a steady order: the stores fail in whatever order they write
    names.sort();
    // The template holds the outer brackets and the separator the inner ones, so stores A and B
    // read 「A」「B」.
    return QStringLiteral("上次关掉我的时候，「%1」还有新的内容没能存上，那一部分没能留下来。"
                          "对不起呀，之前存好的都还在。")
        .arg(names.join(QStringLiteral("」「")));
}

QString SaveStatus::WorkingLine() {
    return QStringLiteral("好啦，又能正常保存了，刚才没存上的内容现在都存好了。");
}

} // namespace Platform
