#pragma once
#include <QList>
#include <QString>
#include <QStringList>

/// The answer book's tables as plain records: scripted lines, keyword rows, branches, song
/// rows and idle lines. The built-in tables are in `BuiltInTables.h`; the JSON mirrors that
/// store them are in `TableJson.h`.
namespace Backpack {

/// A 32-bit FNV-1a hash of the text's UTF-8 bytes: the same on every run and device.
quint32 StableTextHash(const QString& text);

/// One scripted line.
struct ResponseOption {
    QString text;
    qint32 weight = 5;
    bool useTimeCondition = false;
    qint32 startHour = 0; ///< first hour of the window, local clock
    qint32 endHour = 0;   ///< hour at which the window ends (exclusive)
    bool requireBranchContext = false;
    QString requiredBranchId;
    bool unlockItemOnSelect = false;
    QString unlockItemName;

    /// Inside the hour window at `hour` (0 to 23); a window across midnight wraps; equal
    /// hours mean always.
    bool IsTimeConditionMet(int hour) const;
    bool IsBranchConditionMet(const QString& currentBranchId) const;
    /// The text's stable hash as 8 upper-case hexadecimal digits.
    QString GetResponseId() const;
};

/// One keyword row.
struct KeywordConfig {
    QStringList keywords;
    QList<ResponseOption> responses;
    bool disableAiAfterTrigger = true;
    bool startBranchMode = false;
    QString branchId;
    bool isBranchResponse = false;
    bool exitBranchMode = false;

    /// The first keyword's hash in the form of `GetResponseId`; empty without keywords.
    QString GetConfigId() const;
};

/// A two-step talk: rows tried first while it is active.
struct BranchConfig {
    QString branchId;
    QString branchName;
    QList<KeywordConfig> branchKeywords;
};

/// Lines for one song, by its title.
struct SongChatConfig {
    QString songName;
    QStringList chatResponses;
    bool disableAiAfterTrigger = true;
    bool isSpecialSong = false;
};

/// Lines for songs without a row of their own, said by chance.
struct GeneralSongChatConfig {
    QStringList generalChatResponses;
    float triggerChance = 0.3f;
    float minTriggerInterval = 5; ///< seconds of scaled time between two lines
    bool disableAiAfterTrigger = false;
};

/// One group of idle lines.
struct ProactiveDialogConfig {
    QStringList dialogs;
};

} // namespace Backpack
