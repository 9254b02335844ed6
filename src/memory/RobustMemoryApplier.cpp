/*
 * Picks a way to extend the prompt from the profile and its interaction count, handing fuller
 * profiles to the inherited ApplyMemoryToPrompt. Both paths run inside one try block, so a
 * std::exception from either becomes a prompt that still begins with the base prompt.
 */
#include "memory/RobustMemoryApplier.h"
#include "platform/Log.h"
#include <algorithm>
#include <typeinfo>

namespace DeepSeek {

QString RobustMemoryApplier::SafeApplyMemory(const QString& basePrompt,
                                             const UserMemoryProfile* userProfile) {
    try {
        if (!userProfile) {
            qCWarning(lcApp).noquote() << QStringLiteral("用户档案为空，使用基础提示词");
            return basePrompt;
        }
        if (userProfile->totalInteractions <= 2)
            return ApplyMinimalMemory(basePrompt, *userProfile);
        return ApplyMemoryToPrompt(basePrompt, userProfile);
    } catch (const std::bad_alloc& e) {
        // bad_alloc is itself a std::exception, so this handler must stand before the general one,
        // or the fallback line would never be added.
        qCCritical(lcApp).noquote() << QStringLiteral("内存或超时错误: ") + QString::fromUtf8(e.what());
        return GetFallbackPrompt(basePrompt);
    } catch (const std::exception& e) {
        // C++ keeps no stack trace with a failure: its type stands in for it.
        qCCritical(lcApp).noquote() << QStringLiteral("应用记忆失败: ") + QString::fromUtf8(e.what()) +
                                           QLatin1Char('\n') + QString::fromLatin1(typeid(e).name());
        return basePrompt;
    }
}

QString RobustMemoryApplier::ApplyMinimalMemory(const QString& basePrompt, const UserMemoryProfile& profile) {
    // Pointers avoid copying the tags and stay valid because the profile isn't changed during the
    // call.
    std::vector<const MemoryTag*> recent;
    for (const auto& [name, tag] : profile.tags)
        recent.push_back(&tag);
    // Newest first; tags with equal times keep the order they have in the profile.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const MemoryTag* a, const MemoryTag* b) { return a->lastUpdate > b->lastUpdate; });
    if (recent.empty())
        return basePrompt;
    QStringList names;
    for (size_t i = 0; i < recent.size() && i < 3; ++i)
        names.append(recent[i]->tagName);
    return basePrompt + QStringLiteral("\n用户最近提到了: ") + names.join(QStringLiteral(", ")) +
           QLatin1Char('\n');
}

QString RobustMemoryApplier::GetFallbackPrompt(const QString& basePrompt) {
    return basePrompt + QStringLiteral("\n\n请提供有帮助和友好的回应。");
}

} // namespace DeepSeek
