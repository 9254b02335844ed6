#pragma once
// The measurements of one decoded file, their sidecar files, and the checks
// of the whole set that --check runs on the committed audio.

#include "Audio.h"
#include "Catalogue.h"

#include <string>
#include <vector>

struct Measurement {
    double seconds = 0, peakDb = 0, lufs = 0, seamDb = -120;
    int channels = 2;
};

Measurement Measure(const Stereo& decoded, const Item& item);
/// Writes `<file>.json` and `<file>.png` beside the file.
bool WriteSidecars(const std::string& file, const Stereo& decoded, const Item& item, const Measurement& m);
/// Decodes and checks one catalogued file under `dir` against its own limits (duration, peak,
/// loop seam, its measurement files); prints its row and returns what failed. `lufs` gets its
/// loudness for the checks across files, and stays as it is when the file can't be decoded.
std::vector<std::string> CheckFile(const std::string& dir, const Item& item, double& lufs);
/// Decodes and checks every catalogued file under `dir`; prints a table and returns the number of failures.
int CheckAll(const std::string& dir);
