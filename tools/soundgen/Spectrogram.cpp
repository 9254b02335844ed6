/*
 * Draws a sound as a greyscale PNG. Write takes one windowed FFT per pixel column, maps the bins
 * to rows of equal pitch ratio and turns their level into grey; SavePng then filters, compresses
 * and wraps the pixels in PNG chunks using zlib.
 */
#include "Spectrogram.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>

namespace Spectrogram {
namespace {

// Must be a power of two, as Fft halves and doubles its way through the array.
constexpr size_t FFT_SIZE = 2048;

// Works in place and leaves the result unscaled; Write allows for that in its dB reference.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, with j as the reverse of i: of 8 entries, 1 swaps with
    // 4 and 3 with 6. The test i < j stops a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -TAU / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v, a[i + k + len / 2] = u - v;
            }
        }
    }
}

void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

// The checksum covers type and data but not the length, as PNG requires.
void Chunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    PutBigEndian(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& grey) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(char(1)); // "sub" filter: flat areas become runs of zeros
        for (int x = 0; x < width; ++x) {
            const uint8_t left = x ? grey[size_t(y * width + x - 1)] : 0;
            // Wraps modulo 256: a pixel of 0 after 17 is stored as 239, and the reader's addition
            // wraps back.
            raw.push_back(char(uint8_t(grey[size_t(y * width + x)] - left)));
        }
    }
    // Holds the buffer's capacity going in and the packed size coming out, hence the resize.
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(size);
    std::string header;
    PutBigEndian(header, uint32_t(width));
    PutBigEndian(header, uint32_t(height));
    // The explicit length is needed because a plain C string would end at the first zero byte.
    header += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit greyscale
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    std::ofstream file(path, std::ios::binary);
    file.write(png.data(), std::streamsize(png.size()));
    return bool(file);
}

} // namespace

// The width must be at least 2, since columns are spread over width - 1 steps.
bool Write(const Stereo& audio, const std::string& path, int width, int height) {
    std::vector<uint8_t> grey(size_t(width * height), 0);
    const size_t n = audio.Frames();
    std::vector<double> window(FFT_SIZE);
    for (size_t i = 0; i < FFT_SIZE; ++i)
        window[i] = 0.5 - 0.5 * std::cos(TAU * double(i) / double(FFT_SIZE));
    std::vector<std::complex<double>> bins(FFT_SIZE);
    for (int x = 0; x < width; ++x) {
        const size_t centre = size_t(double(x) / (width - 1) * double(n));
        for (size_t i = 0; i < FFT_SIZE; ++i) {
            // Signed, because windows at both ends reach outside the sound, where silence is read.
            const long at = long(centre) + long(i) - long(FFT_SIZE / 2);
            const double s =
                at >= 0 && size_t(at) < n ? 0.5 * (audio.left[size_t(at)] + audio.right[size_t(at)]) : 0.0;
            bins[i] = s * window[i];
        }
        Fft(bins);
        for (int y = 0; y < height; ++y) {
            const double lo = 40.0 * std::pow(400.0, double(y) / height),
                         hi = 40.0 * std::pow(400.0, double(y + 1) / height);
            // Low rows are narrower than a bin, so each takes at least one and neighbours may
            // share it.
            size_t b0 = size_t(lo * FFT_SIZE / RATE), b1 = std::max(b0 + 1, size_t(hi * FFT_SIZE / RATE));
            double energy = 0;
            for (size_t b = b0; b < b1 && b < FFT_SIZE / 2; ++b)
                energy = std::max(energy, std::norm(bins[b]));
            // A full-scale sine through this window peaks at FFT_SIZE / 4, which becomes 0 dB. The
            // small term keeps silence at -120 dB instead of minus infinity.
            const double db = 10.0 * std::log10(energy / (FFT_SIZE * FFT_SIZE / 16.0) + 1e-12);
            const double level = std::clamp((db + 90.0) / 90.0, 0.0, 1.0);
            // At -30 dB the level is 0.667, step 10, grey 170. Rows are flipped because PNG starts
            // at the top.
            grey[size_t((height - 1 - y) * width + x)] = uint8_t(std::round(level * 15.0) * 17.0);
        }
    }
    return SavePng(path, width, height, grey);
}

} // namespace Spectrogram
