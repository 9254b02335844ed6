#pragma once
#include "host/Component.h"
#include "host/SceneManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <memory>

class MusicPreloader;

/// The loading screen: hands the music lists to the preloader, shows its progress as a
/// percentage beside a frame animation and the clip being loaded, then runs the percentage
/// to 100 % over one second, holds, shows the completion text and, half a second later,
/// opens the target scene asynchronously, once. Its object survives the scene change so
/// that it sees that load end; the labels it drives belong to the loading scene.
///
/// A failed preload goes on to the target scene with the same timings and shows the
/// preloader's status text in place of the completion text. A skip stops the screen and
/// the preload and opens the scene at once; once a transition is under way a skip does
/// nothing more. Another scene opened by other means ends the screen.
class MusicPreloadSceneUI : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Label* statusText MEMBER statusText NOTIFY changed)
    Q_PROPERTY(Ui::Label* progressText MEMBER progressText NOTIFY changed)
    Q_PROPERTY(Ui::Sprite* loadingAnimationImage MEMBER loadingAnimationImage NOTIFY changed)
    Q_PROPERTY(QList<QUrl> animationFrames MEMBER animationFrames NOTIFY changed)
    Q_PROPERTY(double frameDuration MEMBER frameDuration NOTIFY changed)
    Q_PROPERTY(QString targetSceneName MEMBER targetSceneName NOTIFY changed)
    Q_PROPERTY(bool autoLoadScene MEMBER autoLoadScene NOTIFY changed)
    Q_PROPERTY(double delayBeforeLoadScene MEMBER delayBeforeLoadScene NOTIFY changed)
    Q_PROPERTY(QString completionText MEMBER completionText NOTIFY changed)
    Q_PROPERTY(QColor completionTextColor MEMBER completionTextColor NOTIFY changed)
    Q_PROPERTY(QString preparingText MEMBER preparingText NOTIFY changed)
    Q_PROPERTY(QString loadingText MEMBER loadingText NOTIFY changed)
    Q_PROPERTY(QString loadingClipText MEMBER loadingClipText NOTIFY changed)
    Q_PROPERTY(QColor statusTextColor MEMBER statusTextColor NOTIFY changed)
    Q_PROPERTY(QColor progressTextColor MEMBER progressTextColor NOTIFY changed)
    Q_PROPERTY(QColor errorTextColor MEMBER errorTextColor NOTIFY changed)
    Q_PROPERTY(bool showSkipButton MEMBER showSkipButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* skipButton MEMBER skipButton NOTIFY changed)
    Q_PROPERTY(Ui::Label* skipButtonText MEMBER skipButtonText NOTIFY changed)
    Q_PROPERTY(bool transitioning READ IsTransitioning NOTIFY stateChanged)

public:
    explicit MusicPreloadSceneUI(QObject* parent = nullptr);
    ~MusicPreloadSceneUI() override;

    Q_INVOKABLE void SkipLoading();
    Q_INVOKABLE void SkipAndLoadScene() { SkipLoading(); }
    Q_INVOKABLE void ManualStartLoading();

    bool IsTransitioning() const { return isTransitioningToMainScene; }
    bool IsLoadingComplete() const { return loadingComplete; }
    double DisplayProgress() const { return displayProgress; }
    MusicPreloader* Preloader() const;

    QPointer<Ui::Label> statusText, progressText;
    QPointer<Ui::Sprite> loadingAnimationImage;
    QList<QUrl> animationFrames;
    double frameDuration = 0.05;
    QString targetSceneName = QStringLiteral("MainScene");
    bool autoLoadScene = true;
    double delayBeforeLoadScene = 3;
    QString completionText = QStringLiteral("加载完成！");
    QColor completionTextColor{0, 255, 0};
    QString preparingText = QStringLiteral("准备开始加载...");
    QString loadingText = QStringLiteral("正在加载音乐资源...");
    QString loadingClipText = QStringLiteral("加载中: {0}");
    QColor statusTextColor{255, 255, 255}, progressTextColor{255, 255, 255};
    QColor errorTextColor{255, 0, 0};
    bool showSkipButton = false;
    QPointer<Ui::Button> skipButton;
    QPointer<Ui::Label> skipButtonText;

Q_SIGNALS:
    void changed();
    void stateChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeUI();
    void StartLoading();
    void ShowError(const QString& text);
    void ShowStatus(const QString& text, const QColor& color);
    void ShowProgress(const QString& text);
    void ShowFrame();
    void OnLoadingComplete(bool success);
    Host::Sequence FinalProgress(bool success);
    void LoadTargetScene();
    void HideUI();
    void OnSceneLoaded(const QString& name);
    void Unsubscribe();

    QPointer<MusicPreloader> preloader;
    quint64 progressToken = 0, clipToken = 0, completeToken = 0;
    bool loadingComplete = false, isShowingFinalProgress = false;
    double displayProgress = 0;
    int currentFrameIndex = 0;
    double frameTimer = 0;
    bool isTransitioningToMainScene = false;
    bool ended = false; // hidden, or another scene took over
    std::shared_ptr<Host::SceneLoad> mainSceneLoadingOperation;
    Host::SequenceHandle finalProgress = 0;
};
