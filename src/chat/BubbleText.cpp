/*
 * Rewrites message text for a label in two passes: punctuation spacing first, then the wrapping of
 * emoticon runs. The growing formatter reuses both passes on the part of a text that is still
 * changing.
 */
#include "chat/BubbleText.h"

namespace DeepSeek::BubbleText {

namespace {
constexpr QChar NBSP(0x00A0);

bool IsEmoticon(QChar c) {
    static const QString set = QStringLiteral("()（）╯°□︵┻━ノಠ益｡･ω´`￣▽ε∇^～︶︿へ◇*ゞゝ~");
    return set.contains(c);
}

bool IsBreak(QChar c) {
    static const QString set = QStringLiteral(" \t\n\r。，！？：；");
    return set.contains(c);
}
} // namespace

QString ProcessMessageFormat(const QString& message) {
    if (message.isEmpty())
        return message;
    QString text = message;
    // Spaces must go first: NBSP is not a break, so an emoticon run carries on across what was a
    // space.
    text.replace(QChar(u' '), NBSP).replace(QChar(0x3000), NBSP);
    for (QChar mark : QStringLiteral("。，！？：；"))
        text.replace(mark, QString(mark) + NBSP);
    for (QChar mark : QStringLiteral("）】》"))
        text.replace(mark, QString(NBSP) + mark);
    text.replace(QChar(u'、'), QStringLiteral("、") + NBSP);
    // For example "hi ^_^。ok" ends with one NBSP for its space, one on each side of "^_^", and one
    // behind "。".
    return ProcessEmoticons(text);
}

QString ProcessEmoticons(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    qsizetype plainStart = 0, runStart = -1;
    auto closeRun = [&](qsizetype end) {
        out += QStringView(text).mid(plainStart, runStart - plainStart);
        out += NBSP;
        out += QStringView(text).mid(runStart, end - runStart);
        out += NBSP;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsEmoticon(c)) {
            if (runStart < 0)
                runStart = i;
        } else if (runStart >= 0 && IsBreak(c)) {
            closeRun(i);
            plainStart = i; // the break opens the next plain stretch
            runStart = -1;
        }
    }
    if (runStart >= 0)
        closeRun(text.size());
    else
        out += QStringView(text).mid(plainStart);
    return out;
}

QString GrowingFormat::Format(const QString& message) {
    // A text that does not continue the stored start is formatted anew.
    if (!message.startsWith(source)) {
        source.clear();
        formatted.clear();
    }
    // A space is no break here: it becomes a no-break space before the runs are looked for.
    qsizetype cut = source.size();
    // Stopping above `cut` skips the break that opens the open stretch. "你好，世界" stores "你好" and
    // formats "，世界" again on each call.
    for (qsizetype i = message.size() - 1; i > cut; --i)
        if (message.at(i) != QLatin1Char(' ') && IsBreak(message.at(i))) {
            formatted += ProcessMessageFormat(message.mid(cut, i - cut));
            source = message.left(i);
            cut = i;
            break;
        }
    return formatted + ProcessMessageFormat(message.mid(cut));
}

} // namespace DeepSeek::BubbleText
