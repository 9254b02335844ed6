#pragma once
#include <QString>
#include <QStringList>
#include <boost/describe.hpp>
#include <functional>

namespace Platform {

/// A game-platform account: the identifier shared by the maker's apps, the identifier of
/// this app, and the name the user goes by.
struct PlatformAccount {
    QString unionId;
    QString openId;
    QString displayName;
    bool operator==(const PlatformAccount&) const = default;
};
BOOST_DESCRIBE_STRUCT(PlatformAccount, (), (unionId, openId, displayName))

/// What an account query or a login gave.
struct AccountResult {
    enum class Kind { Account, None, Cancelled, Error };
    Kind kind = Kind::None;
    PlatformAccount account; ///< with `Account`
    QString error;           ///< with `Error`
};

/// Options of the platform's start-up. The credentials are the app's own; they are never
/// logged, shown or recorded.
struct PlatformCoreOptions {
    QString clientId;
    QString clientToken;
    QString regionCode = QStringLiteral("CN");
    QString preferredLanguage = QStringLiteral("zh-Hans");
    bool enableLog = true;
    int screenOrientation = 0;
};
struct PlatformComplianceOptions {
    bool showSwitchAccount = false;
    bool useAgeRange = true;
};
struct PlatformAnalyticsOptions {
    QString channel;
    QString customProperties; ///< a JSON object, as text
    bool overrideBuiltInParameters = false;
    bool autoIapEvents = true;
    bool disableAutoDeviceLogin = false;
};

/// The outside game platform: its start-up, the signed-in account, login and logout, the
/// age and play-time compliance check and the analytics user. Asynchronous results come
/// later on the main thread, never inside the call that asked for them; compliance results
/// come through the one registered callback, the last one set.
class GamePlatform {
public:
    using AccountDone = std::function<void(const AccountResult&)>;
    using ComplianceCallback = std::function<void(int code, const QString& message)>;

    virtual ~GamePlatform() = default;

    /// Starts the platform; false with the reason in `error`.
    virtual bool Start(const PlatformCoreOptions& core, const PlatformComplianceOptions& compliance,
                       const PlatformAnalyticsOptions& analytics, QString* error) = 0;
    /// Whether a start has gone through in this run.
    virtual bool IsStarted() const = 0;
    virtual void SetComplianceCallback(ComplianceCallback callback) = 0;
    /// The account still signed in on this device: an account, none or an error.
    virtual void CurrentAccount(AccountDone done) = 0;
    /// Signs in: an account, none, cancelled or an error.
    virtual void Login(const QStringList& scopes, AccountDone done) = 0;
    /// Starts the compliance check; the result arrives through the callback.
    virtual void StartCompliance(const QString& unionId) = 0;
    virtual void SetAnalyticsUserId(const QString& unionId, const QString& properties) = 0;
    virtual void Logout() = 0;

    /// Hands out the results that are due. The host calls it once per logic tick.
    virtual void Deliver() = 0;
};

} // namespace Platform
