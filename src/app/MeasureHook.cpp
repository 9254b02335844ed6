/*
 * Lets a tool drive the running app by commands on standard input, one per line, and reports
 * through MeasureProbe. OnReadable gathers bytes and cuts them into lines, and Execute carries
 * each out. Scene loads are passed on to the probe by signal. Send sets `awaitingReply`, which the
 * chat window's signal clears when it can send again.
 */
#include "app/MeasureHook.h"
#include "app/Runtime.h"
#include "chat/DeepSeekChatWindow.h"
#include "host/SceneManager.h"
#include "music/ClipBank.h"
#include <unistd.h>

namespace App {

MeasureHook::MeasureHook(Runtime& r)
    : runtime(r)
    , probe(&r.Window())
    , input(STDIN_FILENO, QSocketNotifier::Read) {
    probe.SetFollowedScene(QStringLiteral("MainScene"));
    auto& scenes = runtime.Engine().Scenes();
    connect(&scenes, &Host::SceneManager::sceneLoadStarted, this,
            [this](const QString& name) { probe.LoadStarted(name); });
    connect(&scenes, &Host::SceneManager::sceneLoaded, this,
            [this](const QString& name) { probe.Loaded(name); });
    connect(&input, &QSocketNotifier::activated, this, &MeasureHook::OnReadable);
}

void MeasureHook::OnReadable() {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) { // the tool went away: nothing more will come
        // At end of file the descriptor stays readable, so an enabled notifier would keep firing.
        input.setEnabled(false);
        return;
    }
    pending.append(buffer, got);
    // One read may hold several lines or part of one; the rest waits in `pending`. After "send
    // hel", a read of "lo\nquit\n" yields "send hello" and "quit". Decoding whole lines also keeps
    // a UTF-8 character split between two reads intact.
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
        const QString line = QString::fromUtf8(pending.left(end)).trimmed();
        pending.remove(0, end + 1);
        if (!line.isEmpty())
            Execute(line);
    }
}

void MeasureHook::Execute(const QString& line) {
    const QString command = line.section(u' ', 0, 0);
    if (command == QLatin1String("send")) {
        // Takes everything after the first space, so the message keeps its own spaces.
        Send(line.section(u' ', 1));
    } else if (command == QLatin1String("clips")) {
        Music::ClipBank& bank = Music::ClipBank::Of(runtime.Engine());
        MeasureProbe::Mark(QStringLiteral("clips"), bank.LoadedPaths().join(u'|'));
        MeasureProbe::Mark(QStringLiteral("music-bytes"), QString::number(bank.LoadedBytes()));
    } else if (command == QLatin1String("clear")) {
        Clear();
    } else if (command == QLatin1String("quit")) {
        runtime.Quit();
    } else {
        MeasureProbe::Mark(QStringLiteral("error"), QStringLiteral("unknown command ") + command);
    }
}

// Looked up on each use, as the window may not exist yet; callers must handle null.
DeepSeek::DeepSeekChatWindow* MeasureHook::ChatWindow() const {
    const auto windows = runtime.Engine().FindObjectsOfType<DeepSeek::DeepSeekChatWindow>();
    return windows.isEmpty() ? nullptr : windows.first();
}

void MeasureHook::Clear() {
    auto* chat = ChatWindow();
    if (!chat || !chat->SendInteractable()) {
        MeasureProbe::Mark(QStringLiteral("error"), QStringLiteral("the chat window can't be cleared now"));
        return;
    }
    chat->ExecuteClearAllMessages();
    MeasureProbe::Mark(QStringLiteral("cleared"));
}

void MeasureHook::Send(const QString& text) {
    auto* chat = ChatWindow();
    if (!chat || !chat->SendInteractable()) {
        MeasureProbe::Mark(QStringLiteral("error"), QStringLiteral("the chat window takes no message now"));
        return;
    }
    // Connects once per window, not once per message.
    if (watched != chat) {
        watched = chat;
        connect(chat, &DeepSeek::DeepSeekChatWindow::sendInteractableChanged, this, [this, chat] {
            // The signal also comes when sending becomes impossible; only the return to sendable
            // during a wait ends the reply.
            if (chat->SendInteractable() && awaitingReply) {
                awaitingReply = false;
                MeasureProbe::Mark(QStringLiteral("reply-done"));
            }
        });
    }
    // Set before SendMessage, so that a change signalled during that call is already seen as part
    // of this reply.
    awaitingReply = true;
    chat->SetInputText(text);
    chat->SendMessage();
}

} // namespace App
