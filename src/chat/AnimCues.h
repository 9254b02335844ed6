#pragma once
#include "character/AnimController.h"
#include "chat/ChatCues.h"
#include <QPointer>

namespace DeepSeek {

/// The chat's cues given to the character's animation driver; nothing once the driver is gone.
class AnimCues : public ChatCues {
public:
    explicit AnimCues(AnimController* controller)
        : controller(controller) {}
    void OnThinking() override {
        if (controller)
            controller->OnThinking();
    }
    void OnStopThinking() override {
        if (controller)
            controller->OnStopThinking();
    }
    void OnStartSpeaking() override {
        if (controller)
            controller->OnStartSpeaking();
    }
    void OnStopSpeaking() override {
        if (controller)
            controller->OnStopSpeaking();
    }

private:
    QPointer<AnimController> controller;
};

} // namespace DeepSeek
