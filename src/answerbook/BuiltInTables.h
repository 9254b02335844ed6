#pragma once
#include "answerbook/ReplyRecords.h"

/// The tables the answer book is constructed with; a scene or a load may replace them.
namespace Backpack {

/// 18 rows, 109 keywords, 107 distinct keys.
QList<KeywordConfig> BuiltInKeywordConfigs();
/// The lunch branch "lunch_choice" with its two rows.
QList<BranchConfig> BuiltInBranchConfigs();
/// The special row of "不存在的骑士".
QList<SongChatConfig> BuiltInSongChatConfigs();
/// The special row's last four lines, by chance.
GeneralSongChatConfig BuiltInGeneralSongChatConfig();
/// One group of 15 idle lines.
QList<ProactiveDialogConfig> BuiltInProactiveDialogConfigs();

} // namespace Backpack
