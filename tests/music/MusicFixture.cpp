/*
 * Provides the clip files, the log capture and the ready-made player run that the music tests
 * share. A PlayerRun sets up the engine, a loopback audio engine and the clips; Start then builds
 * a small scene around the player, wires its fields and runs the first tick. From there Step moves
 * the engine and the audio mix forward together. Events and log lines are collected as they occur,
 * for the tests to read afterwards.
 */
#include "MusicFixture.h"
#include "platform/AudioSource.h"
#include "support/Tone.h"
#include "ui/Label.h"
#include <QFile>
#include <cmath>

namespace MusicTest {

QUrl WriteTone(const QTemporaryDir& dir, const QString& name, double seconds) {
    return TestSupport::WriteTone(dir, name, seconds, 330);
}

QUrl WriteGarbage(const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    (void)file.open(QIODevice::WriteOnly);
    // The text begins with OggS, the mark of a real Ogg page, so a look at the first four bytes is
    // not enough to reject it.
    file.write("OggS? no, just words pretending to be a song.");
    return QUrl::fromLocalFile(file.fileName());
}

// Opening for writing creates the file, or empties an existing one; nothing is written to it.
QUrl WriteEmpty(const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    (void)file.open(QIODevice::WriteOnly);
    return QUrl::fromLocalFile(file.fileName());
}

namespace {
// Qt's message handler is a plain function without an object, so the lines live here, shared by
// the whole program. For that reason only one LogCapture may be alive at a time.
QStringList captured;
QtMessageHandler previousHandler = nullptr;
// Messages are not passed on to the previous handler, so they do not show in the test's output; a
// test has to print Lines() itself.
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type >= QtWarningMsg && !text.contains(QLatin1String("ALSA")) &&
        !text.contains(QLatin1String("AL lib")))
        captured << text;
}
} // namespace

LogCapture::LogCapture() {
    // Lines from an earlier capture are still in the shared list and would be counted again.
    captured.clear();
    previousHandler = qInstallMessageHandler(Capture);
}
LogCapture::~LogCapture() {
    qInstallMessageHandler(previousHandler);
}
QStringList LogCapture::Lines() const {
    return captured;
}
int LogCapture::Count(const QString& part) const {
    return int(
        std::count_if(captured.begin(), captured.end(), [&](const QString& l) { return l.contains(part); }));
}
void LogCapture::Clear() {
    captured.clear();
}

PlayerRun::PlayerRun(const QTemporaryDir& clips, const QString& data)
    : engine(std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), data,
                                                       !data.isEmpty()))
    , audio(std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback)) {
    (*engine)->SetService<Platform::AudioEngine>(audio);
    // The order gives the song indices 0 to 3 that the tests use.
    for (const char* name : {"晨光 - Velmora", "午后 - Velmora", "骑士 - Velmora", "云 - Velmora"}) {
        const QString file = QString::fromUtf8(name) + QStringLiteral(".wav");
        // A second run over the same directory takes the tones that are already there.
        tones << (QFile::exists(clips.filePath(file)) ? QUrl::fromLocalFile(clips.filePath(file))
                                                      : WriteTone(clips, file, 0.5));
    }
    for (const char* name : {"雨声", "海浪"})
        white1 << WriteTone(clips, QString::fromUtf8(name) + QStringLiteral(".wav"), 0.4);
    for (const char* name : {"键盘", "时钟"})
        white2 << WriteTone(clips, QString::fromUtf8(name) + QStringLiteral(".wav"), 0.4);
}

// The scene goes first, while the engine that adopted it still exists.
PlayerRun::~PlayerRun() {
    scene.reset();
    engine.reset();
}

// The fields are set and the listener subscribed before the scene is adopted and stepped, because
// the first tick runs the player's start, which reads the fields and raises events.
void PlayerRun::Start(QList<QUrl> songs) {
    scene = std::make_unique<Host::SceneObject>();
    auto* object = new Host::SceneObject(scene.get());
    channel = new Music::AudioChannel(object);
    player = new MusicPlayer(object);
    player->musicClips = songs.isEmpty() ? tones : songs;
    player->whiteNoiseClips1 = white1;
    player->whiteNoiseClips2 = white2;
    playButton = new Ui::Button(scene.get());
    // The label is the button's first child, which is where PlayLabel looks for it.
    new Ui::Label(playButton);
    player->playPauseButton = playButton;
    slider = new Ui::Slider(scene.get());
    player->volumeSlider = slider;
    white1Label = new Ui::Label(scene.get());
    player->white1NameText = white1Label;
    white2Label = new Ui::Label(scene.get());
    player->white2NameText = white2Label;
    record = new QQuickItem(scene.get());
    player->recordImage = record;
    pauseEffect = new Host::SceneObject(scene.get());
    player->pauseEffectObject = pauseEffect;
    // IsStartingUp is stored at the moment of the event, as it is false again once the start is
    // over. The listener holds `this`, so a run must not be moved after Start.
    MusicPlayer::OnSongChangedEvent().Subscribe(
        player, [this](int previous, int current, const QString& name) {
            events.emplace_back(previous, current, name, player->IsStartingUp());
        });
    (*engine)->Adopt(scene.get());
    Step(1.0 / 60);
}

void PlayerRun::Step(double seconds) {
    for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
        engine->Ticks(1);
        // The service is looked up on every tick, so a test can take the device away in mid-run
        // and the steps go on without it.
        if (auto* a = (*engine)->Service<Platform::AudioEngine>())
            a->Update(1.0 / 60);
    }
}

void PlayerRun::Quit() {
    (*engine)->Quit();
    (*engine)->Settings().Flush();
}

Platform::AudioSource* PlayerRun::Song() const {
    return channel->Source();
}

QString PlayerRun::PlayLabel() const {
    return static_cast<Ui::Label*>(playButton->childItems().value(0))->text();
}

} // namespace MusicTest
