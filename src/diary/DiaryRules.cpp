/*
 * Turns dates into the text a page stores and back, gathers the earlier text for a request, and
 * decides whether a page may or must be written. The functions keep no state. FormatDate and
 * ParseDate have to agree on one format, because NeedsPage compares days by reading a page's
 * stored date back.
 */
#include "diary/DiaryRules.h"
#include "platform/Log.h"
#include <QRegularExpression>
#include <QStringList>

namespace DiaryRules {

// CanWrite compares the persona with this whole text, so a persona differing by one character
// counts as filled in.
const QString PERSONA_TEMPLATE =
    QStringLiteral("请以xxx为原型身份与我对话，我的角色为xxx\n-减少毫无疑义的服装和环境描写\n-"
                   "对话更贴近生活\n-添加设定：xxx（改为"
                   "角色名）\n\n＊别名：\n＊对我的称呼：\n＊年龄：\n＊身高：\n＊mbti：\n＊种族：\n＊眸色：\n"
                   "＊身份：\n＊经历：\n＊"
                   "注意事项：");

const QString OVERLAP_NOTE =
    QStringLiteral("\n\n请注意：新生成的日记内容与前面日记的重合度必须低于30%，请确保内容新颖且不重复。");

QString FormatDate(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString Weekday(const QDate& date) {
    static const QStringList names{QStringLiteral("星期一"), QStringLiteral("星期二"),
                                   QStringLiteral("星期三"), QStringLiteral("星期四"),
                                   QStringLiteral("星期五"), QStringLiteral("星期六"),
                                   QStringLiteral("星期日")};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, and is 0 for an invalid date, which
    // would index -1.
    return date.isValid() ? names[date.dayOfWeek() - 1] : QString();
}

QDate ParseDate(const QString& text) {
    // "2026年3月1日" splits into "2026", "3", "1" and an empty tail, hence at least three parts.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[年月日]")));
    if (parts.size() < 3)
        return {};
    bool y = false, m = false, d = false;
    const QDate date(parts[0].trimmed().toInt(&y), parts[1].trimmed().toInt(&m),
                     parts[2].trimmed().toInt(&d));
    if (!y || !m || !d || !date.isValid()) {
        qCWarning(lcApp).noquote() << QStringLiteral("解析日期失败: ") + text;
        return {};
    }
    return date;
}

QString PreviousContent(const QList<DiaryPage>& pages) {
    QStringList last;
    for (qsizetype i = std::max<qsizetype>(0, pages.size() - 3); i < pages.size(); ++i)
        last << pages[i].content;
    const QString joined = last.join(QStringLiteral("\n\n"));
    return joined.isEmpty() ? joined : joined + OVERLAP_NOTE;
}

bool CanWrite(bool keySet, const QString& persona) {
    return keySet && persona != PERSONA_TEMPLATE;
}

bool NeedsPage(const QList<DiaryPage>& pages, const QDate& today) {
    if (pages.isEmpty())
        return true;
    const QDate last = ParseDate(pages.last().date);
    // With today 2 March, a last page of 28 February gives true and one of 1 March gives false.
    return !last.isValid() || last < today.addDays(-1);
}

} // namespace DiaryRules
