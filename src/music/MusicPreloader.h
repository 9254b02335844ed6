#pragma once
#include "host/Component.h"
#include "host/Event.h"
#include <QList>
#include <QUrl>

/// Loads the clip data of the three music lists (songs, white noise 1, white noise 2)
/// before the main scene needs it, a few clips at a time with pauses between, so that the
/// screen stays responsive. One instance, on an object of its own that survives scene
/// loads: placed in a scene (its waking claims the instance; a later copy removes its own
/// object) or made on first use by `Instance`. The data stays loaded for the whole run.
///
/// A clip that can't be loaded is logged and recorded (`HasError`, `ErrorMessage`), the run
/// goes on, and its end reports `success` false with that message.
class MusicPreloader : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> musicClipsToPreload MEMBER musicClipsToPreload NOTIFY changed)
    Q_PROPERTY(QList<QUrl> whiteNoise1ClipsToPreload MEMBER whiteNoise1ClipsToPreload NOTIFY changed)
    Q_PROPERTY(QList<QUrl> whiteNoise2ClipsToPreload MEMBER whiteNoise2ClipsToPreload NOTIFY changed)
    Q_PROPERTY(int clipsPerFrame MEMBER clipsPerFrame NOTIFY changed)
    Q_PROPERTY(int loadFrameSkip MEMBER loadFrameSkip NOTIFY changed)
    Q_PROPERTY(double minLoadInterval MEMBER minLoadInterval NOTIFY changed)
    Q_PROPERTY(bool isLoading READ IsLoading NOTIFY progressChanged)
    Q_PROPERTY(float loadingProgress READ LoadingProgress NOTIFY progressChanged)
    Q_PROPERTY(bool isComplete READ IsComplete NOTIFY progressChanged)

public:
    explicit MusicPreloader(QObject* parent = nullptr);
    ~MusicPreloader() override;

    /// The instance; made on an object "[MusicPreloader]" of its own when there is none.
    static MusicPreloader* Instance();

    void SetClipsToPreload(const QList<QUrl>& musicClips, const QList<QUrl>& whiteNoise1Clips,
                           const QList<QUrl>& whiteNoise2Clips);
    /// Starts a run; 0 (and a warning) while one is under way.
    Host::SequenceHandle StartPreloading();
    Q_INVOKABLE void StopPreloading();
    Q_INVOKABLE void Reset();
    QString GetStatusText() const;
    QString GetProgressText() const;

    bool IsLoading() const { return isLoading; }
    float LoadingProgress() const { return loadingProgress; }
    QString CurrentLoadingClipName() const { return currentLoadingClipName; }
    int LoadedClipsCount() const { return loadedClipsCount; }
    int TotalClipsCount() const { return totalClipsCount; }
    bool IsComplete() const { return isComplete; }
    bool HasError() const { return hasError; }
    QString ErrorMessage() const { return errorMessage; }

    /// After each clip, with the share of positions passed.
    Host::Event<float> OnProgressChanged;
    /// At the end of a run: success, message.
    Host::Event<bool, QString> OnLoadingComplete;
    /// After each clip, with its name.
    Host::Event<QString> OnClipLoaded;

    QList<QUrl> musicClipsToPreload, whiteNoise1ClipsToPreload, whiteNoise2ClipsToPreload;
    int clipsPerFrame = 1;
    int loadFrameSkip = 2;
    double minLoadInterval = 0.01;

Q_SIGNALS:
    void changed();
    void progressChanged();

protected:
    void Awake() override;

private:
    Host::Sequence Run();
    Host::Sequence ListStep(QList<QUrl> clips, QString category);
    void Finish(bool success, const QString& message);

    bool isLoading = false;
    float loadingProgress = 0;
    QString currentLoadingClipName;
    int loadedClipsCount = 0, totalClipsCount = 0;
    bool isComplete = false, hasError = false;
    QString errorMessage;
    int currentClipIndex = 0;
    int totalMusicClips = 0, totalWhite1Clips = 0, totalWhite2Clips = 0;
};
