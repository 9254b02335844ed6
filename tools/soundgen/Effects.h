#pragma once
// The seventeen short effects, one per clip field of the sound-effect
// service, each shaped for its caller: the reply bubble's pop, the select
// click, the undo and refusal, memo rows popping in and out, seal calls,
// the focus session's end chime, the panel opening, and the special
// buttons' snowman, firecracker and chocolate sounds.

#include "Audio.h"

#include <string>
#include <vector>

namespace Effects {

struct Effect {
    std::string name; // the clip field's name, also the file name
    Stereo (*make)();
};

const std::vector<Effect>& All();

} // namespace Effects
