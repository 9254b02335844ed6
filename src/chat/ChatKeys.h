#pragma once
#include "service/ServiceKeys.h"

/// Names of the stored chat settings and flags.
namespace DeepSeek::ChatKeys {

using ServiceKeys::PRODUCT_NAME;
inline const QString PERSONA = PRODUCT_NAME + QStringLiteral("_DeepSeekPersona");
inline const QString PERSONA2 = PRODUCT_NAME + QStringLiteral("_DeepSeekPersona2");
inline const QString AI_NAME = PRODUCT_NAME + QStringLiteral("_DeepSeekAIName");
inline const QString DIARY_PAGES = PRODUCT_NAME + QStringLiteral("_DiaryPages");
inline const QString HAS_SENT_MESSAGE = QStringLiteral("HasSentMessage");
inline const QString SCROLL_POSITION = QStringLiteral("ChatScrollPosition");
/// Written as 1 by a chat clear; the answer book drops its own history at its next start.
inline const QString CHAT_WAS_CLEARED = QStringLiteral("ChatWasCleared_") + PRODUCT_NAME;
/// Set to 1 by the answer book when it will replay its bubbles; the history display then
/// deletes it and shows nothing of its own.
inline const QString ANSWER_BOOK_RESTORED = QStringLiteral("AnswerBookHistoryRestored_") + PRODUCT_NAME;

inline const QString EDITOR_PERSONA = QStringLiteral("自由输入...");

} // namespace DeepSeek::ChatKeys
