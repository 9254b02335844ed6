/*
 * Shows queued notes one at a time on a card that fades in, holds and fades out while it moves
 * around its rest position. Show adds a note and starts the Play sequence unless one is running;
 * Play empties the queue and ends in Hide, which deactivates the card.
 */
#include "ui/TooltipPlayer.h"
#include "host/SceneObject.h"
#include "ui/GroupAlpha.h"
#include "ui/Rect.h"
#include "ui/Tween.h"

namespace Ui {

TooltipPlayer::TooltipPlayer(QObject* parent)
    : Host::Component(parent) {}

void TooltipPlayer::Awake() {
    // Taken once, so that a later Awake cannot mistake a displaced card's position for its rest.
    if (!restTaken && Item()) {
        rest = Rect::AnchoredPosition(Item(), {0.5, 0.5}, pivot);
        restTaken = true;
    }
    GroupAlpha::On(Item())->Set(0, false, false);
}

void TooltipPlayer::Show(const QString& text, double seconds) {
    Motion motion;
    motion.fade = fadeDuration;
    motion.riseOut = rise;
    Show(text, seconds, motion);
}

void TooltipPlayer::Show(const QString& text, double seconds, const Motion& motion, Label* into) {
    // A replacing note drops those waiting and stops the one on show, so the check below starts a
    // fresh sequence.
    if (motion.replaces) {
        queue.clear();
        StopSequence(playing);
    }
    queue.push_back({text, seconds > 0 ? seconds : defaultDuration, motion, into});
    // The running sequence takes the new note from the queue when its turn comes.
    if (IsRunning(playing))
        return;
    if (Host::SceneObject* card = Owner())
        card->SetActive(true);
    playing = StartSequence(Play());
}

void TooltipPlayer::Clear() {
    queue.clear();
    StopSequence(playing);
    Hide();
}

void TooltipPlayer::Hide() {
    showing.clear();
    QQuickItem* card = Item();
    if (!card)
        return;
    GroupAlpha::On(card)->SetAlpha(0);
    Rect::SetAnchoredPosition(card, rest, {0.5, 0.5}, pivot);
    if (Host::SceneObject* object = Owner())
        object->SetActive(false);
}

Host::Sequence TooltipPlayer::Play() {
    QQuickItem* card = Item();
    GroupAlpha* group = GroupAlpha::On(card);
    while (!queue.empty() && card) {
        // Copied because the queue's entry is gone after the pop, while the note is needed across
        // the waits below.
        const Note note = queue.front();
        queue.pop_front();
        showing = note.text;
        if (Label* target = note.into ? note.into.data() : label.data())
            target->SetText(note.text);
        const Motion m = note.motion;
        // With startRise 10, riseIn -10 and riseOut -20, the offset from rest starts at 10, is 0
        // during the hold and ends at -20.
        Rect::SetAnchoredPosition(card, rest + QPointF(0, m.startRise), {0.5, 0.5}, pivot);
        const bool real = !m.scaledTime;
        co_await Tween(
            m.fade, m.ease,
            [this, group, card, m](float t) {
                group->SetAlpha(t);
                Rect::SetAnchoredPosition(card, rest + QPointF(0, m.startRise + m.riseIn * t), {0.5, 0.5},
                                          pivot);
            },
            real);
        if (real)
            co_await Host::RealSeconds{note.seconds};
        else
            co_await Host::Seconds{note.seconds};
        // A negative fadeOut reuses the fade-in's duration, and an unset easeOut reuses its
        // easing.
        co_await Tween(
            m.fadeOut < 0 ? m.fade : m.fadeOut, m.easeOut.value_or(m.ease),
            [this, group, card, m](float t) {
                group->SetAlpha(1 - t);
                Rect::SetAnchoredPosition(card, rest + QPointF(0, m.startRise + m.riseIn + m.riseOut * t),
                                          {0.5, 0.5}, pivot);
            },
            real);
    }
    playing = 0;
    Hide();
}

} // namespace Ui
