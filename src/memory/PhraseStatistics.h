#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace DeepSeek {

/// The analyser's phrase statistics, bounded: counts of ordered phrase pairs (at most 20,000
/// keys) and accumulated phrase weights (at most 10,000). When a table is full, its lowest
/// value goes, the oldest first. An index by phrase serves the related-word look-up.
class PhraseStatistics {
public:
    static constexpr qsizetype MAX_PAIRS = 20000;
    static constexpr qsizetype MAX_WEIGHTS = 10000;
    /// Phrases of one message that take part in pair counting.
    static constexpr qsizetype MAX_PAIR_PHRASES = 64;

    /// Counts every ordered pair of distinct phrases among the first 64, and adds
    /// 1 / (number of phrases) to the weight of each phrase.
    void Add(const QStringList& phrases, float sentiment);

    /// The phrases paired with `word`, by count (ties: oldest pair first), at most `maxCount`.
    QStringList RelatedWords(const QString& word, int maxCount) const;
    /// The accumulated weight of a phrase, or nothing.
    std::optional<float> Weight(const QString& phrase) const;

    qsizetype PairCount() const { return pairs.size(); }
    qsizetype WeightCount() const { return weights.size(); }
    int PairCountOf(const QString& first, const QString& second) const;

private:
    struct Pair {
        int count = 0;
        float totalSentiment = 0;
        quint64 seq = 0;
        QString first, second;
    };
    struct Weighted {
        float value = 0;
        quint64 seq = 0;
    };
    void CountPair(const QString& a, const QString& b, float sentiment);
    void AddWeight(const QString& phrase, float delta);

    QHash<QString, Pair> pairs;
    std::map<std::pair<int, quint64>, QString> pairOrder;
    QHash<QString, QSet<QString>> pairsByPhrase;
    QHash<QString, Weighted> weights;
    std::map<std::pair<float, quint64>, QString> weightOrder;
    quint64 nextSeq = 0;
};

} // namespace DeepSeek
