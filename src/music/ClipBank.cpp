/*
 * Keeps one audio clip per path for the whole run and loads or unloads its data on request. Clip,
 * and Load through it, first call Audio, which empties the map when the engine's audio service has
 * changed; pointers got from Clip are therefore valid only until then. The const queries and
 * Unload work on the map as it stands.
 */
#include "music/ClipBank.h"
#include "host/Engine.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include <QFileInfo>

namespace Music {

ClipBank::ClipBank(Host::Engine& h)
    : host(&h) {}

ClipBank::~ClipBank() = default;

ClipBank& ClipBank::Of(Host::Engine& engine) {
    if (auto* bank = engine.Service<ClipBank>())
        return *bank;
    auto bank = std::make_shared<ClipBank>(engine);
    engine.SetService<ClipBank>(bank);
    return *bank;
}

QString ClipBank::PathOf(const QUrl& url) {
    // qrc:/music/a.ogg becomes :/music/a.ogg, the form in which Qt's file classes read resources.
    if (url.scheme() == QLatin1String("qrc"))
        return u':' + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QString ClipBank::NameOf(const QUrl& url) {
    return QFileInfo(PathOf(url)).completeBaseName();
}

Platform::AudioEngine* ClipBank::Audio() {
    auto* audio = host->Service<Platform::AudioEngine>();
    if (audio != madeOn) {
        clips.clear(); // a clip tells the sources that still hold it that it goes
        madeOn = audio;
    }
    return audio;
}

Platform::AudioClip* ClipBank::Clip(const QUrl& url) {
    Platform::AudioEngine* audio = Audio();
    if (url.isEmpty() || !audio)
        return nullptr;
    // Keyed by path, so two spellings of a URL that give the same path share one clip.
    const QString path = PathOf(url);
    auto& slot = clips[path];
    if (!slot)
        slot = std::make_unique<Platform::AudioClip>(*audio, path);
    return slot.get();
}

bool ClipBank::IsLoaded(const QUrl& url) const {
    auto it = clips.find(PathOf(url));
    return it != clips.end() && it->second->State() == Platform::AudioClip::LoadState::Loaded;
}

bool ClipBank::Load(const QUrl& url, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (url.isEmpty())
        return fail(QStringLiteral("列表中的这一项是空的"));
    Platform::AudioClip* clip = Clip(url);
    // A non-null clip means that Audio has just set madeOn to a live output, so madeOn needs no
    // null check of its own.
    if (!clip || !madeOn->IsOpen())
        return fail(QStringLiteral("没有可用的音频输出"));
    if (clip->State() == Platform::AudioClip::LoadState::Loaded)
        return true;
    const QFileInfo file(clip->Path());
    if (!file.exists())
        return fail(QStringLiteral("找不到文件"));
    if (file.size() == 0)
        return fail(QStringLiteral("文件是空的"));
    if (!clip->Load())
        return fail(QStringLiteral("读不出声音：不是 Ogg Vorbis，或没有声音数据"));
    return true;
}

// The clip object stays in the map, so pointers to it remain valid and a later Load can fill it
// again.
void ClipBank::Unload(const QUrl& url) {
    auto it = clips.find(PathOf(url));
    if (it != clips.end())
        it->second->Unload();
}

QStringList ClipBank::LoadedPaths() const {
    QStringList paths;
    for (const auto& [path, clip] : clips)
        if (clip->State() == Platform::AudioClip::LoadState::Loaded)
            paths << path;
    return paths;
}

qint64 ClipBank::LoadedBytes() const {
    qint64 bytes = 0;
    for (const auto& entry : clips)
        bytes += entry.second->DecodedBytes();
    return bytes;
}

} // namespace Music
