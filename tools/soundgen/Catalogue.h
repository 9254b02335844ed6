#pragma once
// Every file the generator makes: where it goes, how it is made and
// encoded, and the limits that --check holds it to.

#include "Audio.h"

#include <functional>
#include <string>
#include <vector>

enum class Kind { Song, Noise, Effect };

struct Item {
    std::string path; // relative to the audio folder, e.g. "white1/雨声.ogg"
    Kind kind;
    std::function<Stereo()> make;
    double quality; // Vorbis quality 0..1
    double minSeconds, maxSeconds;
    bool loop; // checked for a seamless seam
};

const std::vector<Item>& Catalogue();

constexpr double PEAK_LIMIT_DB = -1.0;
constexpr double SONG_SPREAD_DB = 3.0;
constexpr double NOISE_BELOW_SONGS_DB = 10.0;
constexpr double SEAM_LIMIT_DB = -60.0;
constexpr double TOTAL_LIMIT_BYTES = 12.0 * 1024 * 1024;
