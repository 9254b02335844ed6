#pragma once
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "music/AudioChannel.h"
#include "music/MusicPlayer.h"
#include "platform/AudioEngine.h"
#include "support/TestEngine.h"
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <tuple>
#include <vector>

namespace MusicTest {

/// A quiet mono tone of `seconds` as a WAV file in `dir`; 0 seconds writes a file with no
/// sound data.
QUrl WriteTone(const QTemporaryDir& dir, const QString& name, double seconds);
/// A file that is not audio at all, and an empty one.
QUrl WriteGarbage(const QTemporaryDir& dir, const QString& name);
QUrl WriteEmpty(const QTemporaryDir& dir, const QString& name);

/// Warnings and errors logged while it lives, the audio back end's own lines left out.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList Lines() const;
    int Count(const QString& part) const;
    void Clear();
};

/// One run of the app holding a music player on the loopback device: four songs of 0.5 s,
/// two white-noise lists of two clips. Settings live in `data` when it is given, so that a
/// second run reads what the first one saved.
struct PlayerRun {
    explicit PlayerRun(const QTemporaryDir& clips, const QString& data = {});
    ~PlayerRun();

    /// Places the player with `songs` (default: the four tones) and runs its start.
    void Start(QList<QUrl> songs = {});
    /// Steps `seconds` in ticks of 1/60 s, rendering the mix after each as the app does.
    void Step(double seconds);
    /// Ends the run as the app's quit does.
    void Quit();

    Platform::AudioSource* Song() const;
    QString PlayLabel() const;

    std::unique_ptr<TestSupport::TestEngine> engine;
    std::shared_ptr<Platform::AudioEngine> audio;
    std::unique_ptr<Host::SceneObject> scene;
    QList<QUrl> tones, white1, white2;
    Ui::Button* playButton = nullptr;
    Ui::Slider* slider = nullptr;
    Ui::Label* white1Label = nullptr;
    Ui::Label* white2Label = nullptr;
    QQuickItem* record = nullptr;
    Host::SceneObject* pauseEffect = nullptr;
    Music::AudioChannel* channel = nullptr;
    MusicPlayer* player = nullptr;
    std::vector<std::tuple<int, int, QString, bool>> events; // previous, current, name, startingUp
};

} // namespace MusicTest
