/*
 * Binds the abstract chat's static events and lookup to `DeepSeekChatWindow`. The events returned
 * are the window's own, so a listener added through either class hears the same one.
 */
#include "chat/AnswerBookChat.h"
#include "chat/DeepSeekChatWindow.h"
#include "host/Engine.h"

namespace DeepSeek {

Host::Event<QString>& AnswerBookChat::UserMessages() {
    return DeepSeekChatWindow::OnUserMessageSent();
}

Host::Event<QString>& AnswerBookChat::ShownReplies() {
    return DeepSeekChatWindow::OnAiReplyShown();
}

Host::Event<>& AnswerBookChat::Cleared() {
    return DeepSeekChatWindow::OnChatCleared();
}

Host::Event<>& AnswerBookChat::ReplayedViewRebuilt() {
    return DeepSeekChatWindow::OnHistoryViewRebuilt();
}

AnswerBookChat* AnswerBookChat::Find(Host::Engine& engine) {
    return engine.FindObjectOfType<DeepSeekChatWindow>(true);
}

} // namespace DeepSeek
