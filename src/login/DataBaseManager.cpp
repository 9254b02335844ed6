#include "login/DataBaseManager.h"
#include "host/Engine.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include <QFile>

namespace Tavik {

namespace {
// A record holds one name and two identifiers; a file far larger than that is not one.
constexpr qint64 MAX_FILE_BYTES = 256 * 1024;
} // namespace

DataBaseManager& DataBaseManager::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    auto* existing = engine->Service<DataBaseManager>();
    if (!existing) {
        auto made = std::make_shared<DataBaseManager>(engine->DataPath(QStringLiteral("user_data.json")));
        existing = made.get();
        engine->SetService(std::move(made));
    }
    return *existing;
}

DataBaseManager::DataBaseManager(QString path)
    : dataPath(std::move(path)) {
    Load();
}

std::optional<UserData> DataBaseManager::Parse(const QByteArray& bytes, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() > MAX_FILE_BYTES)
        return fail(QStringLiteral("文件过大"));
    auto doc = Platform::Json::Parse(bytes, error);
    if (!doc)
        return std::nullopt;
    if (!doc->IsObject())
        return fail(QStringLiteral("文件中没有用户记录"));
    // A member of the wrong kind means this is not our record: keep it rather than lose it.
    for (const char* text : {"userName", "unionId", "openId"})
        if (doc->HasMember(text) && !(*doc)[text].IsString())
            return fail(QStringLiteral("%1 不是文本").arg(QLatin1String(text)));
    if (doc->HasMember("loginTime") && !(*doc)["loginTime"].IsInt64())
        return fail(QStringLiteral("loginTime 不是整数"));
    UserData data;
    Platform::Json::Read(*doc, data);
    return data;
}

void DataBaseManager::Load() {
    if (!QFile::exists(dataPath)) {
        userData = {};
        qCInfo(lcStore).noquote() << QStringLiteral("数据文件不存在，已创建新数据");
        return;
    }
    QString error = QStringLiteral("无法读取文件");
    const auto bytes = Platform::Files::Read(dataPath);
    if (auto parsed = bytes ? Parse(*bytes, &error) : std::nullopt) {
        userData = *parsed;
        qCInfo(lcStore).noquote() << QStringLiteral("数据加载成功: ") + dataPath;
        return;
    }
    qCCritical(lcStore).noquote() << QStringLiteral("加载数据失败: ") + error;
    userData = {};
    writable = !Platform::Files::SetAside(dataPath).isEmpty();
}

void DataBaseManager::Save() {
    if (!writable) {
        qCCritical(lcStore).noquote() << QStringLiteral("保存数据失败: 无法读取的旧文件未能另存，不覆盖它");
        return;
    }
    QString error;
    if (!Platform::Files::WriteAtomic(dataPath, Platform::Json::ToJson(userData, true), &error)) {
        qCCritical(lcStore).noquote() << QStringLiteral("保存数据失败: ") + error;
        return;
    }
    qCInfo(lcStore).noquote() << QStringLiteral("数据保存成功");
}

void DataBaseManager::SaveUserName(const QString& userName) {
    userData.userName = userName;
    Save();
}

void DataBaseManager::SaveUserInfo(const QString& name, const QString& unionId, const QString& openId) {
    userData.userName = name;
    userData.unionId = unionId;
    userData.openId = openId;
    userData.loginTime = Host::Engine::Current()->Clock().UtcNow().toSecsSinceEpoch();
    Save();
}

void DataBaseManager::ClearUserData() {
    userData = {};
    // A file set aside as unreadable is safe; the fresh record may be written from now on.
    if (QFile::exists(dataPath) && writable)
        QFile::remove(dataPath);
    qCInfo(lcStore).noquote() << QStringLiteral("用户数据已清除");
}

} // namespace Tavik
