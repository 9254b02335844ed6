#pragma once

namespace DeepSeek {

/// The character's reactions to the chat: what the chat window asks of the animation driver.
/// The driver is adapted to this when the scene is wired.
class ChatCues {
public:
    virtual ~ChatCues() = default;
    virtual void OnThinking() = 0;
    virtual void OnStopThinking() = 0;
    virtual void OnStartSpeaking() = 0;
    virtual void OnStopSpeaking() = 0;
};

} // namespace DeepSeek
