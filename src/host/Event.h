#pragma once
#include "platform/Log.h"
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Host {

/// An event with handlers run in subscription order. Each handler runs under its own guard:
/// one that throws is logged and the others still run. A handler bound to a subscriber is
/// dropped once the subscriber is destroyed. Handlers may be added and removed from any
/// thread; a raise runs the handlers it found when it began.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns a token for `Unsubscribe`.
    quint64 Subscribe(QObject* subscriber, Handler fn) {
        std::lock_guard lock(mutex);
        handlers.push_back({++lastId, subscriber, subscriber != nullptr, std::move(fn)});
        return lastId;
    }
    void Unsubscribe(quint64 token) {
        std::lock_guard lock(mutex);
        std::erase_if(handlers, [token](const Entry& e) { return e.id == token; });
    }
    /// Removes every handler bound to `subscriber`.
    void UnsubscribeAll(QObject* subscriber) {
        std::lock_guard lock(mutex);
        std::erase_if(handlers,
                      [subscriber](const Entry& e) { return e.bound && e.subscriber == subscriber; });
    }
    int Count() const {
        std::lock_guard lock(mutex);
        return int(std::count_if(handlers.begin(), handlers.end(),
                                 [](const Entry& e) { return !e.bound || e.subscriber; }));
    }

    /// Runs every handler; returns how many of them failed.
    int Raise(Args... args) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex);
            std::erase_if(handlers, [](const Entry& e) { return e.bound && !e.subscriber; });
            snapshot = handlers;
        }
        int failed = 0;
        for (const auto& e : snapshot) {
            if (e.bound && !e.subscriber)
                continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                ++failed;
                qCCritical(lcHost) << "event handler failed:" << ex.what();
            } catch (...) {
                ++failed;
                qCCritical(lcHost) << "event handler failed";
            }
        }
        return failed;
    }

private:
    struct Entry {
        quint64 id;
        QPointer<QObject> subscriber;
        bool bound;
        Handler fn;
    };
    mutable std::mutex mutex;
    std::vector<Entry> handlers;
    quint64 lastId = 0;
};

/// The static events of the app, owned by the engine so that a new engine starts with none.
/// An event is named by a tag type: `struct ItemEquipped { using Type = Host::Event<Item*>; };`.
class EventHub {
public:
    template <class Tag> typename Tag::Type& Get() {
        auto& slot = events[std::type_index(typeid(Tag))];
        if (!slot)
            slot = std::make_shared<typename Tag::Type>();
        return *std::static_pointer_cast<typename Tag::Type>(slot);
    }
    void Clear() { events.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> events;
};

} // namespace Host
