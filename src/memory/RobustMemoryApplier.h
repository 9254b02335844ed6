#pragma once
#include "memory/MemoryApplier.h"

namespace DeepSeek {

/// The memory paragraph with fallbacks: the base prompt without a profile, a line of recent
/// tags for a profile of two interactions or fewer, a plain closing line when memory runs
/// out, and the base prompt on any other failure. Never fails outward.
class RobustMemoryApplier : public MemoryApplier {
public:
    using MemoryApplier::MemoryApplier;
    QString SafeApplyMemory(const QString& basePrompt, const UserMemoryProfile* userProfile);

private:
    static QString ApplyMinimalMemory(const QString& basePrompt, const UserMemoryProfile& profile);
    static QString GetFallbackPrompt(const QString& basePrompt);
};

} // namespace DeepSeek
