#pragma once
#include <QString>

namespace DeepSeek {

/// What the chat window asks of the long-term memory: every message to analyse, and the
/// system prompt enriched with what is remembered. The memory engine is adapted to this
/// when the scene is wired; without one, messages are not remembered and the prompt stays.
class ChatMemory {
public:
    virtual ~ChatMemory() = default;
    virtual void ProcessChatMessage(const QString& message, bool isUser) = 0;
    virtual QString GetMemoryEnhancedSystemPrompt(const QString& basePrompt) = 0;
    /// Forgets everything remembered (the developer clear).
    virtual void ClearAllMemory() = 0;
};

} // namespace DeepSeek
