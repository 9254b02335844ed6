/*
 * Measures rendered audio without changing it: sample peak, gated loudness after ITU-R BS.1770,
 * and how far the jump at a loop's seam stands out. Loudness weights each channel, sums their
 * power per frame, averages it over overlapping blocks and gates those twice. The seam check
 * compares the wrap from last to first sample with the steps close to it.
 */
#include "Analysis.h"

#include "Filters.h"

#include <algorithm>
#include <cmath>

namespace Analysis {
namespace {

void KWeighting(Biquad& shelf, Biquad& high) {
    double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(PI * f0 / RATE);
    const double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    // Coefficients are computed from RATE rather than taken from a table for one sample rate.
    // SetRaw gets them already divided by a0.
    shelf.SetRaw((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    f0 = 38.13547087602444, q = 0.5003270373238773;
    k = std::tan(PI * f0 / RATE);
    a0 = 1.0 + k / q + k * k;
    high.SetRaw(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

// Indices wrap round the loop, so a = n - 1 and b = 0 measure the seam itself. Adding n before
// subtracting i keeps the unsigned index from underflowing.
double Step(const std::vector<float>& x, size_t a, size_t b, size_t width) {
    // jump between the means of `width` samples ending at a and starting at b
    const size_t n = x.size();
    double before = 0, after = 0;
    for (size_t i = 0; i < width; ++i)
        before += x[(a + n - i) % n], after += x[(b + i) % n];
    return std::fabs(after - before) / double(width);
}

double ChannelSeam(const std::vector<float>& x) {
    const size_t n = x.size(), reach = 4096;
    if (n < 4 * reach)
        return 0.0;
    double excess = 0.0;
    // Width 1 finds a click; width 32 finds a shift in level that single noisy samples would hide.
    for (size_t width : {size_t(1), size_t(32)}) {
        const double seam = Step(x, n - 1, 0, width);
        double neighbourhood = 0.0;
        // These bounds keep both windows from crossing the seam: at width 32, i = 32 compares
        // samples 0 to 31 with 32 to 63.
        for (size_t i = width; i + width < reach; ++i) {
            neighbourhood = std::max(neighbourhood, Step(x, i - 1, i, width));         // just after the start
            neighbourhood = std::max(neighbourhood, Step(x, n - i - 1, n - i, width)); // just before the end
        }
        excess = std::max(excess, seam - neighbourhood);
    }
    return excess;
}

} // namespace

double Peak(const Stereo& audio) {
    float peak = 0.0f;
    for (float s : audio.left)
        peak = std::max(peak, std::fabs(s));
    for (float s : audio.right)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

double PeakDb(const Stereo& audio) {
    return GainToDb(Peak(audio));
}

double Loudness(const Stereo& audio) {
    const size_t n = audio.Frames();
    std::vector<double> power(n, 0.0);
    for (const auto* channel : {&audio.left, &audio.right}) {
        Biquad shelf, high;
        KWeighting(shelf, high);
        for (size_t i = 0; i < n; ++i) {
            const double y = high.Process(shelf.Process((*channel)[i]));
            power[i] += y * y;
        }
    }
    const size_t block = size_t(0.4 * RATE), hop = block / 4;
    // Too short for one 400 ms block, so the plain mean is used without gating; empty audio gives
    // -200.
    if (n < block) {
        double sum = 0;
        for (double p : power)
            sum += p;
        return ToLufs(n ? sum / double(n) : 0.0);
    }
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= n; start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i)
            sum += power[i];
        blocks.push_back(sum / double(block));
    }
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (double b : blocks)
            if (ToLufs(b) > gate)
                sum += b, ++count;
        return count ? sum / double(count) : 0.0;
    };
    // Blocks averaging -33 LUFS set the second gate at -43. In silence no block passes, the gate
    // stays at -70 and the result is -200.
    const double relativeGate = ToLufs(gatedMean(-70.0)) - 10.0;
    return ToLufs(gatedMean(std::max(-70.0, relativeGate)));
}

double SeamStepDb(const Stereo& audio) {
    const double step = std::max(ChannelSeam(audio.left), ChannelSeam(audio.right));
    return step > 1e-6 ? GainToDb(step) : -120.0;
}

} // namespace Analysis
