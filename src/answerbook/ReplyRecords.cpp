/*
 * Decides whether a line may be said at an hour and in a branch, and derives ids from text alone.
 */
#include "answerbook/ReplyRecords.h"

namespace Backpack {

quint32 StableTextHash(const QString& text) {
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // The cast keeps bytes from 0x80 up from being sign-extended into the upper bits of the
        // hash.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

namespace {
QString HashId(const QString& text) {
    return QStringLiteral("%1").arg(StableTextHash(text), 8, 16, QLatin1Char('0')).toUpper();
}
} // namespace

bool ResponseOption::IsTimeConditionMet(int hour) const {
    if (!useTimeCondition || startHour == endHour)
        return true;
    if (startHour < endHour)
        return startHour <= hour && hour < endHour;
    // A window from 22 to 6 holds 23 (23 >= 22) and 3 (3 < 6), but not 6.
    return hour >= startHour || hour < endHour;
}

bool ResponseOption::IsBranchConditionMet(const QString& currentBranchId) const {
    return !requireBranchContext || currentBranchId == requiredBranchId;
}

QString ResponseOption::GetResponseId() const {
    return HashId(text);
}

QString KeywordConfig::GetConfigId() const {
    return keywords.isEmpty() ? QString() : HashId(keywords.first());
}

} // namespace Backpack
