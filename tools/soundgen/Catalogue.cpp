/*
 * Builds once, on first use, the list of songs, noise loops and effects, storing a callable in
 * each item so that nothing is rendered until make() runs.
 */
#include "Catalogue.h"

#include "Ambience.h"
#include "Effects.h"
#include "Song.h"

const std::vector<Item>& Catalogue() {
    static const std::vector<Item> items = [] {
        std::vector<Item> list;
        // The lambda keeps a reference to the song, so AllSongs() must hand out songs that outlive
        // this list.
        for (const SongSpec& song : AllSongs())
            list.push_back({"music/" + song.title + " - Velmora.ogg", Kind::Song,
                            [&song] { return RenderSong(song); }, 0.4, 60, 120, false});
        struct Loop {
            const char* path;
            Stereo (*make)(uint64_t, double);
            uint64_t seed;
        };
        const Loop loops[] = {
            {"white1/雨声.ogg", Ambience::Rain, 0x7A11},
            {"white1/海浪.ogg", Ambience::Waves, 0x7A12},
            {"white1/微风.ogg", Ambience::Breeze, 0x7A13},
            {"white2/键盘.ogg", Ambience::Keyboard, 0x7A21},
            {"white2/空调.ogg", Ambience::AirConditioner, 0x7A22},
            {"white2/时钟.ogg", Ambience::Clock, 0x7A23},
        };
        // Each loop is captured by value because the local array is gone once the list is built.
        for (const Loop& loop : loops)
            list.push_back(
                {loop.path, Kind::Noise, [loop] { return loop.make(loop.seed, 30.0); }, 0.15, 20, 40, true});
        // The end chime fills a 2.7 s buffer and needs the longer limit; no other effect's buffer
        // exceeds 1.4 s.
        for (const auto& effect : Effects::All())
            list.push_back({"sfx/" + effect.name + ".ogg", Kind::Effect, effect.make, 0.4, 0.05,
                            effect.name == "pomodoroComplete" ? 3.0 : 1.5, false});
        return list;
    }();
    return items;
}
