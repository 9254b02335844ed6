// The engine's queries: similar memories, summary, statistics and the diagnostic report.
#include "memory/MemoryGraph.h"
#include "memory/MemorySystem.h"
#include "memory/MemoryText.h"
#include "memory/MemoryVectorizer.h"
#include "platform/Log.h"

namespace DeepSeek {

// Returns the texts of the closest memories, best match first. An empty list can mean no memories,
// an empty message, an engine that is not ready or a caught exception; the log tells the last two
// apart.
QStringList MemorySystem::GetRelevantContextMemories(const QString& currentMessage, int maxCount) {
    // The base LockProfile returns an empty lock, but an override may return a real one, so it is
    // taken before the members are even tested for null.
    auto lock = LockProfile();
    if (!profile || !vectorizer) {
        qCWarning(lcApp).noquote() << QStringLiteral("记忆系统还没准备好，找不到相关内容");
        return {};
    }
    if (currentMessage.isEmpty())
        return {};
    try {
        QStringList out;
        // Generating the query vector also counts the message as a document in the vectorizer, so
        // even this lookup changes shared state and needs the lock.
        for (const MemoryVector& m :
             profile->GetRelevantMemories(vectorizer->GenerateVector(currentMessage), maxCount))
            out.append(m.content);
        return out;
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("查找相关记忆时出错了: ") + QString::fromUtf8(e.what());
        return {};
    }
}

QStringList MemorySystem::GetGraphRelatedMemories(const QString& currentMessage, int maxCount) {
    auto lock = LockProfile();
    if (!memoryGraph || !vectorizer || currentMessage.isEmpty())
        return {};
    try {
        // The graph is searched with a whole memory rather than a bare vector, so a temporary one
        // is built from the message; it is not added to the profile.
        const MemoryVector query(currentMessage, vectorizer->GenerateVector(currentMessage));
        QStringList out;
        for (const MemoryVector& m : memoryGraph->FindRelatedMemories(query, maxCount))
            out.append(m.content);
        return out;
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("查找图谱记忆时出错了: ") + QString::fromUtf8(e.what());
        return {};
    }
}

// Returns a pointer the engine still owns, or null after logging a warning. It takes no lock
// itself, and the pointer is valid only until InitializeMemorySystem replaces the vectorizer.
MemoryVectorizer* MemorySystem::GetVectorizer() {
    if (!vectorizer)
        qCWarning(lcApp).noquote() << QStringLiteral("向量处理器还没准备好");
    return vectorizer.get();
}

std::optional<QList<float>> MemorySystem::VectorizeText(const QString& text) {
    auto lock = LockProfile();
    // Calling GetVectorizer, rather than testing the member, also logs the warning when there is
    // none.
    if (!GetVectorizer())
        return std::nullopt;
    return vectorizer->GenerateVector(text);
}

// Turns the eight strongest tags into one sentence. A tag that yields no phrase still uses up one
// of the eight places, so the sentence can name fewer tags, and with no phrases at all the result
// is an empty string.
QString MemorySystem::GetUserPreferencesSummary() {
    auto lock = LockProfile();
    if (!profile) {
        qCWarning(lcApp).noquote() << QStringLiteral("记忆系统还没准备好，生成不了总结");
        return {};
    }
    QStringList phrases;
    for (const MemoryTag& t : profile->GetRelevantTags(8)) {
        const QString& name = t.tagName;
        switch (t.tagType) {
        case MemoryTagType::Preference:
            // Sentiments from -0.1 to 0.1 are treated as undecided and say nothing: 0.3 gives a
            // like, -0.3 a dislike, 0.05 no phrase.
            if (t.sentiment > 0.1f)
                phrases.append(QStringLiteral("喜欢") + name);
            else if (t.sentiment < -0.1f)
                phrases.append(QStringLiteral("不喜欢") + name);
            break;
        case MemoryTagType::Emotion:
            phrases.append(QStringLiteral("经常表现出") + name + QStringLiteral("的情感"));
            break;
        case MemoryTagType::Personality:
            phrases.append(QStringLiteral("展现出") + name + QStringLiteral("的性格特征"));
            break;
        case MemoryTagType::Interest:
            // An interest needs only a sentiment above zero; a neutral or negative one is left out
            // rather than worded as a dislike.
            if (t.sentiment > 0)
                phrases.append(QStringLiteral("对") + name + QStringLiteral("感兴趣"));
            break;
        default:
            break;
        }
    }
    if (phrases.isEmpty())
        return {};
    return QStringLiteral("根据我们的对话历史，你") + phrases.join(QStringLiteral("，")) +
           QStringLiteral("。");
}

QString MemorySystem::GetMemoryStats() {
    auto lock = LockProfile();
    if (!profile)
        return QStringLiteral("记忆统计: 系统还没准备好");
    return QStringLiteral("记忆统计: %1个标签, %2个记忆向量, %3次交互")
        .arg(profile->tags.size())
        .arg(profile->memoryVectors.size())
        .arg(profile->totalInteractions);
}

MemorySystem::DetailedStats MemorySystem::GetDetailedMemoryStats() {
    auto lock = LockProfile();
    DetailedStats out;
    // Without a profile the caller gets zero counts and an empty map, the same as for an empty
    // profile.
    if (!profile)
        return out;
    out.tags = int(profile->tags.size());
    out.vectors = int(profile->memoryVectors.size());
    out.interactions = profile->totalInteractions;
    // A kind met for the first time starts from zero in the map, so kinds without tags do not
    // appear at all.
    for (const auto& [name, tag] : profile->tags)
        out.byType[tag.tagType] += 1;
    return out;
}

// Builds the report from the running statistics and adds the tag analysis only when a profile
// exists. The counts come from GetDetailedMemoryStats, which takes the lock for its own snapshot.
// Unlike the monitor's report, this one has no line for the interaction count.
QString MemorySystem::GenerateDiagnosticReport() {
    if (!stats)
        return QStringLiteral("系统未初始化");
    QString text = QStringLiteral("=== 记忆系统诊断报告 ===\n");
    text += QStringLiteral("运行时间: %1秒\n").arg(stats->totalRuntime, 0, 'f', 2);
    text += QStringLiteral("处理消息总数: %1\n").arg(stats->totalMessagesProcessed);
    text += QStringLiteral("平均处理时间: %1ms\n").arg(stats->averageProcessingTime, 0, 'f', 2);
    text += QStringLiteral("峰值内存使用: %1MB\n").arg(stats->peakMemoryUsage, 0, 'f', 2);
    if (profile) {
        const DetailedStats d = GetDetailedMemoryStats();
        QStringList parts;
        for (const auto& [type, count] : d.byType)
            parts.append(QStringLiteral("%1: %2").arg(TagTypeName(type)).arg(count));
        text += QStringLiteral("\n=== 内存分析 ===\n");
        text += QStringLiteral("标签数量: %1\n").arg(d.tags);
        text += QStringLiteral("记忆向量: %1\n").arg(d.vectors);
        text += QStringLiteral("标签分布: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
    }
    return text;
}

// Ownership is shared with the plugin manager. Before InitializeMemorySystem has created the
// manager the plugin is dropped silently, and a later initialization starts a new manager that
// holds only the built-in emotion plugin, so other plugins must be registered again.
void MemorySystem::RegisterPlugin(std::shared_ptr<IMemoryPlugin> plugin) {
    if (pluginManager)
        pluginManager->RegisterPlugin(std::move(plugin), this);
}

bool MemorySystem::CheckSensitiveContent(const QString& content) {
    // Static, so the expressions are built on the first call only. The word boundaries make the
    // digit counts exact: a run of 16 digits fits the first pattern, a run of 17 does not.
    static const QRegularExpression patterns[] = {
        MemoryText::Unicode(QStringLiteral("\\b\\d{16}\\b")),
        MemoryText::Unicode(QStringLiteral("\\b\\d{3}-\\d{2}-\\d{4}\\b")),
        MemoryText::Unicode(QStringLiteral("\\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Z|a-z]{2,}\\b"))};
    for (const auto& p : patterns)
        if (MemoryText::Matches(p, content))
            return true;
    return false;
}

} // namespace DeepSeek
