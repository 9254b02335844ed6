#pragma once
#include <QString>

namespace DeepSeek {

/// What the memo lines ask of the chat window: a bubble that is shown and not kept.
class MemoChat {
public:
    virtual ~MemoChat() = default;
    virtual void AddMessageBubbleWithScrollDistance(const QString& message, bool isUserMessage,
                                                    float scrollDistance) = 0;
};

} // namespace DeepSeek
