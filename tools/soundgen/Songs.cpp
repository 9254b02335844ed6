// The four songs: titles, keys, chords and voices. Each has its own key,
// tempo and mood: a lo-fi morning, a brushed jazz tea break, a slow piano
// piece in D minor and a soft guitar-and-flute afternoon.
#include "Song.h"

namespace {

const std::vector<int> MAJ7 = {0, 4, 7, 11}, MAJ9 = {0, 4, 7, 11, 14}, M7 = {0, 3, 7, 10}, M9 = {0, 3, 7, 10, 14};
const std::vector<int> SUS = {0, 5, 7, 10}, THIRTEEN = {0, 4, 10, 14, 21}, SIX = {0, 4, 7, 9}, ADD9 = {0, 4, 7, 14};
const std::vector<int> MAJOR = {0, 2, 4, 5, 7, 9, 11}, MINOR = {0, 2, 3, 5, 7, 8, 10};

}  // namespace

const std::vector<SongSpec> &AllSongs() {
    static const std::vector<SongSpec> songs = {
        {"晨光便签", 0x5EED0001, 78, 65, MAJOR, 0.12,
         {{0, MAJ9}, {9, M9}, {2, M9}, {7, SUS}}, {{5, MAJ7}, {4, M7}, {2, M9}, {7, SUS}},
         Voice::ElectricPiano, Voice::Nylon, Voice::MusicBox, Voice::Bass, Comping::Stabs, Beat::LoFi,
         0.16, 0.6, 0.28, true, 65, 81},
        {"午后茶歇", 0x5EED0002, 96, 58, MAJOR, 0.24,
         {{0, MAJ9}, {9, M9}, {2, M9}, {7, THIRTEEN}}, {{5, MAJ7}, {4, M7}, {2, M9}, {7, SUS}},
         Voice::ElectricPiano, Voice::Vibes, Voice::Flute, Voice::UprightBass, Comping::Charleston, Beat::Brushes,
         0.1, 0.5, 0.24, false, 65, 82},
        {"不存在的骑士", 0x5EED0003, 70, 62, MINOR, 0.0,
         {{0, M9}, {8, MAJ7}, {3, MAJ7}, {10, ADD9}}, {{5, M9}, {8, MAJ7}, {7, M7}, {7, SUS}},
         Voice::FeltPiano, Voice::FeltPiano, Voice::Vibes, Voice::Bass, Comping::Arpeggio, Beat::Sparse,
         0.3, 0.85, 0.36, false, 69, 86},
        {"窗边的云", 0x5EED0004, 84, 63, MAJOR, 0.08,
         {{0, MAJ7}, {9, M7}, {5, MAJ7}, {7, SIX}}, {{2, M9}, {4, M7}, {5, MAJ9}, {7, SUS}},
         Voice::Nylon, Voice::Flute, Voice::MusicBox, Voice::Bass, Comping::Strum, Beat::LoFi,
         0.2, 0.7, 0.3, false, 67, 84},
    };
    return songs;
}
