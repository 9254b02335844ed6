// soundgen: composes and synthesises Velmora's music, ambience and effects.
//
//   soundgen --out DIR [--only TEXT]
//       writes every sound under DIR (music/, white1/, white2/, sfx/) as Ogg
//       Vorbis, each with <file>.json (duration, peak, loudness, loop seam)
//       and <file>.png (a 256 x 128 spectrogram) measured on the decoded
//       file; --only limits the run to paths containing TEXT
//   soundgen --check DIR
//       decodes the files under DIR and checks them: durations (songs 60 to
//       120 s, loops 20 to 40 s, effects up to 1.5 s and the focus chime up
//       to 3 s), peaks at most -1 dBFS, songs within 3 dB of each other in
//       loudness, every loop at least 10 dB below the quietest song and with
//       no seam step above -60 dB, the measurement files up to date, and the
//       folder under 12 MB. Exits 1 and names each failure.
//
//   soundgen --self-test [DIR]
//       checks the measurements themselves on made-up signals (a seam cut
//       mid-wave must be caught, a 1 kHz tone must read its known loudness);
//       with DIR, also that --check fails on damaged copies of files in DIR
//
// Everything is pure synthesis from fixed seeds: the same build writes the
// same sounds on every machine.

#include "Analysis.h"
#include "Catalogue.h"
#include "Check.h"
#include "OggFile.h"
#include "SelfTest.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: soundgen --out DIR [--only TEXT] | --check DIR | --self-test [DIR]\n");
    return 2;
}

/// Encodes, decodes and measures; lowers the level and encodes again if the codec pushed a peak over the
/// limit.
bool Produce(const Item& item, const std::string& dir) {
    const std::string file = dir + "/" + item.path;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    Stereo audio = item.make();
    const bool mono = false;
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string error;
        if (!OggFile::Write(file, audio, item.quality, mono, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return false;
        }
        const auto decoded = OggFile::Read(file, error);
        if (!decoded) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return false;
        }
        const Measurement m = Measure(*decoded, item);
        if (m.peakDb <= PEAK_LIMIT_DB - 0.1) {
            std::printf("%-36s %7.2f s  peak %6.2f dBFS  %6.2f LUFS%s\n", item.path.c_str(), m.seconds,
                        m.peakDb, m.lufs,
                        item.loop ? ("  seam " + std::to_string(int(m.seamDb)) + " dB").c_str() : "");
            return WriteSidecars(file, *decoded, item, m);
        }
        audio.Scale(float(DbToGain(PEAK_LIMIT_DB - 0.2 - m.peakDb)));
    }
    std::fprintf(stderr, "soundgen: %s keeps peaking over the limit\n", item.path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--self-test") == 0)
        return SelfTest(argc == 3 ? argv[2] : "") ? 1 : 0;
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
        const int failures = CheckAll(argv[2]);
        if (failures)
            std::fprintf(stderr, "soundgen: %d check(s) failed\n", failures);
        else
            std::printf("all sound checks passed\n");
        return failures ? 1 : 0;
    }
    if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--out") == 0) {
        const std::string only = argc == 5 && std::strcmp(argv[3], "--only") == 0 ? argv[4] : "";
        if (argc == 5 && only.empty())
            return Usage();
        bool ok = true;
        for (const Item& item : Catalogue())
            if (only.empty() || item.path.find(only) != std::string::npos)
                ok = Produce(item, argv[2]) && ok;
        return ok ? 0 : 1;
    }
    return Usage();
}
