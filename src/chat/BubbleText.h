#pragma once
#include <QString>

/// How a text is put into a bubble label: no-break spaces keep Chinese punctuation with the
/// text before it and emoticon runs in one piece. Plain text in, plain text out.
namespace DeepSeek::BubbleText {

/// Spaces and ideographic spaces become U+00A0, a no-break space goes behind 。，！？：；、 and
/// in front of ）】》, then emoticon runs are wrapped (`ProcessEmoticons`).
QString ProcessMessageFormat(const QString& message);
/// Wraps each run that starts at an emoticon character and lasts to the next break character
/// (space, tab, line break, 。，！？：；) in no-break spaces.
QString ProcessEmoticons(const QString& text);

} // namespace DeepSeek::BubbleText
