/*
 * Plays one layer: it keeps the current state and its time, takes transitions and mixes the
 * sampled tracks into a pose. The constructor turns names into indices once, so that ticks work on
 * numbers. Advance moves time on and may start a fade; Mix then samples the playing state, and
 * during a fade the one being left, without changing the playback. Time is counted in runs through
 * the clip, not in seconds.
 */
#include "host/AnimatorPlayback.h"
#include "host/AnimatorChannels.h"
#include "host/AnimatorLayer.h"
#include "host/AnimatorParameter.h"
#include "platform/Log.h"
#include <algorithm>
#include <cmath>

namespace Host {

AnimatorPlayback::AnimatorPlayback(AnimatorLayer* l, int i, AnimatorChannels& channels,
                                   const std::vector<AnimatorParameter*>& parameters)
    : layer(l)
    , index(i) {
    for (const AnimatorParameter* p : parameters)
        isTrigger.push_back(p->kind == AnimatorParameter::Trigger);
    // Every row gets a state, even when some of its tracks are dropped, so state indices match the
    // layer's declaration order. The transitions below need the complete list to resolve their
    // names.
    for (AnimatorState* row : layer->states) {
        State s{row, -1, {}};
        for (size_t p = 0; p < parameters.size(); ++p)
            if (!row->speedParameter.isEmpty() && parameters[p]->name == row->speedParameter &&
                parameters[p]->kind == AnimatorParameter::Float)
                s.speedParameter = int(p);
        if (!row->speedParameter.isEmpty() && s.speedParameter < 0)
            qCWarning(lcHost).noquote() << "animator: state" << row->name << "has no float parameter"
                                        << row->speedParameter << "for its speed";
        for (AnimatorTrack* track : row->tracks) {
            QString error;
            const int channel = channels.Add(track, &error);
            // A track that can't be used is logged and left out; the state still plays its other
            // tracks.
            if (channel >= 0 && track->Prepare(channels.Kind(channel), &error))
                s.tracks.emplace_back(track, channel);
            else
                qCWarning(lcHost).noquote() << "animator: a track of state" << row->name << error;
        }
        states.push_back(std::move(s));
    }
    // Transitions from any state are looked at first.
    for (int pass = 0; pass < 2; ++pass)
        for (AnimatorTransition* row : layer->transitions) {
            if (row->from.isEmpty() != (pass == 0))
                continue;
            QString error;
            const int fromIndex = row->from.isEmpty() ? -1 : StateIndex(row->from);
            const int toIndex = StateIndex(row->to);
            if ((!row->from.isEmpty() && fromIndex < 0) || toIndex < 0)
                error = QStringLiteral("names a state the layer does not have");
            if (error.isEmpty() && row->Prepare(parameters, &error))
                transitions.push_back(Transition{row, fromIndex, toIndex});
            else
                qCWarning(lcHost).noquote()
                    << "animator: transition" << row->from << "->" << row->to << error;
        }
    state = layer->entry.isEmpty() ? (states.empty() ? -1 : 0) : StateIndex(layer->entry);
    if (state < 0 && !states.empty()) {
        qCWarning(lcHost).noquote() << "animator: layer" << layer->name << "has no entry state"
                                    << layer->entry;
        state = 0;
    }
}

int AnimatorPlayback::StateIndex(const QString& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].row->name == name)
            return int(i);
    return -1;
}

QString AnimatorPlayback::StateName(int s) const {
    return s >= 0 && size_t(s) < states.size() ? states[size_t(s)].row->name : QString();
}

double AnimatorPlayback::Speed(const State& s, const std::vector<double>& values) const {
    const double factor = s.speedParameter >= 0 ? values[size_t(s.speedParameter)] : 1.0;
    const double duration = s.row->duration > 0 ? s.row->duration : 1e-6;
    return s.row->speed * factor / duration;
}

bool AnimatorPlayback::Holds(const Transition& t, double before, const std::vector<double>& values) const {
    for (const auto& c : t.row->conditions)
        if (!c.Holds(values[size_t(c.index)]))
            return false;
    if (!t.row->hasExitTime)
        return true;
    const double exit = t.row->exitTime;
    // In a looping state the exit point comes round in each run. With an exit time of 0.9, going
    // from 1.85 to 1.95 gives floor(0.95) = 0 < floor(1.05) = 1 and passes; going on to 2.05 gives
    // 1 and 1 and doesn't. An exit time of 1 or more, or a state that doesn't loop, stays passed
    // once reached.
    if (states[size_t(state)].row->loop && exit < 1)
        return std::floor(before - exit) < std::floor(time - exit); // this tick passed a run's exit point
    return time >= exit;
}

bool AnimatorPlayback::Advance(double seconds, std::vector<double>& values) {
    if (state < 0)
        return false;
    const double before = time;
    time += seconds * Speed(states[size_t(state)], values);
    // Both states keep running during a fade. No transition is looked at until the tick after it
    // ends, so triggers set meanwhile stay set. The tick that ends the fade still returns true,
    // which gets the final pose written.
    if (fading) {
        fromTime += seconds * Speed(states[size_t(from)], values);
        fadeElapsed += seconds;
        if (fadeElapsed >= fadeLength)
            fading = false;
        return true;
    }
    for (const Transition& t : transitions) {
        // The canTransitionToSelf test applies only to transitions from any state; one that names
        // its own state as source may restart it.
        if (t.from >= 0 ? t.from != state : (t.to == state && !t.row->canTransitionToSelf))
            continue;
        if (!Holds(t, before, values))
            continue;
        // Triggers are used up only once the whole transition holds; one that fails on another
        // condition leaves them set.
        for (const auto& c : t.row->conditions)
            if (isTrigger[size_t(c.index)])
                values[size_t(c.index)] = 0;
        // The first transition that holds wins, and the new state starts at time 0.
        CrossFade(t.to, t.row->fade, 0);
        return true;
    }
    return false;
}

void AnimatorPlayback::Play(int s, double normalisedTime) {
    state = s;
    time = normalisedTime;
    fading = false;
}

void AnimatorPlayback::CrossFade(int s, double seconds, double normalisedTime) {
    // Also guarantees a positive fadeLength, by which Mix divides.
    if (seconds <= 0 || state < 0) {
        Play(s, normalisedTime);
        return;
    }
    // A fade that starts during another continues from the state that was faded into.
    from = state;
    fromTime = time;
    state = s;
    time = normalisedTime;
    fading = true;
    fadeElapsed = 0;
    fadeLength = seconds;
}

void AnimatorPlayback::Sample(int s, double normalisedTime,
                              std::vector<std::pair<int, AnimValue>>& out) const {
    const State& st = states[size_t(s)];
    const double seconds = st.row->ClipSeconds(normalisedTime);
    for (const auto& [track, channel] : st.tracks)
        out.emplace_back(channel, track->Sample(seconds));
}

void AnimatorPlayback::Mix(std::vector<AnimValue>& mix) const {
    if (state < 0)
        return;
    std::vector<std::pair<int, AnimValue>> now, old;
    Sample(state, time, now);
    if (fading)
        Sample(from, fromTime, old);
    // The share of the state being faded into: 0.1 s into a 0.4 s fade it is 0.25.
    const double w = fading ? std::clamp(fadeElapsed / fadeLength, 0.0, 1.0) : 1.0;
    const double weight = index == 0 ? 1.0 : std::clamp(layer->weight, 0.0, 1.0);
    auto find = [](const std::vector<std::pair<int, AnimValue>>& list, int channel) -> const AnimValue* {
        for (const auto& [c, v] : list)
            if (c == channel)
                return &v;
        return nullptr;
    };
    // Each channel is listed once, even when both states animate it; otherwise the layer's weight
    // would be applied to it twice.
    std::vector<int> touched;
    for (const auto* list : {&now, &old})
        for (const auto& entry : *list)
            if (std::find(touched.begin(), touched.end(), entry.first) == touched.end())
                touched.push_back(entry.first);
    for (int channel : touched) {
        AnimValue& below = mix[size_t(channel)];
        const AnimValue* a = find(old, channel);
        const AnimValue* b = find(now, channel);
        // A state that doesn't animate the channel contributes what lies below. With 10 in the old
        // state, 20 in the new one and w = 0.25 the value is 12.5; over a 0 below, a layer weight
        // of 0.5 makes it 6.25.
        const AnimValue value = Lerp(a ? *a : below, b ? *b : below, w);
        below = Lerp(below, value, weight);
    }
}

} // namespace Host
