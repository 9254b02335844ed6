#pragma once
// The measurements of one decoded file, their sidecar files, and the checks
// of the whole set that --check runs on the committed audio.

#include "Audio.h"
#include "Catalogue.h"

#include <string>

struct Measurement {
    double seconds = 0, peakDb = 0, lufs = 0, seamDb = -120;
    int channels = 2;
};

Measurement Measure(const Stereo& decoded, const Item& item);
/// Writes `<file>.json` and `<file>.png` beside the file.
bool WriteSidecars(const std::string& file, const Stereo& decoded, const Item& item, const Measurement& m);
/// Decodes and checks every catalogued file under `dir`; prints a table and returns the number of failures.
int CheckAll(const std::string& dir);
