/*
 * Converts the answer book's tables to JSON text and back. Keyword rows and branches pass through
 * mirror structs, which differ from the records in field order; the other records are written as
 * they are. Lists are wrapped in an object with the single member `configs`, and the restores of
 * lists ask Parse for that member before they read anything. A failed restore gives nullopt, which
 * callers can tell from a table that was stored empty.
 */
#include "answerbook/TableJson.h"
#include "platform/Json.h"

namespace Backpack {

// A scripted line, a song row and the general song lines are stored with their own fields in
// their own order; a keyword row moves its lines to the end, so it has a mirror of its own.
BOOST_DESCRIBE_STRUCT(ResponseOption, (),
                      (text, weight, useTimeCondition, startHour, endHour, requireBranchContext,
                       requiredBranchId, unlockItemOnSelect, unlockItemName))
BOOST_DESCRIBE_STRUCT(SongChatConfig, (), (songName, chatResponses, disableAiAfterTrigger, isSpecialSong))
BOOST_DESCRIBE_STRUCT(GeneralSongChatConfig, (),
                      (generalChatResponses, triggerChance, minTriggerInterval, disableAiAfterTrigger))
BOOST_DESCRIBE_STRUCT(ProactiveDialogConfig, (), (dialogs))

namespace {

// Holds the same fields as KeywordConfig with `responses` moved last. A field added to one has to
// be added to the other, to the description below and to both Mirror and Row, or it is lost on the
// way.
struct SerializableKeywordConfig {
    QStringList keywords;
    bool disableAiAfterTrigger = true;
    bool startBranchMode = false;
    QString branchId;
    bool isBranchResponse = false;
    bool exitBranchMode = false;
    QList<ResponseOption> responses;
};
// The wrapper gives the list an object as its root, since Parse refuses a bare array.
struct SerializableKeywordConfigs {
    QList<SerializableKeywordConfig> configs;
};
struct SerializableSongChatConfigs {
    QList<SongChatConfig> configs;
};
struct SerializableBranchConfig {
    QString branchId;
    QString branchName;
    QList<SerializableKeywordConfig> branchKeywords;
};
struct SerializableBranchConfigs {
    QList<SerializableBranchConfig> configs;
};
struct SerializableProactiveDialogConfigs {
    QList<ProactiveDialogConfig> configs;
};

// The restores look the list up by the name "configs", so renaming that member means changing the
// name they pass too.
BOOST_DESCRIBE_STRUCT(SerializableKeywordConfig, (),
                      (keywords, disableAiAfterTrigger, startBranchMode, branchId, isBranchResponse,
                       exitBranchMode, responses))
BOOST_DESCRIBE_STRUCT(SerializableKeywordConfigs, (), (configs))
BOOST_DESCRIBE_STRUCT(SerializableSongChatConfigs, (), (configs))
BOOST_DESCRIBE_STRUCT(SerializableBranchConfig, (), (branchId, branchName, branchKeywords))
BOOST_DESCRIBE_STRUCT(SerializableBranchConfigs, (), (configs))
BOOST_DESCRIBE_STRUCT(SerializableProactiveDialogConfigs, (), (configs))

template <class T> QString Pretty(const T& value) {
    return QString::fromUtf8(Platform::Json::ToJson(value, true));
}

/// The record of `json`; nothing when it is not a JSON object or lacks the list `list`.
template <class T> std::optional<T> Parse(const QString& json, const char* list = nullptr) {
    if (json.isEmpty())
        return std::nullopt;
    const auto doc = Platform::Json::Parse(json.toUtf8());
    if (!doc || !doc->IsObject())
        return std::nullopt;
    // Without this check `{}` would read as an empty table, because missing members take their
    // defaults. `{"configs": []}` passes and does give an empty table.
    if (list) {
        const auto member = doc->FindMember(list);
        if (member == doc->MemberEnd() || !member->value.IsArray())
            return std::nullopt;
    }
    // Starts from the struct's own defaults, which stand wherever the text has no usable value.
    T out;
    Platform::Json::Read(*doc, out);
    return out;
}

// The values are matched by position with the fields of SerializableKeywordConfig. Two flags in
// the wrong order would still compile and be stored under each other's names.
SerializableKeywordConfig Mirror(const KeywordConfig& row) {
    return {row.keywords,         row.disableAiAfterTrigger, row.startBranchMode, row.branchId,
            row.isBranchResponse, row.exitBranchMode,        row.responses};
}

// The way back follows the order of KeywordConfig, where `responses` is second.
KeywordConfig Row(const SerializableKeywordConfig& s) {
    return {s.keywords, s.responses,        s.disableAiAfterTrigger, s.startBranchMode,
            s.branchId, s.isBranchResponse, s.exitBranchMode};
}

} // namespace

QString SerializeKeywordConfigs(const QList<KeywordConfig>& rows) {
    SerializableKeywordConfigs out;
    for (const KeywordConfig& row : rows)
        out.configs.append(Mirror(row));
    return Pretty(out);
}

QString SerializeSongChatConfigs(const QList<SongChatConfig>& rows) {
    return Pretty(SerializableSongChatConfigs{rows});
}

QString SerializeGeneralChatConfig(const GeneralSongChatConfig& c) {
    return Pretty(c);
}

QString SerializeBranchConfigs(const QList<BranchConfig>& branches) {
    SerializableBranchConfigs out;
    for (const BranchConfig& b : branches) {
        // The rows start empty and are mirrored one by one below, as the two row types don't
        // convert into each other.
        SerializableBranchConfig s{b.branchId, b.branchName, {}};
        for (const KeywordConfig& row : b.branchKeywords)
            s.branchKeywords << Mirror(row);
        out.configs.append(s);
    }
    return Pretty(out);
}

QString SerializeProactiveDialogConfigs(const QList<ProactiveDialogConfig>& groups) {
    return Pretty(SerializableProactiveDialogConfigs{groups});
}

std::optional<QList<KeywordConfig>> RestoreKeywordConfigs(const QString& json) {
    const auto parsed = Parse<SerializableKeywordConfigs>(json, "configs");
    if (!parsed)
        return std::nullopt;
    QList<KeywordConfig> rows;
    for (const SerializableKeywordConfig& s : parsed->configs)
        rows << Row(s);
    return rows;
}

std::optional<QList<SongChatConfig>> RestoreSongChatConfigs(const QString& json) {
    const auto parsed = Parse<SerializableSongChatConfigs>(json, "configs");
    if (!parsed)
        return std::nullopt;
    return parsed->configs;
}

std::optional<GeneralSongChatConfig> RestoreGeneralChatConfig(const QString& json) {
    return Parse<GeneralSongChatConfig>(json);
}

// One unreadable root rejects the whole table; a branch without rows is kept, with an empty list.
std::optional<QList<BranchConfig>> RestoreBranchConfigs(const QString& json) {
    const auto parsed = Parse<SerializableBranchConfigs>(json, "configs");
    if (!parsed)
        return std::nullopt;
    QList<BranchConfig> out;
    for (const SerializableBranchConfig& s : parsed->configs) {
        BranchConfig b{s.branchId, s.branchName, {}};
        for (const SerializableKeywordConfig& row : s.branchKeywords)
            b.branchKeywords << Row(row);
        out << b;
    }
    return out;
}

} // namespace Backpack
