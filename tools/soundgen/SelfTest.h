#pragma once
// Checks the measuring tools themselves on small made-up signals, so that
// --check can be trusted to fail when a sound is wrong: a loop cut mid-wave
// must show a seam step, a seamless one must not; a full-scale 1 kHz tone
// must read 0 LUFS (both channels); the limiter must hold its ceiling.
// Returns the number of failed cases and prints each one.

int SelfTest();
