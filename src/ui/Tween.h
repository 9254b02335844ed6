#pragma once
#include "host/Sequence.h"
#include <functional>

namespace Ui {

class GroupAlpha;

enum class Ease { Linear, SmoothStep, OutCubic, OutBack, InOutQuad, OutSine };

/// The eased value of `t` (0 to 1).
float Eased(Ease ease, float t);

/// The one tween: calls `step` with the eased progress from 0 at its first step (at once) to
/// exactly 1 at `duration`, once per logic tick, measured from its start on real time or
/// scaled app time. A duration of 0 or less gives 1 at once. Used as `co_await Tween(...)`
/// inside a component's sequence, or started as a sequence of its own.
Host::Sequence Tween(double duration, Ease ease, std::function<void(float)> step, bool realTime = true);

/// Takes `group`'s alpha from where it stands to `to` along the SmoothStep curve over
/// `duration` seconds (scaled app time unless `realTime`); ends early when the group goes.
Host::Sequence FadeAlpha(GroupAlpha* group, double to, double duration, bool realTime = false);

} // namespace Ui
