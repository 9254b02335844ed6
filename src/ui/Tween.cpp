/*
 * Drives timed animation as coroutines: a progress loop samples a clock once per tick, bends the
 * result through an easing curve and hands it to a callback. The alpha fade is built on that loop,
 * with a callback that writes to a group. Real or scaled time is chosen per call.
 */
#include "ui/Tween.h"
#include "platform/Clock.h"
#include "ui/GroupAlpha.h"
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace Ui {

float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::SmoothStep:
        return t * t * (3 - 2 * t);
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::OutSine:
        return std::sin(t * 1.57079632679f);
    }
    return t;
}

Host::Sequence Tween(double duration, Ease ease, std::function<void(float)> step, bool realTime) {
    const Platform::Clock* clock = Host::Sequence::CurrentClock();
    auto now = [&] { return !clock ? 0.0 : realTime ? clock->RealTime() : clock->Time(); };
    const double start = now();
    while (duration > 0 && clock) {
        const double t = (now() - start) / duration;
        // The small tolerance keeps a rounding error just under 1 from costing another tick.
        if (t >= 1 - 1e-9)
            break;
        step(Eased(ease, float(t)));
        co_await Host::Frames{1};
    }
    // The loop breaks before stepping at the end, so this call delivers the exact final value,
    // also for a zero duration or a missing clock.
    step(1.0f);
}

// The step reaches the group through a plain pointer to this frame's QPointer: a lambda in a
// co_await expression must capture plain values only (g++ 12 may destroy its temporaries twice).
Host::Sequence FadeAlpha(GroupAlpha* target, double to, double duration, bool realTime) {
    // The group may be destroyed between ticks; the guarded pointer then reads null and the steps
    // do nothing.
    QPointer<GroupAlpha> group = target;
    if (!group)
        co_return;
    QPointer<GroupAlpha>* alive = &group;
    const double from = group->Alpha();
    co_await Tween(
        duration, Ease::SmoothStep,
        [alive, from, to](float e) {
            if (*alive)
                (*alive)->SetAlpha(from + (to - from) * e);
        },
        realTime);
}

} // namespace Ui
