/*
 * Runs the real window, API client and config against fakes for HTTP, secrets, bubbles, cues and
 * memory, so that a test can type a message, answer its request and read what was stored. Boot
 * builds a new engine and scene each time, while the data folder and the fakes live on in the
 * fixture, which is how a restart finds the earlier chat.
 */
#pragma once
#include "chat/ChatDataManager.h"
#include "chat/ChatFakes.h"
#include "chat/DeepSeekChatWindow.h"
#include "host/SceneObject.h"
#include "service/Config.h"
#include "service/Fakes.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace TestSupport {

/// A main scene's chat: client, config, window and recorder on fakes, started.
class ChatWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    /// Starts the app; a second call restarts it on the same data folder.
    void Boot() {
        // The scene goes first, so that its components are torn down while their engine still
        // exists. The fake bubbles outlive both and are emptied by hand.
        scene.reset();
        engine.reset();
        bubbles.bubbles.clear();
        secrets->values.insert(QStringLiteral("Velmora_DeepSeekAPIKey"), QStringLiteral("sk-test"));
        engine = std::make_unique<TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dataDir.path());
        (*engine)->SetService<Platform::HttpClient>(http);
        (*engine)->SetService<Platform::Secrets>(secrets);
        scene = std::make_unique<Host::SceneObject>();
        scene->AddComponent<DeepSeek::Config>();
        client = scene->AddComponent<DeepSeek::APIManager>();
        recorder = scene->AddComponent<TestRecorder>();
        window = new DeepSeek::DeepSeekChatWindow(scene.get());
        // Set before the scene is adopted and its first frame runs, so the start already finds
        // them.
        window->SetBubbles(&bubbles);
        window->SetCues(&cues);
        window->SetMemory(&memory);
        (*engine)->Adopt(scene.get());
        engine->Ticks(1);
    }
    void Type(const QString& text) {
        window->SetInputText(text);
        window->SendMessage();
    }
    /// Answers the last request and lets the reply finish.
    void Answer(const Platform::HttpResponse& response) {
        http->AnswerLast(response);
        engine->Step(1);
    }
    QStringList StoredTexts() {
        QStringList out;
        for (const auto& r : DeepSeek::ChatDataManager::Instance()->GetChatHistory())
            out << r.message;
        return out;
    }

    QTemporaryDir dataDir;
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    std::shared_ptr<FakeSecrets> secrets = std::make_shared<FakeSecrets>();
    FakeBubbles bubbles;
    RecordingCues cues;
    FakeMemory memory;
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<Host::SceneObject> scene;
    // These point into the current scene, so a copy taken before a second Boot dangles.
    DeepSeek::APIManager* client = nullptr;
    DeepSeek::DeepSeekChatWindow* window = nullptr;
    TestRecorder* recorder = nullptr;
};

} // namespace TestSupport
