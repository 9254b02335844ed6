#pragma once
#include "host/Engine.h"

namespace DeepSeek {

/// The chat window seen through one of its narrow interfaces: `set` when it offers it, else
/// the first live component of the scene that does; nothing when none does.
template <class Interface> Interface* FindChat(Host::Engine* engine, QObject* set = nullptr) {
    if (auto* chosen = dynamic_cast<Interface*>(set))
        return chosen;
    if (!engine)
        return nullptr;
    for (Host::Component* c : engine->FindObjectsOfType<Host::Component>())
        if (auto* found = dynamic_cast<Interface*>(c))
            return found;
    return nullptr;
}

} // namespace DeepSeek
