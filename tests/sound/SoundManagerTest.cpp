/*
 * Checks a fixed pool of audio sources: which one an effect takes, what happens when none is free,
 * and how the switch, the volume and a second copy of the service behave. Two tones of known
 * length, a two-second pop and a 0.1-second click, make it predictable which sources are still
 * busy. Time passes only through Step, which moves the scene engine and the audio engine together.
 */
#include "sound/SoundManager.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include "support/TestEngine.h"
#include "support/Tone.h"
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using DeepSeek::SoundManager;
using Platform::AudioEngine;

namespace {

// Global because a message handler is a plain function without state of its own; a test clears it
// before use.
QStringList logged;
void Capture(QtMsgType, const QMessageLogContext&, const QString& text) {
    logged << text;
}

/// The service on the loopback device, with a long pop, a short click and no save sound.
struct Sounds : ::testing::Test {
    QTemporaryDir dir;
    TestSupport::TestEngine engine;
    std::shared_ptr<AudioEngine> audio = std::make_shared<AudioEngine>(AudioEngine::Mode::Loopback);
    Host::SceneObject scene;
    SoundManager* sounds = nullptr;

    void SetUp() override {
        engine->SetService<AudioEngine>(audio);
        sounds = Place(new Host::SceneObject(&scene));
        engine->Adopt(&scene);
    }
    // Sets the clips before the caller adopts the object, so they are in place when the service
    // starts. The save sound is left out on purpose for the test without a clip.
    SoundManager* Place(Host::SceneObject* object) {
        auto* s = new SoundManager(object);
        s->setProperty("bubblePop", TestSupport::WriteTone(dir, "pop.wav", 2.0));
        s->setProperty("xuanzhong", TestSupport::WriteTone(dir, "click.wav", 0.1));
        return s;
    }
    void Step(double seconds) {
        // Rounded rather than cut off: 1.0 / 60 * 60 could come out just below 1 and would then
        // run no frame at all.
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
            engine.Ticks(1);
            audio->Update(1.0 / 60.0);
        }
    }
    int Playing() const {
        int n = 0;
        for (const auto& s : sounds->AudioSources())
            n += s->IsPlaying();
        return n;
    }
    QString ClipOf(int source) const {
        const auto* clip = sounds->AudioSources()[size_t(source)]->Clip();
        return clip ? clip->Name() : QString();
    }
};

TEST_F(Sounds, TheEleventhEffectCutsTheFirstSourceAndAnEndedSourceIsReusedFirst) {
    ASSERT_EQ(sounds->AudioSources().size(), size_t(SoundManager::MAX_AUDIO_SOURCES));
    sounds->Play_Xuanzhong(); // source 0: ends after 0.1 s
    for (int i = 1; i < 10; ++i)
        sounds->Play_BubblePop();
    EXPECT_EQ(Playing(), 10);
    // The click has ended, while the nine pops still have 1.5 seconds to go.
    Step(0.5);
    EXPECT_EQ(Playing(), 9);
    sounds->Play_BubblePop(); // the ended source 0 comes first
    EXPECT_EQ(ClipOf(0), "pop");
    EXPECT_EQ(Playing(), 10);

    // Afterwards sources 1 to 9 are one second into their pops and source 0 is half a second into
    // its own, so none is free.
    Step(0.5);
    const double secondTime = sounds->AudioSources()[1]->Time();
    sounds->Play_Xuanzhong(); // all busy: source 0's pop is cut for the click
    EXPECT_EQ(ClipOf(0), "click");
    // Close to zero: the click starts from its beginning and does not take over the position of
    // the pop it cut.
    EXPECT_LT(sounds->AudioSources()[0]->Time(), 0.05);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(ClipOf(i), "pop") << i;
    EXPECT_NEAR(sounds->AudioSources()[1]->Time(), secondTime, 1e-6) << "the others play on";
    sounds->StopAll();
    EXPECT_EQ(Playing(), 0);
}

TEST_F(Sounds, SwitchedOffOrWithoutAClipNothingPlaysAndNothingIsLogged) {
    logged.clear();
    QtMessageHandler previous = qInstallMessageHandler(Capture);
    sounds->SetSoundEnabled(false);
    sounds->Play_BubblePop();
    sounds->Play_Xuanzhong();
    EXPECT_EQ(Playing(), 0);
    sounds->SetSoundEnabled(true);
    sounds->Play_Baocun(); // the scene gave it no clip
    sounds->Play(nullptr);
    // Still nothing after switching on, so effects asked for while the sound was off are dropped,
    // not saved up.
    EXPECT_EQ(Playing(), 0);
    sounds->Play_Xuanzhong();
    EXPECT_EQ(Playing(), 1) << "on again, the next effect plays";
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
}

TEST_F(Sounds, VolumeIsKeptWithinZeroAndOneAndOnlyLaterEffectsUseIt) {
    const struct {
        const char* name;
        float set, stored;
    } rows[] = {{"above one", 1.5f, 1.0f}, {"below zero", -0.2f, 0.0f}, {"within", 0.3f, 0.3f}};
    for (const auto& row : rows) {
        sounds->SetVolume(row.set);
        EXPECT_FLOAT_EQ(sounds->Volume(), row.stored) << row.name;
    }
    // The last row left the volume at 0.3, so this pop starts with it; the next one starts at 1.
    sounds->Play_BubblePop();
    sounds->SetVolume(1.0f);
    sounds->Play_BubblePop();
    EXPECT_FLOAT_EQ(sounds->AudioSources()[0]->Volume(), 0.3f) << "a playing sound keeps its loudness";
    EXPECT_FLOAT_EQ(sounds->AudioSources()[1]->Volume(), 1.0f);
}

TEST_F(Sounds, ALaterCopyDestroysItsOwnObjectAndTheFirstPoolStays) {
    EXPECT_EQ(SoundManager::Instance(), sounds);
    Host::SceneObject later;
    // A QPointer becomes null when its object is destroyed, so the test can ask about the copy
    // without touching freed memory. Its parent, `later`, lives on until the test ends.
    QPointer<Host::SceneObject> copy = new Host::SceneObject(&later);
    Place(copy);
    engine->Adopt(&later);
    Step(1.0 / 60);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(SoundManager::Instance(), sounds);
    EXPECT_EQ(engine->FindObjectsOfType<SoundManager>().size(), 1);
    EXPECT_EQ(sounds->AudioSources().size(), size_t(SoundManager::MAX_AUDIO_SOURCES));
}

} // namespace
