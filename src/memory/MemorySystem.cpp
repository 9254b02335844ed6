/*
 * Runs the chat memory from loading to saving. Awake loads the profile and builds the helpers;
 * each message is then turned into tags and, if long enough, a memory vector, after which the
 * profile is saved and the plugins are told. Prompt enrichment reads the same profile.
 * `changedSinceSave` links these steps: changes set it, a successful save clears it, and pause and
 * quit save only while it is set. SaveMemoryProfile takes no lock itself, so its callers must hold
 * LockProfile, as those here do.
 */
#include "memory/MemorySystem.h"
#include "host/Engine.h"
#include "memory/MemoryApplier.h"
#include "memory/MemoryCollector.h"
#include "memory/MemoryGraph.h"
#include "memory/MemoryText.h"
#include "memory/MemoryVectorizer.h"
#include "memory/ProfileStore.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include <typeinfo>

namespace DeepSeek {

MemorySystem::MemorySystem(QObject* parent)
    : Host::Component(parent) {}

// Defined here because the header only forward-declares most of the helper types, and unique_ptr
// needs the complete type to delete its object.
MemorySystem::~MemorySystem() = default;

MemorySystem* MemorySystem::Instance() {
    return Host::Engine::Current()->SelfCreatingInstance<MemorySystem>("MemorySystem");
}

void MemorySystem::Awake() {
    // An object that fails the claim builds nothing: its profile stays null, so its pause and quit
    // hooks do not write over the stored data.
    if (!Host()->ClaimInstance<MemorySystem>(this, true))
        return;
    InitializeMemorySystem();
}

void MemorySystem::InitializeMemorySystem() {
    profile = LoadMemoryProfile();
    // The LoadMemoryProfile below never returns null, but it is virtual and an override may.
    if (!profile)
        profile = std::make_unique<SmartMemoryProfile>(QStringLiteral("default_user"));
    collector = std::make_unique<MemoryCollector>();
    vectorizer = std::make_unique<MemoryVectorizer>();
    applier = std::make_unique<MemoryApplier>();
    pluginManager = std::make_unique<PluginManager>();
    memoryGraph = std::make_unique<MemoryGraph>();
    stats = std::make_unique<PerformanceStats>();
    // One write now, while the scene loads, so that the first save after a message writes
    // only what that message changed.
    recordWriter = std::make_unique<ProfileStore::RecordWriter>();
    // The returned bytes are dropped, since only what the writer remembers of each memory is
    // wanted; the settings are not touched. With no memories there is nothing to prepare.
    if (!profile->memoryVectors.isEmpty())
        recordWriter->Write(*profile);
    // Comes last because the plugin receives `this`: by now every helper exists.
    pluginManager->RegisterPlugin(std::make_shared<EmotionAnalysisPlugin>(), this);
    qCInfo(lcApp).noquote() << QStringLiteral("记忆系统初始化完成");
}

void MemorySystem::ProcessChatMessage(const QString& message, bool isUserMessage) {
    // Started before the lock is taken, so time spent waiting for it counts towards the processing
    // time.
    QElapsedTimer watch;
    watch.start();
    if (message.isEmpty())
        return;
    auto lock = LockProfile();
    // Missing parts are rebuilt on the spot, but only while the engine still has a registered
    // MemorySystem; otherwise the message is skipped. Rebuilding also reloads the profile from the
    // settings.
    if (!profile || !collector || !vectorizer) {
        if (Host::Engine::Current()->Instance<MemorySystem>() == nullptr) {
            qCWarning(lcApp).noquote() << QStringLiteral("记忆系统有问题，暂时跳过这条消息");
            return;
        }
        qCInfo(lcApp).noquote() << QStringLiteral("记忆系统没准备好，正在重新启动...");
        InitializeMemorySystem();
        if (!profile) {
            qCWarning(lcApp).noquote() << QStringLiteral("记忆系统启动失败，跳过消息处理");
            return;
        }
    }
    // Tested again because InitializeMemorySystem is virtual and an override may leave these two
    // unset.
    if (!collector || !vectorizer) {
        qCWarning(lcApp).noquote() << QStringLiteral("记忆系统启动失败，跳过消息处理");
        return;
    }
    try {
        const MemoryCollectionData data = collector->CollectFromMessage(message, isUserMessage);
        // Set before the profile is first touched, so if a later step throws, the part already
        // applied is still written on pause or quit.
        changedSinceSave = true;
        for (const auto& [name, tag] : data.tags)
            profile->AddOrUpdateTag(name, tag.tagType, tag.sentiment);
        // The size is in UTF-16 units. Content of 10 units or fewer still contributes its tags but
        // is not kept as a memory.
        if (data.content.size() > 10) {
            const QList<float> vector = vectorizer->GenerateVector(data.content);
            MemoryVector memory(data.content, vector, data.tags.keys());
            memory.importance = data.importance;
            memory.context = isUserMessage ? QStringLiteral("user_input") : QStringLiteral("ai_response");
            profile->AddMemoryVector(memory);
            // The memory is already in the profile at this point, so the search can return it as
            // one of its own three neighbours. The size test makes sure there is at least one
            // other.
            if (memoryGraph && profile->memoryVectors.size() >= 2)
                memoryGraph->AddMemory(memory, profile->GetRelevantMemories(vector, 3));
        }
        profile->totalInteractions += 1;
        profile->lastInteraction = MemoryText::Now();
        // Saved before the plugins run, so a plugin that throws cannot cost the message its save.
        SaveMemoryProfile();
        if (pluginManager) {
            // Because the flag is set again after this call, the next pause or quit writes the
            // profile once more even if no further message arrives.
            pluginManager->NotifyMessageProcessed(message, *profile);
            changedSinceSave = true; // the plugins' tags are written by the next save
        }
        const double elapsed = double(watch.nsecsElapsed()) / 1e6;
        if (stats)
            stats->AddProcessingTime(float(elapsed));
        qCInfo(lcApp).noquote() << QStringLiteral("消息处理完毕，找到了 %1 个新标签，耗时: %2ms")
                                       .arg(data.tags.size())
                                       .arg(elapsed, 0, 'f', 2);
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("处理消息时出错了: ") + QString::fromUtf8(e.what());
        qCCritical(lcApp).noquote() << QStringLiteral("详细错误: ") + QString::fromLatin1(typeid(e).name());
    }
}

// Falls back to the unchanged base prompt when the engine is not ready or the applier throws, so
// the caller can use the result without checking for failure.
QString MemorySystem::GetMemoryEnhancedSystemPrompt(const QString& basePrompt) {
    auto lock = LockProfile();
    if (!applier || !profile) {
        qCWarning(lcApp).noquote() << QStringLiteral("记忆系统还没准备好，用原来的提示词");
        return basePrompt;
    }
    if (basePrompt.isEmpty())
        return basePrompt;
    try {
        return applier->ApplyMemoryToPrompt(basePrompt, profile.get());
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("生成智能提示词时出错了: ") +
                                           QString::fromUtf8(e.what());
        return basePrompt;
    }
}

void MemorySystem::ClearAllMemory() {
    auto lock = LockProfile();
    // Destroys the old profile, so pointers obtained earlier from GetSmartProfile or userProfile
    // must not be used after this.
    profile = std::make_unique<SmartMemoryProfile>(QStringLiteral("default_user"));
    // If the save below fails, the flag stays set and the next pause or quit tries again.
    changedSinceSave = true;
    SaveMemoryProfile();
    qCInfo(lcApp).noquote() << QStringLiteral("已清除所有记忆数据");
}

void MemorySystem::OnApplicationPause(bool paused) {
    auto lock = LockProfile();
    if (paused && changedSinceSave && profile)
        SaveMemoryProfile();
}

void MemorySystem::OnApplicationQuit() {
    auto lock = LockProfile();
    if (changedSinceSave && profile)
        SaveMemoryProfile();
}

void MemorySystem::SetAsideStoredText(const QString& text) {
    auto& settings = Host()->Settings();
    const QString key = Platform::Files::SetAsideName(MEMORY_SAVE_KEY, MemoryText::Now());
    settings.SetString(key, text);
    settings.Save();
    qCWarning(lcStore).noquote() << QStringLiteral("无法读取的记忆数据已另存为: ") + key;
}

// Has three outcomes: no stored text gives a new profile; text that cannot be read is copied aside
// and also gives a new profile; partly damaged text is copied aside and the readable rest is used.
std::unique_ptr<SmartMemoryProfile> MemorySystem::LoadMemoryProfile() {
    const QString text = Host()->Settings().GetString(MEMORY_SAVE_KEY);
    if (text.isEmpty())
        return std::make_unique<SmartMemoryProfile>(QStringLiteral("default_user"));
    ProfileStore::Loaded loaded = ProfileStore::FromJson(text.toUtf8());
    if (!loaded.profile) {
        qCWarning(lcStore).noquote() << QStringLiteral("加载记忆数据时出错了: ") + loaded.error;
        SetAsideStoredText(text);
        return std::make_unique<SmartMemoryProfile>(QStringLiteral("default_user"));
    }
    if (loaded.damaged) { // keep the whole text before a save writes the members that read
        qCWarning(lcStore).noquote() << QStringLiteral("加载记忆数据时出错了: ") + loaded.error;
        SetAsideStoredText(text);
    }
    // Warnings are only logged; they do not cause a copy to be set aside.
    for (const QString& w : loaded.warnings)
        qCWarning(lcStore).noquote() << QStringLiteral("加载记忆数据时出错了: ") + w;
    qCInfo(lcStore).noquote() << QStringLiteral("成功加载了之前的记忆数据: %1标签, %2向量")
                                     .arg(loaded.profile->tags.size())
                                     .arg(loaded.profile->memoryVectors.size());
    // The explicit move is required: a member of a local object is not moved implicitly on return,
    // and unique_ptr cannot be copied.
    return std::move(loaded.profile);
}

void MemorySystem::SaveMemoryProfile() {
    if (!profile)
        return;
    try {
        if (!recordWriter)
            recordWriter = std::make_unique<ProfileStore::RecordWriter>();
        auto& settings = Host()->Settings();
        settings.SetUtf8(MEMORY_SAVE_KEY, recordWriter->Write(*profile));
        settings.Save();
        // Reached only if writing and saving did not throw, so a failed save leaves the flag as it
        // was.
        MarkSaved();
        qCInfo(lcStore).noquote() << QStringLiteral("记忆已保存: %1标签, %2向量")
                                         .arg(profile->tags.size())
                                         .arg(profile->memoryVectors.size());
    } catch (const std::exception& e) {
        qCCritical(lcStore).noquote() << QStringLiteral("保存记忆档案失败: ") + QString::fromUtf8(e.what());
    }
}

} // namespace DeepSeek
