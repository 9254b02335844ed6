#pragma once
#include "service/ApiRecords.h"
#include <QList>
#include <QString>
#include <boost/describe.hpp>
#include <optional>

// The typed model of the chat-completion format, as the standalone client writes and reads
// it. Members are JSON keys in declaration order; a key missing from a reply leaves the
// member at its default, and an absent optional is left out when written.

/// A chat turn: the chat window's own record type.
using ChatMessage = DeepSeek::ChatMessage;

struct ChatCompletionRequest {
    QList<ChatMessage> messages;
    QString model;
    bool stream = false;
    std::optional<int> max_tokens;
    std::optional<double> temperature, top_p, frequency_penalty, presence_penalty;
    QList<QString> stop;
    std::optional<int> n;
};
BOOST_DESCRIBE_STRUCT(ChatCompletionRequest, (),
                      (messages, model, stream, max_tokens, temperature, top_p, frequency_penalty,
                       presence_penalty, stop, n))

struct TokenLogProb {
    QString token;
    double logprob = 0;
};
BOOST_DESCRIBE_STRUCT(TokenLogProb, (), (token, logprob))

struct LogProbs {
    QList<QString> content;
    QList<double> logprob;
    QList<TokenLogProb> top_logprobs;
};
BOOST_DESCRIBE_STRUCT(LogProbs, (), (content, logprob, top_logprobs))

struct ChatResponseMessage {
    int index = 0;
    ChatMessage message;
    QString finish_reason;
    LogProbs logprobs;
};
BOOST_DESCRIBE_STRUCT(ChatResponseMessage, (), (index, message, finish_reason, logprobs))

struct PromptTokenDetails {
    int cached_tokens = 0;
};
BOOST_DESCRIBE_STRUCT(PromptTokenDetails, (), (cached_tokens))

struct Usage {
    int prompt_tokens = 0, completion_tokens = 0, total_tokens = 0;
    PromptTokenDetails prompt_tokens_details;
    int prompt_cache_hit_tokens = 0, prompt_cache_miss_tokens = 0;
};
BOOST_DESCRIBE_STRUCT(Usage, (),
                      (prompt_tokens, completion_tokens, total_tokens, prompt_tokens_details,
                       prompt_cache_hit_tokens, prompt_cache_miss_tokens))

struct ChatCompletionResponse {
    QString id;
    qint64 created = 0;
    QString model;
    QList<ChatResponseMessage> choices;
    Usage usage;
    QString system_fingerprint;
    QString object;
};
BOOST_DESCRIBE_STRUCT(ChatCompletionResponse, (),
                      (id, created, model, choices, usage, system_fingerprint, object))

struct Delta {
    QString role, content;
};
BOOST_DESCRIBE_STRUCT(Delta, (), (role, content))

struct StreamChoice {
    int index = 0;
    Delta delta;
    QString finish_reason;
};
BOOST_DESCRIBE_STRUCT(StreamChoice, (), (index, delta, finish_reason))

struct StreamResponse {
    QString id, object;
    qint64 created = 0;
    QString model;
    QList<StreamChoice> choices;
};
BOOST_DESCRIBE_STRUCT(StreamResponse, (), (id, object, created, model, choices))

/// An API key held for a caller; nothing reads it.
class Configuration {
public:
    explicit Configuration(QString apiKey)
        : key(std::move(apiKey)) {}
    const QString& ApiKey() const { return key; }

private:
    QString key;
};
