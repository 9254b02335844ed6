#pragma once
#include <QStringList>

/// How a whole reply is released as if the service streamed it: pieces of at most 12 UTF-16
/// units, ending after a break character (。，！？.,!?) found among the window's last six
/// units, never between the halves of a surrogate pair. Past `STREAMED_UNITS` the rest of the
/// reply is one last piece: no bubble shows more than that, and releasing a reply of a
/// megabyte a piece a frame would keep it from being shown whole and stored for half an hour.
namespace DeepSeek::StreamPlan {

inline constexpr int PIECE_LENGTH = 12;
inline constexpr int BREAK_LOOKBACK = 6;
inline constexpr qsizetype STREAMED_UNITS = 8000;

QStringList Pieces(const QString& text);
/// Scaled seconds waited after each piece: 0.008 above 500 units, 0.012 above 200, else 0.02.
double Delay(qsizetype length);

} // namespace DeepSeek::StreamPlan
