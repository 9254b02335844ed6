/*
 * Derives the frame from the time since the start instead of counting updates, so a slow update
 * skips frames rather than falling behind.
 */
#include "ui/FrameAnimation.h"
#include "host/Engine.h"
#include "ui/Sprite.h"
#include <cmath>

namespace Ui {

FrameAnimation::FrameAnimation(QObject* parent)
    : Host::Component(parent) {}

int FrameAnimation::FrameAt(double elapsed) const {
    const int count = int(frames.size());
    if (count == 0)
        return -1;
    // The 1e-6 absorbs rounding just below a frame boundary. At 12 fps, 1.25 s gives 15: with 12
    // frames, looping shows 3 and holding shows 11.
    const int index = int(std::floor(std::max(0.0, elapsed) * std::max(0.0, fps) + 1e-6));
    return loop ? index % count : std::min(index, count - 1);
}

void FrameAnimation::Restart() {
    startTime = Host()->Clock().Time();
    // Forgetting the frame makes Show set the source again even if frame 0 is already up.
    frame = -1;
    Show(FrameAt(0));
}

void FrameAnimation::OnEnable() {
    if (!target)
        target = qobject_cast<Sprite*>(parent());
    Restart();
}

void FrameAnimation::Update() {
    Show(FrameAt(Host()->Clock().Time() - startTime));
}

void FrameAnimation::Show(int index) {
    if (index == frame || index < 0)
        return;
    frame = index;
    if (target)
        target->SetSource(frames.at(index));
    Q_EMIT frameChanged();
}

} // namespace Ui
