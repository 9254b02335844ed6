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
    /// Texts longer than this are shown cut, with "…"; the transcript keeps them whole.
    static constexpr qsizetype MAX_SHOWN_UNITS = 8000;

    virtual ~BubbleList() = default;
    /// A new bubble at the end; `thinking` makes the live reply bubble with its dots.
    virtual quint64 Add(const QString& text, bool isUser, bool thinking) = 0;
    /// A bubble of the stored history: after the history shown since the last `Clear`, so
    /// that bubbles added meanwhile stay after it.
    virtual quint64 AddHistory(const QString& text, bool isUser) = 0;
    virtual bool Exists(quint64 id) const = 0;
    /// Replaces the text (the dots stop) and fits the bubble to it.
    virtual void SetText(quint64 id, const QString& text) = 0;
    virtual void StopDots(quint64 id) = 0;
    virtual void Remove(quint64 id) = 0;
    virtual void Clear() = 0;
    /// Glides to the newest bubble (jumps in full screen).
    virtual void ScrollToBottom() = 0;
    /// At once: to the top while everything fits, else to the bottom.
    virtual void ScrollToBottomImmediate() = 0;
    virtual void ScrollBy(float distance) = 0;
    /// The vertical position, 1 at the top and 0 at the bottom.
    virtual double ScrollPosition() const = 0;
    /// Puts the view back at a stored position; scrolls under way stop.
    virtual void RestoreScrollPosition(double position) = 0;
    /// The history's progress text; empty hides it.
    virtual void ShowLoading(const QString& text) = 0;
    /// The bubbles in display order.
    virtual QList<Entry> Transcript() const = 0;
};

} // namespace DeepSeek
