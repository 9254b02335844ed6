#pragma once
#include "app/MeasureProbe.h"
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

namespace DeepSeek {
class DeepSeekChatWindow;
}

namespace App {

class Runtime;

/// What `--measure` adds to a run, for the measuring tool: the probe's marks for the first
/// frame and the main scene, and a few commands read from standard input, one a line:
/// - `send TEXT`: TEXT goes through the chat window as if typed and sent; `measure
///   reply-done MS` follows once the window takes a message again (the reply is typed out);
/// - `clips`: `measure clips MS PATH|PATH…` (the music clips whose data is loaded) and
///   `measure music-bytes MS N` (their decoded sound);
/// - `clear`: empties the chat as its 清空 button does once confirmed; `measure cleared MS`;
/// - `quit`: quits as closing the window does.
/// An unknown or unusable command answers `measure error MS WHY`.
class MeasureHook : public QObject {
    Q_OBJECT

public:
    explicit MeasureHook(Runtime& runtime);

private:
    void OnReadable();
    void Execute(const QString& line);
    void Send(const QString& text);
    void Clear();
    DeepSeek::DeepSeekChatWindow* ChatWindow() const;

    Runtime& runtime;
    MeasureProbe probe;
    QSocketNotifier input;
    QByteArray pending;
    QPointer<QObject> watched; // the chat window whose replies are followed
    bool awaitingReply = false;
};

} // namespace App
