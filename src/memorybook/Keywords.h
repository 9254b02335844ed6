#pragma once
#include "memorybook/MemoryBookModel.h"
#include <QDateTime>
#include <QList>
#include <QStringList>

/// The recorder's word work, with no scene: Chinese keywords of a message, their kind, and
/// the local summary of a conversation built from fixed word tables.
namespace DeepSeek::MemoryBook {

/// One recorded message of the conversation; held in memory only.
struct ConversationEntry {
    QString message;
    bool isUserMessage = false;
    QDateTime timestamp;
};

/// Meaningful phrases of 4 to 12 ideographs, then emotion words, then preference phrases,
/// without repeats, at most `maxKeywords`.
QStringList ExtractKeywords(const QString& message, int maxKeywords = 5);
/// The kind of a keyword by the first word table it matches; "不喜欢" is always a dislike.
MemoryBookDataType ClassifyKeyword(const QString& keyword);
/// The lines of the local summary (counts, topics, preferences, emotions, highlights),
/// those with an empty list left out, trimmed at the end.
QString CreateSummaryFromHistory(const QList<ConversationEntry>& history);

} // namespace DeepSeek::MemoryBook
