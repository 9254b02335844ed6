#include "login/DataBaseManager.h"
#include "host/Engine.h"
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
        auto made = std::make_shared<DataBaseManager>(engine->DataPath(QStringLiteral("user_data.json")),
                                                      engine->SaveStatus());
        existing = made.get();
        engine->SetService(std::move(made));
    }
    return *existing;
}

DataBaseManager::DataBaseManager(QString path, std::shared_ptr<Platform::SaveStatus> status)
    : dataPath(path)
    , file(std::move(path), QStringLiteral("用户记录"), std::move(status)) {
    Load();
}

std::optional<UserData> DataBaseManager::Parse(const QByteArray& bytes, QString* error, bool* whole) {
    if (whole)
        *whole = false;
    if (bytes.size() > MAX_FILE_BYTES) {
        if (error)
            *error = QStringLiteral("文件过大");
        return std::nullopt;
    }
    UserData data;
    const auto outcome = Platform::Json::ReadRecord(bytes, data, error);
    if (outcome == Platform::Json::Outcome::NotJson)
        return std::nullopt;
    if (whole)
        *whole = outcome == Platform::Json::Outcome::Whole;
    return data;
}

void DataBaseManager::Load() {
    userData = {};
    const auto read = file.Load();
    if (read.status == Platform::Files::ReadResult::Missing) {
        qCInfo(lcStore).noquote() << QStringLiteral("数据文件不存在，已创建新数据");
        return;
    }
    if (!read.IsOk()) {
        // Left as it is: nothing is written over it in this run.
        qCCritical(lcStore).noquote() << QStringLiteral("加载数据失败: ") + read.error;
        return;
    }
    QString error = QStringLiteral("文件中没有用户记录");
    bool whole = false;
    if (auto parsed = Parse(read.bytes, &error, &whole)) {
        // A member of the wrong kind costs only that member: the name still shows at start,
        // and the file as it was is copied aside before the next save writes the record whole.
        userData = *parsed;
        if (whole) {
            qCInfo(lcStore).noquote() << QStringLiteral("数据加载成功: ") + dataPath;
            return;
        }
    }
    qCCritical(lcStore).noquote() << QStringLiteral("加载数据失败: ") + error;
    file.SetAside();
}

void DataBaseManager::Save() {
    if (!file.IsWritable()) {
        qCCritical(lcStore).noquote() << QStringLiteral("保存数据失败: 无法读取的旧文件未能另存，不覆盖它");
        return;
    }
    file.Save([record = userData] { return Platform::Json::ToJson(record, true); });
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
    // A file that may not be written over is not deleted either.
    if (file.IsWritable()) {
        file.Flush();
        QFile::remove(dataPath);
    }
    qCInfo(lcStore).noquote() << QStringLiteral("用户数据已清除");
}

} // namespace Tavik
