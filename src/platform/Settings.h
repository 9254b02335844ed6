#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace Platform {

class SaveStatus;
class SettingsWriter;

/// The stored settings: a persistent key-value store of text, integer and float values.
///
/// Reads come from memory. Writes change memory at once and are committed to SQLite (WAL,
/// synchronous=FULL, values bound as parameters) in order, off the calling thread, when
/// `Save` is called; `Flush` waits until everything saved so far is on disk. A commit that
/// fails is kept and retried. A store opened without a path lives in memory only (tests). A
/// database that can't be read is copied aside, with its -wal and -shm files, before a new
/// one is made; when that fails the store stays in memory and nothing is written over it.
class Settings {
public:
    enum class Type { Text = 1, Integer = 2, Float = 3 };

    Settings();                               ///< in memory only
    explicit Settings(const QString& dbPath); ///< on disk
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool IsPersistent() const { return writer != nullptr; }
    QString OpenError() const { return openError; }

    QString GetString(const QString& key, const QString& fallback = {}) const;
    int GetInt(const QString& key, int fallback = 0) const;
    float GetFloat(const QString& key, float fallback = 0.0f) const;
    bool HasKey(const QString& key) const;
    std::optional<Type> TypeOf(const QString& key) const;

    void SetString(const QString& key, const QString& value);
    /// A text given as UTF-8: kept and committed as it is, never widened on this thread.
    void SetUtf8(const QString& key, const QByteArray& utf8);
    void SetInt(const QString& key, int value);
    void SetFloat(const QString& key, float value);
    void DeleteKey(const QString& key);
    void DeleteAll();
    QStringList AllKeys() const; ///< in no particular order

    /// Hands every change since the last save to the writer, in order.
    void Save();
    /// Saves and waits until everything is on disk, trying a failed commit again at once;
    /// false when some change is still unwritten (it stays queued and is retried).
    bool Flush();
    /// Where failing commits are reported (the engine's save status).
    void SetStatus(std::shared_ptr<SaveStatus> status);
    /// Changes handed to the writer and not yet being written (for tests).
    qsizetype QueuedChanges() const;
    /// Waits until what was saved so far is on disk; changes not yet saved stay unsaved
    /// (the driver's `kill`: an abrupt end keeps exactly what was saved).
    void WaitForSaves();

private:
    struct Value {
        Type type;
        QVariant data;
    };
    void Put(const QString& key, Type type, const QVariant& data);
    void Load(const QString& dbPath);
    static bool SetAsideDatabase(const QString& dbPath);

    QHash<QString, Value> values;
    struct Change {
        enum Kind { Put, Delete, DeleteAll } kind;
        QString key;
        Type type = Type::Text;
        QVariant data;
    };
    std::vector<Change> pending;
    std::unique_ptr<SettingsWriter> writer;
    QString openError;
    friend class SettingsWriter;
};

} // namespace Platform
