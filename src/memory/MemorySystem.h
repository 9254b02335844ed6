#pragma once
#include "host/Component.h"
#include "memory/MemoryPlugins.h"
#include "memory/MemoryProfile.h"
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <mutex>
#include <optional>

namespace DeepSeek {

class MemoryApplier;
class MemoryCollector;
class MemoryGraph;
class MemoryVectorizer;
namespace ProfileStore {
class RecordWriter;
}

/// The memory engine: one instance for the whole run, on an object of its own that survives
/// scene loads. Every user message and finished reply goes through `ProcessChatMessage`
/// (tags, a memory vector for 11 units or more, then the profile is saved under
/// "UserMemoryProfile"; the settings commit off the interface thread). The profile is also
/// saved on pause and quit when it changed since the last save. A stored profile that can't
/// be read is copied aside to "UserMemoryProfile.unreadable-<time>" before anything is
/// written over it. Main thread only (the background variant takes `LockProfile`).
class MemorySystem : public Host::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString MEMORY_SAVE_KEY = QStringLiteral("UserMemoryProfile");
    struct DetailedStats {
        int tags = 0, vectors = 0, interactions = 0;
        Platform::OrderedMap<MemoryTagType, int> byType; ///< in order of first occurrence
    };

    explicit MemorySystem(QObject* parent = nullptr);
    ~MemorySystem() override;
    /// The single engine, made on first use (main thread only).
    static MemorySystem* Instance();

    void ProcessChatMessage(const QString& message, bool isUserMessage);
    QString GetMemoryEnhancedSystemPrompt(const QString& basePrompt);
    Q_INVOKABLE void ClearAllMemory();
    QStringList GetRelevantContextMemories(const QString& currentMessage, int maxCount);
    QStringList GetGraphRelatedMemories(const QString& currentMessage, int maxCount);
    MemoryVectorizer* GetVectorizer();
    /// The vectorizer's vector of `text`, under the engine's lock (it counts `text` as a
    /// document); nothing while the engine has no vectorizer.
    std::optional<QList<float>> VectorizeText(const QString& text);
    QString GetUserPreferencesSummary();
    QString GetMemoryStats();
    DetailedStats GetDetailedMemoryStats();
    QString GenerateDiagnosticReport();
    void RegisterPlugin(std::shared_ptr<IMemoryPlugin> plugin);
    SmartMemoryProfile* GetSmartProfile() const { return profile.get(); }
    static bool CheckSensitiveContent(const QString& content);

    /// The live profile and statistics, for reading only (the harness and the monitor).
    const SmartMemoryProfile* userProfile() const { return profile.get(); }
    PerformanceStats* performanceStats() const { return stats.get(); }
    bool ChangedSinceSave() const { return changedSinceSave; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    virtual void InitializeMemorySystem();
    virtual std::unique_ptr<SmartMemoryProfile> LoadMemoryProfile();
    virtual void SaveMemoryProfile();
    /// Held by every use of the profile, analyser and vectorizer; no lock in this class.
    virtual std::unique_lock<std::recursive_mutex> LockProfile() { return {}; }
    /// Copies an unreadable stored text aside to a key of its own, before anything replaces it.
    void SetAsideStoredText(const QString& text);
    void MarkSaved() { changedSinceSave = false; }

    std::unique_ptr<SmartMemoryProfile> profile;
    std::unique_ptr<MemoryCollector> collector;
    std::unique_ptr<MemoryVectorizer> vectorizer;
    std::unique_ptr<MemoryApplier> applier;
    std::unique_ptr<PluginManager> pluginManager;
    std::unique_ptr<MemoryGraph> memoryGraph;
    std::unique_ptr<PerformanceStats> stats;
    /// Writes the stored record, keeping what it wrote of each memory for the next save.
    std::unique_ptr<ProfileStore::RecordWriter> recordWriter;
    bool changedSinceSave = false;
};

} // namespace DeepSeek
