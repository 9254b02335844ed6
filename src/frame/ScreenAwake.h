#pragma once
#include <QString>

/// Keeps the screen from sleeping through the desktop's screen saver service while an
/// instance lives. Without a session bus (or without the service) it does nothing.
class ScreenAwake {
public:
    explicit ScreenAwake(const QString& reason);
    ~ScreenAwake();
    ScreenAwake(const ScreenAwake&) = delete;
    ScreenAwake& operator=(const ScreenAwake&) = delete;
    bool IsHeld() const { return cookie != 0; }

private:
    unsigned cookie = 0;
};
