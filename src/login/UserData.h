#pragma once
#include <QString>
#include <boost/describe.hpp>

namespace Tavik {

/// The local user record, the whole content of "user_data.json".
struct UserData {
    QString userName;   ///< the platform account's display name
    QString unionId;    ///< the account's union identifier
    QString openId;     ///< the account's open identifier
    qint64 loginTime{}; ///< the last login, Unix seconds, UTC
};
BOOST_DESCRIBE_STRUCT(UserData, (), (userName, unionId, openId, loginTime))

} // namespace Tavik
