#pragma once
// Checks the measuring tools themselves on small made-up signals, so that
// --check can be trusted to fail when a sound is wrong: a loop cut mid-wave
// must show a seam step, a seamless one must not; a full-scale 1 kHz tone
// must read 0 LUFS (both channels); the limiter must hold its ceiling.
// Given the audio folder, it also damages copies of committed files in a
// temporary folder (a loop cut short, an effect pushed into clipping) and
// makes sure that the file check fails on each for that reason.
// Returns the number of failed cases and prints each one.

#include <string>

int SelfTest(const std::string& audioDir = {});
