/*
 * Cleans, reads and checks the text of hour, minute and second fields without keeping any state.
 * Filter limits what an edit can leave in a field, and Parse turns the text into a number. The -1
 * that Parse gives for unusable text fails the negative checks in Validate.
 */
#include "focus/TimeInput.h"
#include <algorithm>

namespace TimeInput {

namespace {
bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
QString DigitsOf(QString text) {
    text.removeIf([](QChar c) { return !IsAsciiDigit(c); });
    return text;
}
} // namespace

QString Filter(const QString& before, const QString& after, int maxLength) {
    // The edit is what lies between the common start and the common end of the two texts.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The bound keeps head and tail from overlapping when characters repeat: for "11" edited to
    // "111", head is 2 and tail 0, so one inserted "1" remains.
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // What stays of the old text must itself be digits: a field filled by code is trusted no further.
    const QString headPart = DigitsOf(before.left(head)), tailPart = DigitsOf(before.right(tail));
    const QString inserted = after.mid(head, after.size() - head - tail);
    // With "12" edited to "1a32" and a maxLength of 3, room is 1 and the result "132". A negative
    // room would never equal 0 in the loop and would let every digit in, hence the clamp.
    qsizetype room = std::max<qsizetype>(0, maxLength - headPart.size() - tailPart.size());
    QString accepted;
    for (QChar c : inserted) {
        if (room == 0)
            break;
        if (IsAsciiDigit(c)) {
            accepted += c;
            --room;
        }
    }
    return QString(headPart + accepted + tailPart).left(std::max(0, maxLength));
}

int Parse(const QString& text) {
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

QString Validate(int hours, int minutes, int seconds) {
    if (hours < 0)
        return QStringLiteral("小时数不能为负数");
    if (minutes < 0)
        return QStringLiteral("分钟数不能为负数");
    if (seconds < 0)
        return QStringLiteral("秒数不能为负数");
    if (minutes > 59)
        return QStringLiteral("分钟数不能大于59");
    if (seconds > 59)
        return QStringLiteral("秒数不能大于59");
    if (hours == 0 && minutes == 0 && seconds == 0)
        return QStringLiteral("时间不能为0");
    // The 64-bit product keeps large hour counts from overflowing int, which would happen from
    // 596524 hours on.
    if (qint64(hours) * 3600 + minutes * 60 + seconds < 10)
        return QStringLiteral("计时需大于10秒");
    return {};
}

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace TimeInput
