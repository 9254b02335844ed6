#pragma once
#include "host/AnimatorTrack.h"
#include <QString>
#include <utility>
#include <vector>

namespace Host {

class AnimatorChannels;
class AnimatorLayer;
class AnimatorParameter;
class AnimatorState;
class AnimatorTransition;

/// What one layer plays: the state, the state it fades from during a cross-fade, and their
/// normalised times. Transitions are looked for once no fade runs, those from any state
/// first, then those from the playing state, each in declaration order; the first that
/// holds fires.
class AnimatorPlayback {
public:
    /// Ties the layer's states, tracks and transitions to the channels and parameters;
    /// what doesn't fit is logged and left out.
    AnimatorPlayback(AnimatorLayer* layer, int index, AnimatorChannels& channels,
                     const std::vector<AnimatorParameter*>& parameters);

    int StateIndex(const QString& name) const;
    QString StateName(int state) const;
    /// The state reported as current (during a fade: the one faded from) and its time.
    int Current() const { return fading ? from : state; }
    double CurrentTime() const { return fading ? fromTime : time; }
    bool InTransition() const { return fading; }

    /// Moves on by `seconds` of scaled time, then fires the first transition that holds and
    /// clears the triggers it used; true when the pose may have changed.
    bool Advance(double seconds, std::vector<double>& parameterValues);
    /// Jumps to a state at a normalised time, ending a fade.
    void Play(int state, double normalisedTime);
    /// Fades from what plays now into `state` over `seconds` (0: a jump).
    void CrossFade(int state, double seconds, double normalisedTime);
    /// Blends this layer's values over `mix` by the layer's weight.
    void Mix(std::vector<AnimValue>& mix) const;

private:
    struct Transition {
        AnimatorTransition* row;
        int from, to;
    };
    struct State {
        AnimatorState* row;
        int speedParameter = -1;
        std::vector<std::pair<AnimatorTrack*, int>> tracks; // with their channels
    };
    double Speed(const State& s, const std::vector<double>& parameterValues) const;
    bool Holds(const Transition& t, double before, const std::vector<double>& parameterValues) const;
    void Sample(int state, double normalisedTime, std::vector<std::pair<int, AnimValue>>& out) const;

    AnimatorLayer* layer;
    int index;
    std::vector<bool> isTrigger; // by parameter index
    std::vector<State> states;
    std::vector<Transition> transitions;
    int state = -1, from = -1;
    double time = 0, fromTime = 0;
    bool fading = false;
    double fadeElapsed = 0, fadeLength = 0;
};

} // namespace Host
