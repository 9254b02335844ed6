#pragma once
#include <QString>

/// Cutting text by UTF-16 length without splitting a surrogate pair: a cut that would fall
/// between the two halves of a pair moves in front of the pair.
namespace DeepSeek::TextCut {

/// `pos` moved back by one when it falls inside a surrogate pair.
qsizetype SafeEnd(const QString& text, qsizetype pos);
/// The first `length` units of `text`, shortened by one to keep a pair whole.
QString Left(const QString& text, qsizetype length);
/// `Left(text, length)` followed by `ellipsis` when the text was longer.
QString Excerpt(const QString& text, qsizetype length, const QString& ellipsis);

} // namespace DeepSeek::TextCut
