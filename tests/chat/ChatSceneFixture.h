#pragma once
#include "chat/ChatFakes.h"
#include "chat/DeepSeekChatWindow.h"
#include "service/Fakes.h"
#include "support/TestEngine.h"
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace TestSupport {

/// The chat and settings panels of the main scene, from the real scene files, in a
/// 1080 × 1920 window on the stepped clock, with HTTP, secrets and memory on fakes.
class ChatScene : public ::testing::Test {
protected:
    ChatScene();
    ~ChatScene() override;

    /// Loads the panels; `devHash` configures the developer password.
    void Boot(const QString& devHash = {});
    /// Builds inline QML (imports of the host, the kit and the chat added) into the window.
    QQuickItem* LoadInline(const QByteArray& qml);
    template <class T = QQuickItem> T* Named(const char* name) const {
        for (const auto& root : roots)
            if (auto* found = root->findChild<T*>(QString::fromLatin1(name)))
                return found;
        return nullptr;
    }
    /// The item named `name` under `under`, at any depth: repeated items are children of the
    /// scene's items, not of the objects that made them, so `Named` can't find them.
    static QQuickItem* ItemNamed(QQuickItem* under, const QString& name);
    template <class T> T* Find() const { return (*engine)->FindObjectOfType<T>(true); }
    void Click(const char* name);
    /// Types into a field as an input method commits text.
    void Type(const char* field, const QString& text);
    void Step(double seconds) { engine->Step(seconds); }

    QTemporaryDir dataDir;
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    std::shared_ptr<FakeSecrets> secrets = std::make_shared<FakeSecrets>();
    FakeMemory memory;
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    DeepSeek::DeepSeekChatWindow* chat = nullptr;

private:
    QQuickItem* Place(QQmlComponent& component);
    std::vector<std::unique_ptr<QQuickItem>> roots;
};

} // namespace TestSupport
