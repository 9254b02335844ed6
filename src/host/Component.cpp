/*
 * Gives a component its enabled state, its links to owner and engine, and its running sequences. A
 * sequence takes its first step inside StartSequence and later ones from StepSequences, which the
 * engine calls during its tick. Stopping only marks a slot; StartSequence or StepSequences erases
 * it when next looking at it. Delayed calls are ordinary sequences whose slot also carries the
 * method name, so CancelInvoke can find them.
 */
#include "host/Component.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "platform/Log.h"

namespace Host {

Component::Component(QObject* parent)
    : QObject(parent) {}

Component::~Component() {
    // Deleted by Qt with its object or on its own: the engine drops it from its list.
    if (engine)
        engine->pruneDue = true;
}

void Component::SetEnabled(bool enabled) {
    if (enabledSelf == enabled)
        return;
    enabledSelf = enabled;
    if (engine)
        engine->EnabledChanged(this);
    Q_EMIT enabledChanged();
}

SceneObject* Component::Owner() const {
    return qobject_cast<SceneObject*>(parent());
}

QQuickItem* Component::Item() const {
    return qobject_cast<QQuickItem*>(parent());
}

Engine* Component::Host() const {
    // A component not yet adopted has no engine of its own and falls back to the current one.
    return engine ? engine.data() : Engine::Current();
}

bool Component::IsActiveAndEnabled() const {
    if (!enabledSelf || destroyed)
        return false;
    // The owner is looked for again only when the parent changed.
    SceneObject* owner = carrier.data();
    if (!owner || owner != parent()) {
        owner = SceneObject::Of(parent());
        if (owner && owner == parent())
            carrier = owner;
    }
    // Without an owning scene object only the component's own flags count.
    return !owner || owner->IsActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!sequence.IsValid() || destroyed)
        return 0;
    const SequenceHandle id = ++lastSequence;
    // A list keeps this reference valid when the first step starts further sequences; a vector
    // could move the slot.
    auto& slot = sequences.emplace_back(Slot{id, std::move(sequence), {}, false});
    const SequenceHandle outer = std::exchange(running, id);
    Engine::Guard("sequence", [&] { slot.sequence.Begin(Host()->Clock()); });
    running = outer;
    // `slot` may be gone when the first step stopped every sequence.
    for (auto it = sequences.begin(); it != sequences.end(); ++it)
        if (it->id == id) {
            if (it->sequence.Done() || it->stopped) {
                sequences.erase(it);
                return 0;
            }
            return id;
        }
    return 0;
}

void Component::StopSequence(SequenceHandle& handle) {
    for (auto& slot : sequences)
        if (slot.id == handle)
            slot.stopped = true;
    handle = 0;
}

void Component::StopAllSequences() {
    for (auto& slot : sequences)
        slot.stopped = true;
}

bool Component::IsRunning(SequenceHandle handle) const {
    for (const auto& slot : sequences)
        if (slot.id == handle)
            return !slot.stopped && !slot.sequence.Done();
    return false;
}

void Component::StepSequences() {
    const SequenceHandle last = lastSequence;
    for (auto it = sequences.begin(); it != sequences.end();) {
        if (it->id > last)
            break; // started during this tick: its first step already ran
        bool finished = it->stopped;
        if (!finished) {
            const SequenceHandle outer = std::exchange(running, it->id);
            // Set before the step: if it throws, Guard logs the exception, finished stays true and
            // the sequence is dropped.
            finished = true;
            Engine::Guard("sequence", [&] { finished = it->sequence.Step(Host()->Clock()); });
            running = outer;
        }
        if (finished || it->stopped)
            it = sequences.erase(it);
        else
            ++it;
        if (destroyed)
            return;
    }
}

// method is taken by value because the coroutine keeps its parameters in its own frame; a
// reference could dangle before the delay is over.
Sequence Component::DelayedCall(QByteArray method, double delay) {
    co_await Seconds{delay};
    if (!QMetaObject::invokeMethod(this, method.constData(), Qt::DirectConnection))
        qCWarning(lcHost) << metaObject()->className() << "has no invokable operation" << method;
}

void Component::Invoke(const QByteArray& method, double delay) {
    // A start that returns 0 matches no slot, as ids begin at 1.
    const SequenceHandle id = StartSequence(DelayedCall(method, delay));
    for (auto& slot : sequences)
        if (slot.id == id)
            slot.invoke = method;
}

void Component::CancelInvoke(const QByteArray& method) {
    // An empty method cancels every delayed call; other sequences have an empty invoke and go on.
    for (auto& slot : sequences)
        if (!slot.invoke.isEmpty() && (method.isEmpty() || slot.invoke == method))
            slot.stopped = true;
}

} // namespace Host
