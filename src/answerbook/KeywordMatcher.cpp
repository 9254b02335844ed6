/*
 * Answers a message with a scripted line. FindKeywordMatch tries the rows of the active branch
 * first and then the keyword map; on both ways SelectRandomResponse filters a row's lines by hour
 * and branch and draws one by weight, and the line is recorded so that later draws for the same
 * keyword avoid it. The map holds row indices, so the rows passed to a match must be the list the
 * map was last built from. CheckKeywordMatch walks the same map without touching the branch state
 * or the recent lines.
 */
#include "answerbook/KeywordMatcher.h"
#include "answerbook/AnswerBookLog.h"
#include "platform/Log.h"

namespace Backpack {

using namespace AnswerBookLog;

namespace {
const QString SELECT = QStringLiteral("[SelectRandomResponse] ");
} // namespace

// Keys are lower-cased because the matching lower-cases the message too. Empty keywords are left
// out, since every string contains the empty string and such a key would match any message.
KeywordMap BuildKeywordMap(const QList<KeywordConfig>& rows) {
    KeywordMap map;
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (const QString& keyword : rows[i].keywords)
            if (!keyword.isEmpty())
                map[keyword.toLower()].append(i); // a keyword listed twice lists its row twice
    qCInfo(lcApp).noquote() << PREFIX +
                                   QStringLiteral("已构建关键词映射，共 %1 个唯一关键词").arg(map.size());
    return map;
}

// Walks the running sum until it passes the draw. Weights 5, 0 and 3 total 8; a draw of 5 isn't
// passed by the first sum (5) nor by the second (still 5), so the third line wins at 8.
const ResponseOption& SelectWeightedRandom(const QList<const ResponseOption*>& valid, Draws& draws) {
    qint64 total = 0;
    for (const ResponseOption* line : valid)
        total += qMax(0, line->weight);
    const qint64 r = draws.Next(total);
    qint64 sum = 0;
    for (const ResponseOption* line : valid) {
        sum += qMax(0, line->weight);
        if (sum > r)
            return *line;
    }
    // Reached with a total of 0: the draw is then 0 and no sum exceeds it.
    return *valid.last();
}

void KeywordMatcher::BuildKeywordMap(const QList<KeywordConfig>& rows) {
    map = Backpack::BuildKeywordMap(rows);
}

std::optional<ResponseOption> KeywordMatcher::SelectRandomResponse(const QList<ResponseOption>& responses,
                                                                   const QString& branchId,
                                                                   const QString& keyword, int hour,
                                                                   Draws& draws) const {
    if (responses.isEmpty()) {
        qCWarning(lcApp).noquote() << SELECT + "responses 为空";
        return std::nullopt;
    }
    // Pointers into `responses`; a line is copied only when it is returned.
    QList<const ResponseOption*> valid;
    for (const ResponseOption& line : responses)
        if (line.IsTimeConditionMet(hour) && line.IsBranchConditionMet(branchId))
            valid << &line;
    qCInfo(lcApp).noquote() << SELECT + QStringLiteral("过滤后有效响应数: %1").arg(valid.size());
    if (valid.isEmpty())
        return std::nullopt;
    // A single valid line is returned without a draw or a look at the recent lines, so it may
    // repeat.
    if (valid.size() == 1)
        return *valid.first();
    if (keyword.isEmpty())
        return SelectWeightedRandom(valid, draws);
    // Redrawing, rather than removing recent lines first, keeps the weights in play, but the same
    // line can come up each time.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const ResponseOption& drawn = SelectWeightedRandom(valid, draws);
        if (!IsResponseInRecentList(keyword, drawn.text)) {
            qCInfo(lcApp).noquote()
                << SELECT +
                       QStringLiteral("选择回复: \"%1\" (尝试%2次，避免重复)").arg(drawn.text).arg(attempt);
            return drawn;
        }
        qCInfo(lcApp).noquote() << SELECT + "跳过重复回复: " + Quoted(drawn.text);
    }
    // Three draws can all hit recent lines of high weight. The first line in table order that
    // isn't recent is then taken, whatever its weight.
    for (const ResponseOption* line : valid)
        if (!IsResponseInRecentList(keyword, line->text)) {
            qCInfo(lcApp).noquote() << SELECT + "强制选择非重复回复: " + Quoted(line->text);
            return *line;
        }
    qCWarning(lcApp).noquote() << SELECT + "所有回复都与最近重复，但仍需选择一个";
    // Two valid lines, for example, can both be among the three remembered; a repeat is preferred
    // to no reply.
    return SelectWeightedRandom(valid, draws);
}

std::optional<KeywordMatcher::Match> KeywordMatcher::FindKeywordMatch(const QList<KeywordConfig>& rows,
                                                                      const QList<BranchConfig>& branches,
                                                                      const QString& message, int hour,
                                                                      Draws& draws) {
    const QString m = message.toLower();
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("关键词映射表条目数: %1").arg(map.size());
    if (!currentBranchId.isEmpty() && lastBranchEntry) {
        const auto branch = std::find_if(branches.begin(), branches.end(), [&](const BranchConfig& b) {
            return b.branchId == currentBranchId;
        });
        // A branch id that isn't in `branches` leaves the state as it is and goes on to the
        // ordinary rows.
        if (branch != branches.end())
            for (const KeywordConfig& row : branch->branchKeywords)
                for (const QString& keyword : row.keywords) {
                    if (keyword.isEmpty() || !m.contains(keyword.toLower()))
                        continue;
                    const auto line =
                        SelectRandomResponse(row.responses, currentBranchId, keyword, hour, draws);
                    if (!line)
                        continue;
                    qCInfo(lcApp).noquote() << PREFIX + "分支内匹配到关键词: " + Quoted(keyword);
                    // Uses the same spelling that was passed to SelectRandomResponse; recent lines
                    // are looked up by exact keyword.
                    RecordKeywordResponse(keyword, line->text);
                    // The reply that leaves the branch isn't counted, as ExitBranchMode resets the
                    // count.
                    if (row.exitBranchMode)
                        ExitBranchMode();
                    else
                        ++branchResponseCount;
                    return Match{row, *line, keyword};
                }
    }
    // Also reached when no branch row answered; the branch then stays active for the next message.
    qCInfo(lcApp).noquote() << PREFIX + "开始检查普通关键词，消息: " + Quoted(m);
    int looked = 0;
    for (const auto& [key, indices] : map) {
        ++looked;
        if (!m.contains(key))
            continue;
        qCInfo(lcApp).noquote() << PREFIX + "找到匹配关键词: " + Quoted(key);
        for (const qsizetype index : indices) {
            const KeywordConfig& row = rows[index];
            // The map indexes these rows as well, so they are skipped here.
            if (row.isBranchResponse)
                continue;
            // The empty branch id rules out lines that require a named branch, even while a branch
            // is active.
            const auto line = SelectRandomResponse(row.responses, QString(), key, hour, draws);
            if (!line) {
                qCWarning(lcApp).noquote()
                    << PREFIX + "关键词 " + Quoted(key) + " 匹配成功，但 SelectRandomResponse 返回 null";
                continue;
            }
            qCInfo(lcApp).noquote() << PREFIX + "匹配到关键词配置，触发回复: " + Quoted(line->text);
            RecordKeywordResponse(key, line->text);
            // Comes after the line is chosen, so the branch's rows are first tried on the next
            // message.
            if (row.startBranchMode && !row.branchId.isEmpty())
                EnterBranchMode(row);
            return Match{row, *line, key};
        }
    }
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("检查了 %1 个关键词条目，均未匹配").arg(looked);
    return std::nullopt;
}

// The empty keyword passed to SelectRandomResponse makes it draw by weight alone. `draws` still
// advances when a row has several valid lines.
std::optional<KeywordMatcher::Match> KeywordMatcher::CheckKeywordMatch(const QList<KeywordConfig>& rows,
                                                                       const QString& message, int hour,
                                                                       Draws& draws) const {
    const QString m = message.toLower();
    for (const auto& [key, indices] : map) {
        if (!m.contains(key))
            continue;
        for (const qsizetype index : indices)
            if (!rows[index].isBranchResponse)
                if (const auto line =
                        SelectRandomResponse(rows[index].responses, QString(), QString(), hour, draws))
                    return Match{rows[index], *line, key};
    }
    return std::nullopt;
}

void KeywordMatcher::RecordKeywordResponse(const QString& keyword, const QString& responseText) {
    if (keyword.isEmpty() || responseText.isEmpty())
        return;
    QStringList& recent = keywordRecentResponses[keyword];
    // Removing before prepending keeps each text once, newest first: A, B, C becomes B, A, C after
    // B, and then D, B, A after D.
    recent.removeAll(responseText);
    recent.prepend(responseText);
    while (recent.size() > MAX_RECENT_RESPONSES)
        recent.removeLast();
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("记录关键词 \"%1\" 回复: \"%2\", 最近%3条回复")
                                            .arg(keyword, responseText)
                                            .arg(recent.size());
}

bool KeywordMatcher::IsResponseInRecentList(const QString& keyword, const QString& responseText) const {
    if (keyword.isEmpty() || responseText.isEmpty())
        return false;
    const QStringList* recent = keywordRecentResponses.find(keyword);
    return recent && recent->contains(responseText);
}

// Entering while another branch is active replaces it and restarts the count.
void KeywordMatcher::EnterBranchMode(const KeywordConfig& entry) {
    currentBranchId = entry.branchId;
    lastBranchEntry = entry;
    branchResponseCount = 0;
    qCInfo(lcApp).noquote() << PREFIX + "进入分支模式: " + currentBranchId;
}

void KeywordMatcher::ExitBranchMode() {
    // Logged first, because the id and the count are cleared below.
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("退出分支模式: %1 (共回复 %2 次)")
                                            .arg(currentBranchId)
                                            .arg(branchResponseCount);
    currentBranchId.clear();
    lastBranchEntry.reset();
    branchResponseCount = 0;
}

} // namespace Backpack
