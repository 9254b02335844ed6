#pragma once
#include "login/UserData.h"
#include "platform/DurableFile.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace Tavik {

/// Keeps the local user record in "user_data.json" in the data folder under the app's
/// durability rule: one instance per run of the app, made on first use, which loads the
/// file. A file that can't be read (not JSON, not one record, or far larger than any record)
/// gives a fresh record; one with a member of the wrong kind keeps every member that reads.
/// Either is copied aside before a save writes the record; when it can't be copied, or the
/// file could not be read at all, nothing is saved over it and the user is told.
class DataBaseManager {
public:
    static DataBaseManager& Instance();

    DataBaseManager(QString dataPath, std::shared_ptr<Platform::SaveStatus> status = nullptr);

    void SaveUserName(const QString& userName);
    QString GetUserName() const { return userData.userName; }
    /// Sets the account's three texts and the login time (now, UTC) and saves.
    void SaveUserInfo(const QString& name, const QString& unionId, const QString& openId);
    QString GetUnionId() const { return userData.unionId; }
    /// A fresh record; the file is deleted.
    void ClearUserData();
    bool IsUserLoggedIn() const { return !userData.unionId.isEmpty(); }
    /// Waits until the newest record has landed; true when it has.
    bool Flush() { return file.Flush(); }

    /// The record in `bytes`, or nothing with the reason. A record with a member of the wrong
    /// kind holds every member that reads, with `whole` false and the reason in `error`.
    static std::optional<UserData> Parse(const QByteArray& bytes, QString* error, bool* whole = nullptr);

    const QString dataPath;
    UserData userData;

private:
    void Load();
    void Save();
    Platform::DurableFile file;
};

} // namespace Tavik
