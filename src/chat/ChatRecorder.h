#pragma once
#include "host/Component.h"

namespace DeepSeek {

/// The memory book's conversation recorder as the chat window sees it: the single instance
/// registered on the engine (`Instance<ChatRecorder>()`), or none. The window files each
/// user message as typed, right after the memory has processed it, and each finished reply
/// after white-space clean-up, before it is shown whole and stored.
class ChatRecorder : public Host::Component {
    Q_OBJECT

public:
    using Host::Component::Component;
    virtual void ProcessUserMessage(const QString& message) = 0;
    virtual void ProcessAiMessage(const QString& message) = 0;
};

} // namespace DeepSeek
