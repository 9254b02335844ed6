#pragma once
#include "focus/HeldSongs.h"
#include "music/MusicPlayer.h"
#include <QPointer>

/// The music player's songs as the focus timer holds them.
class PlayerSongs : public HeldSongs {
public:
    QPointer<MusicPlayer> player;
    bool IsPlaying() const override { return player && player->IsPlaying(); }
    void Hold() override {
        if (player)
            player->Hold();
    }
    void Release() override {
        if (player)
            player->Release();
    }
};
