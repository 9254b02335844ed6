#pragma once
#include "host/Component.h"
#include "ui/Sprite.h"
#include <QList>
#include <QPointer>
#include <QUrl>

namespace Ui {

/// Plays a list of frames on a sprite at `fps`, in app time: looping, or holding the last
/// frame. It sets the sprite's source only when the frame changes. The target defaults to
/// the sprite that holds the component.
class FrameAnimation : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> frames MEMBER frames NOTIFY changed)
    Q_PROPERTY(double fps MEMBER fps NOTIFY changed)
    Q_PROPERTY(bool loop MEMBER loop NOTIFY changed)
    Q_PROPERTY(Ui::Sprite* target MEMBER target NOTIFY changed)
    Q_PROPERTY(int frame READ Frame NOTIFY frameChanged)

public:
    explicit FrameAnimation(QObject* parent = nullptr);

    /// Starts again from the first frame.
    Q_INVOKABLE void Restart();
    int Frame() const { return frame; }
    /// The frame shown `elapsed` seconds after the start.
    int FrameAt(double elapsed) const;

    void OnEnable() override;
    void Update() override;

    QList<QUrl> frames;
    double fps = 12;
    bool loop = true;
    QPointer<Sprite> target;

Q_SIGNALS:
    void changed();
    void frameChanged();

private:
    void Show(int index);
    double startTime = 0;
    int frame = -1;
};

} // namespace Ui
