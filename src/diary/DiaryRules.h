#pragma once
#include "diary/DiaryRecords.h"
#include <QDate>
#include <QString>

/// The diary's rules as plain functions: dates, the overlap note and the lock.
namespace DiaryRules {

/// The persona that stands for one not yet filled in.
extern const QString PERSONA_TEMPLATE;
/// Appended to the earlier pages' text that goes with a request.
extern const QString OVERLAP_NOTE;

/// "2026年3月1日".
QString FormatDate(const QDate& date);
/// "星期日" to "星期六".
QString Weekday(const QDate& date);
/// The date a page names, or an invalid date when it can't be split into year, month and day.
QDate ParseDate(const QString& text);
/// The content of the last three pages, oldest first, joined by blank lines, with the
/// overlap note; "" without pages.
QString PreviousContent(const QList<DiaryPage>& pages);
/// Whether the lock button may write a page: a key is set and the persona is not the template.
bool CanWrite(bool keySet, const QString& persona);
/// Whether yesterday still lacks its page: the last page is older than `today` − 1 day
/// (a page that can't be read counts as oldest).
bool NeedsPage(const QList<DiaryPage>& pages, const QDate& today);

} // namespace DiaryRules
