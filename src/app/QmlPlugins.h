#pragma once
// The app's static QML modules. Include this in exactly one source of each executable that
// builds the app (the app and the driver), so that both import the same modules.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_FramePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_SoundPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_CharacterPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MemoryPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ServicePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ChatPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_WardrobePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UnlocksPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MemoryBookPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_NotebookPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MusicPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_AnswerBookPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_SkyPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_FocusPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MemoPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_DiaryPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_StoryPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_CreditsPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_NoticesPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ScenesPlugin)
