/*
 * Measures decoded audio, records the numbers beside the file and holds them against the
 * catalogue's limits. Measure fills the Measurement that WriteSidecars stores and that CheckFile
 * compares with both the limits and the stored value. CheckAll runs CheckFile over the catalogue,
 * gathers loudness by kind, and then judges what needs the whole set: song spread, distance of
 * noise below songs, and folder size. Failures are collected as text instead of ending the run, so
 * one bad file does not hide the next.
 */
#include "Check.h"

#include "Analysis.h"
#include "OggFile.h"
#include "Spectrogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Song:
        return "song";
    case Kind::Noise:
        return "noise";
    case Kind::Effect:
        return "effect";
    }
    return "";
}

/// Reads one number field of a sidecar written by WriteSidecars.
bool SidecarNumber(const std::string& path, const std::string& key, double& value) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto at = s.find("\"" + key + "\":");
    if (at == std::string::npos)
        return false;
    // The offset skips the key, its two quotes and the colon: for "kind" that is 4 + 3 = 7
    // characters. strtod itself skips the space that follows.
    value = std::strtod(s.c_str() + at + key.size() + 3, nullptr);
    return true;
}

} // namespace

Measurement Measure(const Stereo& decoded, const Item& item) {
    Measurement m;
    m.seconds = decoded.Duration();
    m.peakDb = Analysis::PeakDb(decoded);
    m.lufs = Analysis::Loudness(decoded);
    // Other items keep the default of -120 dB, since their end is never played into their start.
    if (item.loop)
        m.seamDb = Analysis::SeamStepDb(decoded);
    // Counts as mono only if both sides match sample for sample; a single differing sample makes
    // it 2.
    m.channels = decoded.left == decoded.right ? 1 : 2;
    return m;
}

bool WriteSidecars(const std::string& file, const Stereo& decoded, const Item& item, const Measurement& m) {
    std::ofstream json(file + ".json");
    char line[512];
    // The seam line is built in a temporary string, which lives until this whole call ends, so its
    // c_str() stays valid while snprintf reads it.
    std::snprintf(
        line, sizeof line,
        "{\n  \"kind\": \"%s\",\n  \"seconds\": %.3f,\n  \"sampleRate\": %d,\n  \"peakDbfs\": %.2f,\n"
        "  \"loudnessLufs\": %.2f,\n%s  \"measuredOn\": \"the decoded Ogg Vorbis file\",\n"
        "  \"loudnessMethod\": \"BS.1770 K-weighted, 400 ms blocks, gated at -70 LUFS and -10 LU\"\n}\n",
        KindName(item.kind), m.seconds, RATE, m.peakDb, m.lufs,
        item.loop ? ("  \"seamStepDb\": " + std::to_string(int(std::round(m.seamDb))) + ",\n").c_str() : "");
    json << line;
    // The spectrogram is not attempted when the JSON stream has already failed.
    return bool(json) && Spectrogram::Write(decoded, file + ".png");
}

std::vector<std::string> CheckFile(const std::string& dir, const Item& item, double& lufs) {
    std::vector<std::string> failed;
    const std::string file = dir + "/" + item.path;
    std::string error;
    const auto decoded = OggFile::Read(file, error);
    if (!decoded)
        return {error};
    const Measurement m = Measure(*decoded, item);
    lufs = m.lufs;
    std::printf("%-36s %8.2f %8.2f %8.2f %8s\n", item.path.c_str(), m.seconds, m.peakDb, m.lufs,
                item.loop ? std::to_string(int(std::round(m.seamDb))).c_str() : "-");
    if (m.seconds < item.minSeconds || m.seconds > item.maxSeconds)
        failed.push_back(item.path + ": lasts " + std::to_string(m.seconds) + " s, outside " +
                         std::to_string(item.minSeconds) + " to " + std::to_string(item.maxSeconds));
    if (m.peakDb > PEAK_LIMIT_DB)
        failed.push_back(item.path + ": peak " + std::to_string(m.peakDb) + " dBFS above -1");
    if (item.loop && m.seamDb > SEAM_LIMIT_DB)
        failed.push_back(item.path + ": loop seam step " + std::to_string(m.seamDb) + " dB above -60");
    // The sidecar holds two decimals, so rounding alone can differ by up to 0.005 LU. The
    // tolerance of 0.05 absorbs that, while audio replaced without a new sidecar shows up once its
    // loudness differs by more.
    double recorded = 0;
    if (!SidecarNumber(file + ".json", "loudnessLufs", recorded))
        failed.push_back(item.path + ": no measurement file beside it");
    else if (std::fabs(recorded - m.lufs) > 0.05)
        failed.push_back(item.path + ": its .json says " + std::to_string(recorded) +
                         " LUFS, the file measures " + std::to_string(m.lufs));
    if (!std::filesystem::exists(file + ".png"))
        failed.push_back(item.path + ": no spectrogram beside it");
    return failed;
}

int CheckAll(const std::string& dir) {
    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "FAIL %s\n", what.c_str());
        ++failures;
    };
    std::vector<double> songs, noises;
    std::printf("%-36s %8s %8s %8s %8s\n", "file", "seconds", "peak dB", "LUFS", "seam dB");
    for (const Item& item : Catalogue()) {
        // NaN marks "not decoded", because CheckFile leaves lufs untouched in that case.
        double lufs = std::nan("");
        for (const std::string& what : CheckFile(dir, item, lufs))
            fail(what);
        if (std::isnan(lufs))
            continue; // not decoded: nothing to compare
        if (item.kind == Kind::Song)
            songs.push_back(lufs);
        if (item.kind == Kind::Noise)
            noises.push_back(lufs);
    }
    // minmax_element returns end iterators for an empty range, so without a decoded song the
    // comparisons are skipped.
    if (!songs.empty()) {
        const auto [low, high] = std::minmax_element(songs.begin(), songs.end());
        std::printf("songs: %.2f to %.2f LUFS (spread %.2f dB)\n", *low, *high, *high - *low);
        if (*high - *low > SONG_SPREAD_DB)
            fail("songs differ by more than 3 dB in loudness");
        // Measured from the quietest song: if that is at -18 LUFS, a loop at -28 passes and one at
        // -27.9 fails.
        for (double n : noises)
            if (n > *low - NOISE_BELOW_SONGS_DB)
                fail("a white-noise loop at " + std::to_string(n) +
                     " LUFS is less than 10 dB below the quietest song");
    }
    // Counts every regular file below dir, so the .json and .png sidecars use up the limit too.
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    std::printf("total: %.2f MB\n", double(bytes) / (1024.0 * 1024.0));
    if (double(bytes) > TOTAL_LIMIT_BYTES)
        fail("the audio folder is larger than 12 MB");
    return failures;
}
