/*
 * Encodes stereo buffers to Ogg Vorbis through libsndfile and decodes them back. Write lets
 * libsndfile finish and close the file, then FixSerial loads it again, patches the serial in each
 * page and recomputes the page's checksum. Write and Read report failure through their return
 * value and describe it in `error`.
 */
#include "OggFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace OggFile {
namespace {

constexpr uint32_t SERIAL = 0x56454C4D;

// The checksum Ogg pages use: most significant bit first, starting from zero, with no final
// inversion. The table is built on the first call.
uint32_t OggCrc(const unsigned char* data, size_t size) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[i] = r;
        }
        ready = true;
    }
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

/// libsndfile picks a random stream serial; rewrite every page with a fixed one.
bool FixSerial(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    size_t at = 0;
    // Each turn handles one page, whose fixed header takes 27 bytes. Fewer bytes than that left
    // over end the loop, and the comparison of `at` with the size then reports failure.
    while (at + 27 <= bytes.size()) {
        if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' || bytes[at + 3] != 'S')
            return false;
        // Byte 26 counts the segment sizes that follow the header, and their sum is the payload.
        // Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
        const size_t segments = bytes[at + 26];
        size_t length = 27 + segments;
        if (at + length > bytes.size())
            return false;
        for (size_t s = 0; s < segments; ++s)
            length += bytes[at + 27 + s];
        if (at + length > bytes.size())
            return false;
        for (int k = 0; k < 4; ++k)
            bytes[at + 14 + size_t(k)] = (SERIAL >> (8 * k)) & 0xFF;
        // The checksum is defined over the page with its own field zeroed, so this must come
        // before OggCrc, and the new serial must already be in place.
        for (int k = 0; k < 4; ++k)
            bytes[at + 22 + size_t(k)] = 0;
        const uint32_t crc = OggCrc(&bytes[at], length);
        for (int k = 0; k < 4; ++k)
            bytes[at + 22 + size_t(k)] = (crc >> (8 * k)) & 0xFF;
        at += length;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out) && at == bytes.size();
}

} // namespace

bool Write(const std::string& path, const Stereo& audio, double quality, bool mono, std::string& error) {
    // Checked before the file is opened, so a bad buffer leaves an existing file at `path`
    // untouched.
    for (size_t i = 0; i < audio.Frames(); ++i)
        if (!std::isfinite(audio.left[i]) || !std::isfinite(audio.right[i])) {
            error =
                path + ": the sound holds a non-finite sample at " + std::to_string(double(i) / RATE) + " s";
            return false;
        }
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = mono ? 1 : 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = std::string("cannot write ") + path + ": " + sf_strerror(nullptr);
        return false;
    }
    // Set before the first frames go in, since the encoder needs its quality when it starts.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    std::vector<float> frames;
    frames.reserve(audio.Frames() * size_t(info.channels));
    for (size_t i = 0; i < audio.Frames(); ++i) {
        frames.push_back(audio.left[i]);
        if (!mono)
            frames.push_back(audio.right[i]);
    }
    // in modest blocks: one huge call overruns the encoder's buffers
    sf_count_t written = 0;
    const sf_count_t total = sf_count_t(audio.Frames()), block = 4096;
    // 10000 frames go out as 4096, 4096 and 1808. A short block ends the loop with `written` below
    // the total, which is reported once the file is closed.
    while (written < total) {
        const sf_count_t count = std::min(block, total - written);
        const sf_count_t done = sf_writef_float(file, frames.data() + written * info.channels, count);
        if (done != count)
            break;
        written += done;
    }
    // Closing writes out the last pages, so it has to happen before FixSerial reads the file.
    sf_close(file);
    if (written != sf_count_t(audio.Frames())) {
        error = "short write to " + path;
        return false;
    }
    if (!FixSerial(path)) {
        error = "unexpected Ogg page layout in " + path;
        return false;
    }
    return true;
}

std::optional<Stereo> Read(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return std::nullopt;
    }
    // Nothing here resamples, so another rate is refused rather than played at the wrong pitch.
    if (info.samplerate != RATE || info.channels < 1 || info.channels > 2) {
        sf_close(file);
        error = path + ": expected 44100 Hz mono or stereo";
        return std::nullopt;
    }
    std::vector<float> frames(size_t(info.frames) * size_t(info.channels));
    const sf_count_t got = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    // Sized by the frames actually decoded, which may be fewer than the header announced.
    Stereo audio{size_t(got)};
    for (size_t i = 0; i < size_t(got); ++i) {
        audio.left[i] = frames[i * size_t(info.channels)];
        // The offset is 0 for mono, which repeats the left sample, and 1 for stereo.
        audio.right[i] = frames[i * size_t(info.channels) + size_t(info.channels - 1)];
    }
    return audio;
}

} // namespace OggFile
