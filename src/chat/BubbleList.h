#pragma once
#include <QList>
#include <QString>

namespace DeepSeek {

/// The bubbles of the chat as the window's road sees them; the view implements it. A bubble
/// is named by an id (0 is none); another component may remove any bubble, after which
/// `Exists` is false and changes to it are ignored. Texts are shown as plain text.
class BubbleList {
public:
    struct Entry {
        bool user;
        QString text;
    };
    virtual ~BubbleList() = default;
    /// A new bubble at the end; `thinking` makes the live reply bubble with its dots.
    virtual quint64 Add(const QString& text, bool isUser, bool thinking) = 0;
    virtual bool Exists(quint64 id) const = 0;
    virtual void SetText(quint64 id, const QString& text) = 0;
    virtual void StopDots(quint64 id) = 0;
    virtual void Remove(quint64 id) = 0;
    virtual void Clear() = 0;
    virtual void ScrollToBottom() = 0;
    virtual void ScrollBy(float distance) = 0;
    /// The bubbles in display order.
    virtual QList<Entry> Transcript() const = 0;
};

} // namespace DeepSeek
