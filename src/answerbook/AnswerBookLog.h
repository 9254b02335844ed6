#pragma once
#include <QString>

/// The answer book's log lines begin with its class name; texts it quotes stand in quotes.
namespace Backpack::AnswerBookLog {

inline const QString PREFIX = QStringLiteral("[AnswerBookManager] ");

inline QString Quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace Backpack::AnswerBookLog
