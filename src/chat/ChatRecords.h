#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/describe.hpp>

namespace DeepSeek {

enum class BubbleType { Normal = 0, Unlock = 1, System = 2, FirstVisit = 3, Pomodoro = 4 };
BOOST_DESCRIBE_ENUM(BubbleType, Normal, Unlock, System, FirstVisit, Pomodoro)

/// One stored chat record. The time stamps are kept in memory only: the file holds the
/// described members, and a read record's time is the minimum date-time.
struct ChatMessageData {
    QString message;
    bool isUser = false;
    QDateTime timestamp;
    QString role;
    BubbleType bubbleType = BubbleType::Normal;
    QString sourceSystem;
};
BOOST_DESCRIBE_STRUCT(ChatMessageData, (), (message, isUser, role, bubbleType, sourceSystem))

/// The root of "chat_history.json".
struct ChatHistoryWrapper {
    int version = 2;
    QDateTime lastUpdated;
    QList<ChatMessageData> messages;
};
BOOST_DESCRIBE_STRUCT(ChatHistoryWrapper, (), (version, messages))

} // namespace DeepSeek
