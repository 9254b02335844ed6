/*
 * Drives the loading screen from the preloader's events and the host's frame updates. Start
 * subscribes before it begins the run; a progress event just stores a number, which Update draws
 * once per frame. When the run ends, FinalProgress takes over the percentage label through
 * isShowingFinalProgress and leads to LoadTargetScene. From there either the scene-loaded signal
 * or Update's check of the pending load reaches HideUI, and ended makes that happen once.
 * SkipLoading takes the same road without the wait.
 */
#include "music/MusicPreloadSceneUI.h"
#include "host/Engine.h"
#include "music/MusicLog.h"
#include "music/MusicPlayer.h"
#include "music/MusicPreloader.h"
#include <algorithm>

MusicPreloadSceneUI::MusicPreloadSceneUI(QObject* parent)
    : Host::Component(parent) {}

MusicPreloadSceneUI::~MusicPreloadSceneUI() {
    // The lambdas given to the preloader capture this object, so they must not outlive it.
    Unsubscribe();
}

MusicPreloader* MusicPreloadSceneUI::Preloader() const {
    return preloader;
}

void MusicPreloadSceneUI::Awake() {
    if (Owner())
        Host()->KeepAcrossScenes(Owner());
}

void MusicPreloadSceneUI::Start() {
    preloader = MusicPreloader::Instance();
    if (!preloader) {
        ShowError(QStringLiteral("预加载器初始化失败！"));
        return;
    }
    // All three subscriptions come before StartLoading, since a run over empty lists reports its
    // end without a single wait.
    progressToken = preloader->OnProgressChanged.Subscribe(this, [this](float p) { displayProgress = p; });
    clipToken = preloader->OnClipLoaded.Subscribe(this, [this](const QString& name) {
        if (statusText && !loadingClipText.isEmpty())
            statusText->SetText(QString(loadingClipText).replace(QStringLiteral("{0}"), name));
    });
    completeToken = preloader->OnLoadingComplete.Subscribe(
        this, [this](bool success, const QString&) { OnLoadingComplete(success); });
    connect(&Host()->Scenes(), &Host::SceneManager::sceneLoaded, this, &MusicPreloadSceneUI::OnSceneLoaded);
    InitializeUI();
    StartLoading();
}

void MusicPreloadSceneUI::InitializeUI() {
    ShowStatus(preparingText, statusTextColor);
    if (progressText)
        progressText->setColor(progressTextColor);
    ShowProgress(QStringLiteral("0.0%"));
    currentFrameIndex = 0;
    frameTimer = 0;
    ShowFrame();
    loadingComplete = isShowingFinalProgress = false;
    displayProgress = 0;
    if (showSkipButton && skipButton) {
        skipButton->SetActive(true);
        if (skipButtonText)
            skipButtonText->SetText(QStringLiteral("跳过"));
    }
}

void MusicPreloadSceneUI::StartLoading() {
    if (auto* player = Host()->FindObjectOfType<MusicPlayer>()) {
        preloader->SetClipsToPreload(player->musicClips, player->whiteNoiseClips1, player->whiteNoiseClips2);
        qCInfo(lcMusic) << "[MusicPreloadSceneUI] 已从 MusicPlayer 获取音乐列表";
    } else {
        // The loading scene holds no player: its preloader carries the same lists.
        qCInfo(lcMusic) << "[MusicPreloadSceneUI] 未找到 MusicPlayer，将使用手动配置的列表";
    }
    preloader->StartPreloading();
    ShowStatus(loadingText, statusTextColor);
}

void MusicPreloadSceneUI::ManualStartLoading() {
    // A finished run keeps IsComplete true until Reset, so it can't be started again from here,
    // while a run ended by StopPreloading can: it never reached Finish.
    if (!preloader || preloader->IsLoading() || preloader->IsComplete())
        return;
    InitializeUI();
    StartLoading();
}

void MusicPreloadSceneUI::ShowError(const QString& text) {
    ShowStatus(text, errorTextColor);
    qCWarning(lcMusic).noquote() << "[MusicPreloadSceneUI] " + text;
}

void MusicPreloadSceneUI::ShowStatus(const QString& text, const QColor& color) {
    if (!statusText)
        return;
    statusText->setColor(color);
    statusText->SetText(text);
}

void MusicPreloadSceneUI::ShowProgress(const QString& text) {
    if (progressText && progressText->text() != text)
        progressText->SetText(text);
}

void MusicPreloadSceneUI::ShowFrame() {
    if (loadingAnimationImage && currentFrameIndex < animationFrames.size())
        loadingAnimationImage->SetSource(animationFrames.at(currentFrameIndex));
}

void MusicPreloadSceneUI::Update() {
    if (ended)
        return;
    if (!animationFrames.isEmpty() && !loadingComplete) {
        frameTimer += Host()->Clock().UnscaledDeltaTime();
        // One step at most per update, and the surplus time is dropped: at 0.05 a delta of 0.12
        // advances one frame, not two.
        if (frameTimer >= frameDuration) {
            currentFrameIndex = (currentFrameIndex + 1) % int(animationFrames.size());
            frameTimer = 0;
            ShowFrame();
        }
    }
    if (!isShowingFinalProgress)
        ShowProgress(QString::number(displayProgress * 100, 'f', 1) + u'%');
    if (mainSceneLoadingOperation && mainSceneLoadingOperation->isDone)
        HideUI();
}

void MusicPreloadSceneUI::OnLoadingComplete(bool success) {
    loadingComplete = true;
    if (!isTransitioningToMainScene)
        finalProgress = StartSequence(FinalProgress(success));
}

Host::Sequence MusicPreloadSceneUI::FinalProgress(bool success) {
    isShowingFinalProgress = true;
    // Already 1 when the last URL of the run was not empty. Empty URLs at the end raise no event:
    // with the last of 4 empty, the label starts at 75%. Halfway, t = 0.5 eases to 0.25 * 2 = 0.5
    // and shows 87.5%.
    const double p0 = displayProgress;
    double elapsed = 0;
    while (elapsed < 1) {
        elapsed += Host()->Clock().UnscaledDeltaTime();
        const double t = std::min(elapsed, 1.0);
        const double eased = std::clamp(t * t * (3 - 2 * t), 0.0, 1.0);
        ShowProgress(QString::number((p0 + eased * (1 - p0)) * 100, 'f', 1) + u'%');
        co_await Host::Frames{1};
    }
    ShowProgress(QStringLiteral("100%"));
    // The ramp above has used the first second of the delay: 3 leaves 2 here, and 1 or less adds
    // no wait.
    if (delayBeforeLoadScene - 1 > 0)
        co_await Host::RealSeconds{delayBeforeLoadScene - 1};
    if (success)
        ShowStatus(completionText, completionTextColor);
    else
        ShowStatus(preloader ? preloader->GetStatusText() : completionText, errorTextColor);
    co_await Host::RealSeconds{0.5};
    // Cleared while the sequence is ending, so that SkipLoading has no stale handle to stop when
    // autoLoadScene is off and the skip is what opens the scene.
    finalProgress = 0;
    if (autoLoadScene)
        LoadTargetScene();
}

void MusicPreloadSceneUI::SkipLoading() {
    if (isTransitioningToMainScene || ended)
        return; // one transition at a time, and the scene opens once
    // Everything pending is stopped first, or FinalProgress could still change the labels during
    // the scene load. StopPreloading raises no completion event, so no new sequence starts.
    StopSequence(finalProgress);
    StopAllSequences();
    if (preloader)
        preloader->StopPreloading();
    LoadTargetScene();
}

void MusicPreloadSceneUI::LoadTargetScene() {
    if (isTransitioningToMainScene)
        return;
    // Returns before the flag is set, so a later call can still open the scene once a name is
    // there.
    if (targetSceneName.isEmpty()) {
        qCWarning(lcMusic) << "[MusicPreloadSceneUI] 未设置目标场景名称！";
        return;
    }
    qCInfo(lcMusic).noquote() << "[MusicPreloadSceneUI] 正在加载场景: " + targetSceneName;
    // Set ahead of the load, because OnSceneLoaded goes by this flag alone to tell the screen's
    // own transition from a foreign one.
    isTransitioningToMainScene = true;
    Q_EMIT stateChanged();
    mainSceneLoadingOperation = Host()->Scenes().LoadSceneAsync(targetSceneName);
}

void MusicPreloadSceneUI::HideUI() {
    mainSceneLoadingOperation.reset();
    if (ended)
        return;
    ended = true;
    if (statusText)
        statusText->SetText({});
    if (progressText)
        progressText->SetText({});
    if (loadingAnimationImage)
        loadingAnimationImage->setVisible(false);
    if (skipButton)
        skipButton->SetActive(false);
    qCInfo(lcMusic) << "[MusicPreloadSceneUI] 已隐藏UI，进入主场景";
}

void MusicPreloadSceneUI::OnSceneLoaded(const QString&) {
    if (isTransitioningToMainScene) {
        HideUI();
        return;
    }
    // Another scene was opened by other means: this screen is gone, and so is its wait.
    StopAllSequences();
    ended = true;
}

void MusicPreloadSceneUI::OnDestroy() {
    Unsubscribe();
}

void MusicPreloadSceneUI::Unsubscribe() {
    if (!preloader)
        return;
    preloader->OnProgressChanged.Unsubscribe(progressToken);
    preloader->OnClipLoaded.Unsubscribe(clipToken);
    preloader->OnLoadingComplete.Unsubscribe(completeToken);
    // Makes a second call return at once: both OnDestroy and the destructor come here.
    preloader = nullptr;
}
