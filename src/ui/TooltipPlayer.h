#pragma once
#include "host/Component.h"
#include "ui/Label.h"
#include "ui/Tween.h"
#include <QPointF>
#include <QPointer>
#include <deque>
#include <optional>

namespace Ui {

class GroupAlpha;

/// Shows short notes on the card it sits on: the text goes into `label`, the card fades in
/// where it rests, stays for the note's time, and fades out while rising by `rise` units,
/// all in real time. Notes shown while one plays wait their turn. The resting place is taken
/// once, when the player wakes; every note starts there and the card goes back there after.
/// The card lets pointers through and is switched off between notes. The point of the card
/// that keeps its place when a note is wider than the last is `pivot` (its centre unless set;
/// (1, 0.5) keeps the right edge, for a card that grows leftwards from a corner).
class TooltipPlayer : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Label* label MEMBER label NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(double defaultDuration MEMBER defaultDuration NOTIFY changed)
    Q_PROPERTY(double rise MEMBER rise NOTIFY changed)
    Q_PROPERTY(QPointF pivot MEMBER pivot NOTIFY changed)

public:
    /// How one note moves: it starts `startRise` units above its resting place, fades in over
    /// `fade` while rising `riseIn` units (a negative rise drops it), stays, then fades out
    /// over `fadeOut` (`fade` when negative) while rising `riseOut` more. Its waits run on
    /// real time, or on scaled app time with `scaledTime`. A note that `replaces` drops the
    /// queue and starts over at once.
    struct Motion {
        double fade = 0.25;
        double riseIn = 0;
        double riseOut = 24;
        Ease ease = Ease::SmoothStep;
        double startRise = 0;
        double fadeOut = -1;
        std::optional<Ease> easeOut = std::nullopt;
        bool scaledTime = false;
        bool replaces = false;
    };

    explicit TooltipPlayer(QObject* parent = nullptr);

    /// Queues a note for `seconds` (or `defaultDuration` when 0 or less).
    Q_INVOKABLE void Show(const QString& text, double seconds = 0);
    /// Queues a note that moves its own way, its text put into `into` (or `label` when null).
    void Show(const QString& text, double seconds, const Motion& motion, Label* into = nullptr);
    /// Drops the queue and hides the card at once.
    Q_INVOKABLE void Clear();
    bool IsPlaying() const { return playing != 0; }
    /// The text of the note showing now ("" when hidden).
    QString Showing() const { return IsPlaying() ? showing : QString(); }
    int Queued() const { return int(queue.size()); }
    QPointF RestPosition() const { return rest; }

    void Awake() override;

    QPointer<Label> label;
    double fadeDuration = 0.25;
    double defaultDuration = 2.0;
    double rise = 24;
    QPointF pivot{0.5, 0.5};

Q_SIGNALS:
    void changed();

private:
    struct Note {
        QString text;
        double seconds;
        Motion motion;
        QPointer<Label> into;
    };
    Host::Sequence Play();
    void Hide();
    std::deque<Note> queue;
    QString showing;
    Host::SequenceHandle playing = 0;
    QPointF rest;
    bool restTaken = false;
};

} // namespace Ui
