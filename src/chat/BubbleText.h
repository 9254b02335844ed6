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

/// Formats a text that grows at its end, as a reply being typed, as `ProcessMessageFormat`
/// formats the whole of it. The formatting of a text splits at every break character other
/// than a space: what lies before one is formatted as if it stood alone. So what came before
/// the last break is formatted once, and each piece formats only the stretch since then.
class GrowingFormat {
public:
    QString Format(const QString& message);

private:
    QString source;    // the start of the text formatted so far, up to a break character
    QString formatted; // `ProcessMessageFormat(source)`
};

} // namespace DeepSeek::BubbleText
