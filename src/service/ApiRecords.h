#pragma once
#include <QList>
#include <QString>
#include <boost/describe.hpp>

/// The records of the chat-completion API as they go over the wire; members are written in
/// declaration order, which is the order of the JSON fields.
namespace DeepSeek {

/// One turn of a conversation.
struct ApiMessage {
    QString role; ///< "system", "user" or "assistant"
    QString content;
    bool operator==(const ApiMessage&) const = default;
};
BOOST_DESCRIBE_STRUCT(ApiMessage, (), (role, content))

struct ApiRequest {
    QString model;
    QList<ApiMessage> messages;
    float temperature = 0.7f;
    int max_tokens = 1024;
};
BOOST_DESCRIBE_STRUCT(ApiRequest, (), (model, messages, temperature, max_tokens))

struct ApiChoice {
    ApiMessage message;
};
BOOST_DESCRIBE_STRUCT(ApiChoice, (), (message))

struct ApiResponse {
    QList<ApiChoice> choices;
};
BOOST_DESCRIBE_STRUCT(ApiResponse, (), (choices))

/// A turn of the chat window's own record of the conversation.
struct ChatMessage {
    QString content;
    QString role;
    bool operator==(const ChatMessage&) const = default;
};
BOOST_DESCRIBE_STRUCT(ChatMessage, (), (content, role))

} // namespace DeepSeek
