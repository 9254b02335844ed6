#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <map>
#include <memory>

namespace Host {
class Engine;
}
namespace Platform {
class AudioClip;
class AudioEngine;
} // namespace Platform

namespace Music {

/// The clip data of the music, shared by every scene of one run: one clip per URL, made on
/// first use and kept until the run ends, so that what the loading scene loads is still
/// loaded when the main scene's player asks for it. Loading decodes at once, on the calling
/// thread. Without an audio output every load fails; when the run's audio output is
/// replaced, the clips made on the old one are dropped and made again on demand.
class ClipBank {
public:
    explicit ClipBank(Host::Engine& host);
    ~ClipBank();

    /// The bank of `engine`'s run, made on first use.
    static ClipBank& Of(Host::Engine& engine);

    /// The clip of `url` (its data perhaps not loaded); nothing for an empty URL or without
    /// audio output.
    Platform::AudioClip* Clip(const QUrl& url);
    bool IsLoaded(const QUrl& url) const;
    /// Loads the data unless it is loaded; false, with the reason in `why`, when it can't.
    bool Load(const QUrl& url, QString* why = nullptr);
    void Unload(const QUrl& url);
    /// The paths (as `PathOf` gives them) of the clips whose data is loaded, in path order.
    QStringList LoadedPaths() const;
    /// The bytes of decoded sound those clips hold.
    qint64 LoadedBytes() const;

    /// The clip's name: its file name without folder and extension.
    static QString NameOf(const QUrl& url);
    /// A resource URL as the path the audio layer reads (":/..."), a file URL as a file path.
    static QString PathOf(const QUrl& url);

private:
    Platform::AudioEngine* Audio();

    Host::Engine* host;
    Platform::AudioEngine* madeOn = nullptr; // the output the clips were made on
    std::map<QString, std::unique_ptr<Platform::AudioClip>> clips;
};

} // namespace Music
