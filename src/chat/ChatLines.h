#pragma once
#include "host/Event.h"
#include <QString>

namespace DeepSeek {

/// What a feature that speaks in the chat needs of the chat window: one operation that puts
/// a line into the chat. The chat window implements it; unit tests fake it.
class ChatLines {
public:
    virtual ~ChatLines() = default;
    /// Shows a bubble (not stored, not sent) and scrolls towards it by `scrollDistance` units.
    virtual void AddMessageBubbleWithScrollDistance(const QString& message, bool isUserMessage,
                                                    float scrollDistance) = 0;
};

/// The chat window's static user-message event: raised once per sent message with the text
/// as typed, before its bubble is shown, each handler under its own guard.
struct UserMessageSent {
    using Type = Host::Event<QString>;
};

} // namespace DeepSeek
