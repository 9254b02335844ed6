#pragma once
#include "host/Event.h"
#include <QString>

namespace Host {
class Engine;
}

namespace DeepSeek {

/// What the answer book uses of the chat window: its bubbles, its reply switch, the live
/// reply bubble and its static events. `DeepSeekChatWindow` implements it; tests fake it.
class AnswerBookChat {
public:
    /// Bubbles that the chat's own history display adds per frame; a replay uses the same.
    static constexpr int HISTORY_BATCH_SIZE = 20;

    virtual ~AnswerBookChat() = default;

    /// A bubble that is neither stored nor sent; reply-side bubbles play the pop sound.
    virtual void AddMessageBubbleWithScrollDistance(const QString& message, bool isUserMessage,
                                                    float scrollDistance) = 0;
    /// A bubble of a replayed history, without the pop sound (a replay plays it once for all
    /// of its bubbles). Like the chat's own history it goes after the history shown so far and
    /// before the bubbles added meanwhile, so that a line shown at start stays under it.
    virtual void AddReplayedBubble(const QString& message, bool isUserMessage, float scrollDistance) = 0;
    virtual void EnableAiResponse() = 0;
    virtual void DisableAiResponse() = 0;
    /// Stops the dots of the live reply bubble, removes it and forgets it; false without one.
    virtual bool RemoveLiveReplyBubble() = 0;
    /// Glides the view to the newest bubble.
    virtual void ScrollToNewest() = 0;

    /// Raised once per sent message with the text as typed, before its bubble is shown.
    static Host::Event<QString>& UserMessages();
    /// Raised once per service reply that is shown whole and stored, with the stored text.
    static Host::Event<QString>& ShownReplies();
    /// Raised once when the user has cleared the whole chat, after the clear is stored.
    static Host::Event<>& Cleared();
    /// Raised when the chat has emptied a view that the answer book's replay filled (a saved
    /// persona): the answer book replays its history, as it stands, once more.
    static Host::Event<>& ReplayedViewRebuilt();
    /// The scene's chat window, found by type (inactive ones included), or nothing.
    static AnswerBookChat* Find(Host::Engine& engine);
};

} // namespace DeepSeek
