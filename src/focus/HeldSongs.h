#pragma once

/// The songs a countdown holds: the music player's song channel as the focus timer sees it.
/// `Hold` pauses the songs where they are without touching what the player shows or stores;
/// `Release` lets them go on from there.
class HeldSongs {
public:
    virtual ~HeldSongs() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Hold() = 0;
    virtual void Release() = 0;
};

/// The timer's own hold on the songs: taken only while they play, let go only when taken, so
/// that music the user paused stays paused.
class SongHold {
public:
    void Take(HeldSongs* songs) {
        if (held || !songs || !songs->IsPlaying())
            return;
        songs->Hold();
        held = true;
    }
    void Let(HeldSongs* songs) {
        if (held && songs)
            songs->Release();
        held = false;
    }
    bool IsHeld() const { return held; }

private:
    bool held = false;
};
