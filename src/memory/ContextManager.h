#pragma once
#include "memory/MemoryProfile.h"
#include "platform/OrderedMap.h"

namespace DeepSeek {

/// Cuts a profile into four short Chinese text blocks: memories most similar to the query
/// (through the engine's vectorizer, which counts the query as a document), the recent
/// pattern, the last month's frequent topics and the lasting traits. Every line ends with a
/// line break; a layer with nothing to say is empty. Nothing in the app calls it.
class ContextManager {
public:
    enum class ContextLayer { Immediate, ShortTerm, MediumTerm, LongTerm };

    /// All four layers, in that order. Only the immediate layer catches its own failures.
    Platform::OrderedMap<ContextLayer, QString> BuildLayeredContext(const UserMemoryProfile& profile,
                                                                    const QString& currentQuery) const;

private:
    QString BuildImmediateContext(const UserMemoryProfile& profile, const QString& query) const;
    QString BuildShortTermContext(const UserMemoryProfile& profile) const;
    QString BuildMediumTermContext(const UserMemoryProfile& profile) const;
    QString BuildLongTermContext(const UserMemoryProfile& profile) const;
};

} // namespace DeepSeek
