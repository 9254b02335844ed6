/*
 * Keeps two capped tables, phrase pairs and phrase weights, both fed by Add. Each hash has an
 * ordered map beside it, keyed by (value, seq), whose first entry is the next to be evicted. Hash
 * and map must change together: an entry leaves the map under its old value and returns under the
 * new one. RelatedWords answers from the index by phrase.
 */
#include "memory/PhraseStatistics.h"
#include <algorithm>

namespace DeepSeek {

void PhraseStatistics::Add(const QStringList& phrases, float sentiment) {
    // The pair loops take n * n steps, so the cap holds one call to at most 64 * 63 = 4032 pairs.
    const qsizetype n = std::min(phrases.size(), MAX_PAIR_PHRASES);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j)
            if (phrases[i] != phrases[j])
                CountPair(phrases[i], phrases[j], sentiment);
    // Divides by the whole list, not the capped n: four phrases give 0.25 each, and a phrase
    // listed twice gets two shares. The max avoids a division by zero.
    const float share = 1.0f / float(std::max<qsizetype>(phrases.size(), 1));
    for (const QString& p : phrases)
        AddWeight(p, share);
}

void PhraseStatistics::CountPair(const QString& a, const QString& b, float sentiment) {
    const QString key = a + QLatin1Char('|') + b;
    auto found = pairs.find(key);
    if (found == pairs.end()) {
        if (pairs.size() >= MAX_PAIRS) {
            const auto weakest = pairOrder.begin();
            const Pair& gone = pairs[weakest->second];
            // `gone` refers into `pairs`, and the key lives in `weakest`, so the index is cleared
            // first, then the pair, and the order entry last.
            for (const QString* side : {&gone.first, &gone.second}) {
                auto set = pairsByPhrase.find(*side);
                if (set != pairsByPhrase.end()) {
                    set->remove(weakest->second);
                    if (set->isEmpty())
                        pairsByPhrase.erase(set);
                }
            }
            pairs.remove(weakest->second);
            pairOrder.erase(weakest);
        }
        found = pairs.insert(key, Pair{0, 0, nextSeq++, a, b});
        pairsByPhrase[a].insert(key);
        pairsByPhrase[b].insert(key);
    } else {
        // The order entry is found by the old count, so it must go before the count changes: {2,
        // 7} is erased, then {3, 7} added.
        pairOrder.erase({found->count, found->seq});
    }
    found->count += 1;
    found->totalSentiment += sentiment;
    pairOrder.emplace(std::pair(found->count, found->seq), key);
}

void PhraseStatistics::AddWeight(const QString& phrase, float delta) {
    auto found = weights.find(phrase);
    if (found == weights.end()) {
        if (weights.size() >= MAX_WEIGHTS) {
            const auto weakest = weightOrder.begin();
            weights.remove(weakest->second);
            weightOrder.erase(weakest);
        }
        found = weights.insert(phrase, Weighted{0, nextSeq++});
    } else {
        weightOrder.erase({found->value, found->seq});
    }
    found->value += delta;
    weightOrder.emplace(std::pair(found->value, found->seq), phrase);
}

QStringList PhraseStatistics::RelatedWords(const QString& word, int maxCount) const {
    const auto set = pairsByPhrase.constFind(word);
    if (set == pairsByPhrase.cend())
        return {};
    // The pointers stay valid because `pairs` isn't changed here, and CountPair keeps every
    // indexed key present in it.
    std::vector<const Pair*> found;
    for (const QString& key : *set)
        found.push_back(&pairs.find(key).value());
    std::sort(found.begin(), found.end(), [](const Pair* x, const Pair* y) {
        return x->count > y->count || (x->count == y->count && x->seq < y->seq);
    });
    QStringList out;
    // The first `maxCount` pairs; a phrase met in both orders then counts once.
    for (size_t i = 0; i < found.size() && i < size_t(std::max(maxCount, 0)); ++i) {
        const Pair* p = found[i];
        const QString other = p->first == word ? p->second : p->first;
        if (!out.contains(other))
            out.append(other);
    }
    return out;
}

std::optional<float> PhraseStatistics::Weight(const QString& phrase) const {
    const auto found = weights.constFind(phrase);
    if (found == weights.cend())
        return std::nullopt;
    return found->value;
}

int PhraseStatistics::PairCountOf(const QString& first, const QString& second) const {
    const auto found = pairs.constFind(first + QLatin1Char('|') + second);
    return found == pairs.cend() ? 0 : found->count;
}

} // namespace DeepSeek
