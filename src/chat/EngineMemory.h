#pragma once
#include "chat/ChatMemory.h"
#include "memory/MemorySystem.h"

namespace DeepSeek {

/// The chat's memory in a running app: the memory engine's single instance, made on first use.
class EngineMemory : public ChatMemory {
public:
    void ProcessChatMessage(const QString& message, bool isUser) override {
        MemorySystem::Instance()->ProcessChatMessage(message, isUser);
    }
    QString GetMemoryEnhancedSystemPrompt(const QString& basePrompt) override {
        return MemorySystem::Instance()->GetMemoryEnhancedSystemPrompt(basePrompt);
    }
    void ClearAllMemory() override { MemorySystem::Instance()->ClearAllMemory(); }
};

} // namespace DeepSeek
