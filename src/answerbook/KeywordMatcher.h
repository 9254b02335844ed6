#pragma once
#include "answerbook/Draws.h"
#include "answerbook/ReplyRecords.h"
#include "platform/OrderedMap.h"
#include <optional>

namespace Backpack {

/// Lower-cased keyword → indices of the rows that list it, in table order; keys in the order
/// they were first met. Branch rows are not in it.
using KeywordMap = Platform::OrderedMap<QString, QList<qsizetype>>;
KeywordMap BuildKeywordMap(const QList<KeywordConfig>& rows);

/// A weighted draw among `valid` (not empty): negative weights count as 0, the total is summed
/// in 64 bits; with a total of 0 the last line wins.
const ResponseOption& SelectWeightedRandom(const QList<const ResponseOption*>& valid, Draws& draws);

/// The keyword side of the answer book: the map, the branch state and the recent lines per
/// keyword, all in memory. Matching keeps table order: the first contained key that gives a
/// line wins, with no longest-match rule. Substring tests are ordinal.
class KeywordMatcher {
public:
    static constexpr int MAX_RECENT_RESPONSES = 3;

    struct Match {
        KeywordConfig row;
        ResponseOption line;
        QString keyword; ///< the key that matched (the map key, or the branch keyword as written)
    };

    void BuildKeywordMap(const QList<KeywordConfig>& rows);
    const KeywordMap& Map() const { return map; }

    /// The line for `message` at the local `hour`, recording it and moving the branch state.
    std::optional<Match> FindKeywordMatch(const QList<KeywordConfig>& rows,
                                          const QList<BranchConfig>& branches, const QString& message,
                                          int hour, Draws& draws);
    /// The ordinary step alone, recording nothing and never entering a branch.
    std::optional<Match> CheckKeywordMatch(const QList<KeywordConfig>& rows, const QString& message, int hour,
                                           Draws& draws) const;

    /// A valid line of `responses`, avoiding the last three of `keyword` (none when it is empty).
    std::optional<ResponseOption> SelectRandomResponse(const QList<ResponseOption>& responses,
                                                       const QString& branchId, const QString& keyword,
                                                       int hour, Draws& draws) const;
    void RecordKeywordResponse(const QString& keyword, const QString& responseText);
    bool IsResponseInRecentList(const QString& keyword, const QString& responseText) const;

    void EnterBranchMode(const KeywordConfig& entry);
    void ExitBranchMode();
    QString CurrentBranchId() const { return currentBranchId; }
    int BranchResponseCount() const { return branchResponseCount; }

private:
    KeywordMap map;
    QString currentBranchId;
    int branchResponseCount = 0;
    std::optional<KeywordConfig> lastBranchEntry;
    Platform::OrderedMap<QString, QStringList> keywordRecentResponses;
};

} // namespace Backpack
