#include "service/StreamPlan.h"
#include "platform/Text.h"

namespace DeepSeek::StreamPlan {

namespace {
bool IsBreak(QChar c) {
    static const QString breaks = QStringLiteral("。，！？.,!?");
    return breaks.contains(c);
}
} // namespace

QStringList Pieces(const QString& text) {
    QStringList pieces;
    qsizetype p = 0;
    while (p < text.size()) {
        if (p >= STREAMED_UNITS) { // p is a piece's end, so never inside a pair
            pieces << text.mid(p);
            break;
        }
        const qsizetype end = qMin(text.size(), p + PIECE_LENGTH);
        qsizetype cut = end;
        const qsizetype look = qMin(end - p, qsizetype(BREAK_LOOKBACK));
        for (qsizetype b = end - 1; b >= end - look; --b)
            if (IsBreak(text.at(b))) {
                cut = b + 1;
                break;
            }
        QString piece = Platform::Text::Mid(text, p, cut - p);
        if (piece.isEmpty()) // a piece is never empty: keep the pair whole instead
            piece = text.mid(p, 2);
        pieces << piece;
        p += piece.size();
    }
    return pieces;
}

double Delay(qsizetype length) {
    return length > 500 ? 0.008 : length > 200 ? 0.012 : 0.02;
}

} // namespace DeepSeek::StreamPlan
