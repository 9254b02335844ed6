#include "platform/Settings.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SettingsWriter.h"
#include <QFile>

namespace Platform {

Settings::Settings() = default;

Settings::Settings(const QString& dbPath) {
    Load(dbPath);
}

Settings::~Settings() {
    Flush();
}

void Settings::Load(const QString& dbPath) {
    auto open = std::make_unique<SettingsWriter>(dbPath);
    if (open->IsOpen() && open->ReadAll(values)) {
        writer = std::move(open);
        return;
    }
    // Keep what could not be read, then start over with an empty store.
    qCWarning(lcStore) << "settings database can't be read:" << open->Error();
    open.reset();
    values.clear();
    if (QFile::exists(dbPath)) {
        if (Files::SetAside(dbPath).isEmpty()) {
            openError = QStringLiteral("the unreadable settings could not be set aside");
            qCCritical(lcStore) << "settings kept in memory only:" << openError;
            return; // never write over what could not be kept
        }
        QFile::remove(dbPath);
    }
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(dbPath + QLatin1String(suffix));
    open = std::make_unique<SettingsWriter>(dbPath);
    if (open->IsOpen() && open->ReadAll(values)) {
        writer = std::move(open);
        return;
    }
    openError = open->Error();
    qCCritical(lcStore) << "settings kept in memory only:" << openError;
}

QString Settings::GetString(const QString& key, const QString& fallback) const {
    auto it = values.constFind(key);
    return it != values.cend() && it->type == Type::Text ? it->data.toString() : fallback;
}

int Settings::GetInt(const QString& key, int fallback) const {
    auto it = values.constFind(key);
    return it != values.cend() && it->type == Type::Integer ? it->data.toInt() : fallback;
}

float Settings::GetFloat(const QString& key, float fallback) const {
    auto it = values.constFind(key);
    return it != values.cend() && it->type == Type::Float ? it->data.toFloat() : fallback;
}

bool Settings::HasKey(const QString& key) const {
    return values.contains(key);
}

std::optional<Settings::Type> Settings::TypeOf(const QString& key) const {
    auto it = values.constFind(key);
    if (it == values.cend())
        return std::nullopt;
    return it->type;
}

void Settings::Put(const QString& key, Type type, const QVariant& data) {
    values.insert(key, Value{type, data});
    pending.push_back({Change::Put, key, type, data});
}

void Settings::SetString(const QString& key, const QString& value) {
    Put(key, Type::Text, value);
}
void Settings::SetUtf8(const QString& key, const QByteArray& utf8) {
    Put(key, Type::Text, utf8); // reads turn it into text on demand
}
void Settings::SetInt(const QString& key, int value) {
    Put(key, Type::Integer, value);
}
void Settings::SetFloat(const QString& key, float value) {
    Put(key, Type::Float, value);
}

void Settings::DeleteKey(const QString& key) {
    if (values.remove(key) > 0)
        pending.push_back({Change::Delete, key, Type::Text, {}});
}

void Settings::DeleteAll() {
    values.clear();
    pending.clear();
    pending.push_back({Change::DeleteAll, {}, Type::Text, {}});
}

QStringList Settings::AllKeys() const {
    return values.keys();
}

void Settings::Save() {
    if (pending.empty())
        return;
    if (writer)
        writer->Submit(std::move(pending));
    pending.clear();
}

qsizetype Settings::QueuedChanges() const {
    return writer ? writer->QueuedChanges() : 0;
}

void Settings::Flush() {
    Save();
    WaitForSaves();
}

void Settings::WaitForSaves() {
    if (writer)
        writer->WaitIdle();
}

} // namespace Platform
