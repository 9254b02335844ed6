#pragma once
#include <QString>

namespace DeepSeek {

/// What the focus timer asks of the chat window: its notices. A notice joins the
/// conversation as a system message; with `shouldRespond` Brimmo answers it at once, and once
/// that answer has come the notice no longer rides along with later messages.
class FocusChat {
public:
    virtual ~FocusChat() = default;
    virtual void SetPomodoroState(const QString& message, bool shouldRespond) = 0;
};

} // namespace DeepSeek
