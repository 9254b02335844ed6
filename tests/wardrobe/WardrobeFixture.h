#pragma once
#include "chat/BubbleList.h"
#include "chat/DeepSeekChatWindow.h"
#include "host/Engine.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include "sound/SoundManager.h"
#include "support/TestEngine.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace TestSupport {

/// Reply-side and user bubbles as plain texts.
class TextBubbles : public DeepSeek::BubbleList {
public:
    quint64 Add(const QString& text, bool, bool) override {
        texts << text;
        return quint64(texts.size());
    }
    quint64 AddHistory(const QString& text, bool isUser) override { return Add(text, isUser, false); }
    bool Exists(quint64) const override { return true; }
    void SetText(quint64, const QString&) override {}
    void StopDots(quint64) override {}
    void Remove(quint64) override {}
    void Clear() override { texts.clear(); }
    void ScrollToBottom() override {}
    void ScrollToBottomImmediate() override {}
    void ScrollBy(float) override {}
    double ScrollPosition() const override { return 0; }
    void RestoreScrollPosition(double) override {}
    void ShowLoading(const QString&) override {}
    QList<Entry> Transcript() const override { return {}; }
    QStringList texts;
};

/// An app on the stepped clock with a data folder that survives `Restart`, a chat window on
/// plain bubbles and the sound service on the loopback device with the real effects.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { Shutdown(); }

    void Shutdown() {
        scene.reset();
        engine.reset();
    }
    /// Ends this run without hooks and starts a new one on the same folder.
    void Restart() {
        Shutdown();
        engine = std::make_unique<TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dir.path(), true);
        (*engine)->SetService<Platform::AudioEngine>(audio);
        scene = std::make_unique<Host::SceneObject>();
        auto* soundObject = new Host::SceneObject(scene.get());
        sounds = new DeepSeek::SoundManager(soundObject);
        for (const char* name : {"xuanzhong", "chexiao", "seal1"})
            sounds->setProperty(
                name, QUrl(QStringLiteral("qrc:/assets/audio/sfx/%1.ogg").arg(QLatin1String(name))));
        windowOwner = std::make_unique<DeepSeek::DeepSeekChatWindow>();
        window = windowOwner.get();
        window->SetBubbles(&bubbles);
        bubbles.texts.clear();
    }
    /// Adopts the scene and runs the first frame.
    void Begin() {
        (*engine)->Adopt(scene.get());
        engine->Ticks(1);
    }
    /// The effects playing now, by clip name, and stops them.
    QStringList TakeSounds() {
        QStringList out;
        for (const auto& s : sounds->AudioSources())
            if (s->IsPlaying() && s->Clip())
                out << s->Clip()->Name();
        sounds->StopAll();
        return out;
    }
    Platform::Settings& Settings() { return (*engine)->Settings(); }

    QTemporaryDir dir;
    std::shared_ptr<Platform::AudioEngine> audio =
        std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback);
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<Host::SceneObject> scene;
    DeepSeek::SoundManager* sounds = nullptr;
    DeepSeek::DeepSeekChatWindow* window = nullptr;
    std::unique_ptr<DeepSeek::DeepSeekChatWindow> windowOwner;
    TextBubbles bubbles;
};

} // namespace TestSupport
