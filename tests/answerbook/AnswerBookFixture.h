#pragma once
#include "answerbook/AnswerBookManager.h"
#include "chat/AnswerBookChat.h"
#include "chat/ChatKeys.h"
#include "host/Engine.h"
#include "platform/DurableFile.h"
#include "support/TestEngine.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace TestSupport {

/// The chat as the answer book sees it: bubbles in a list, the reply switch, a live bubble.
class FakeChat : public QObject, public DeepSeek::AnswerBookChat {
public:
    struct Bubble {
        QString text;
        bool user;
        float scroll;
        bool quiet;
    };
    void AddMessageBubbleWithScrollDistance(const QString& m, bool user, float scroll) override {
        if (!m.isEmpty())
            bubbles << Bubble{m, user, scroll, false};
    }
    void AddReplayedBubble(const QString& m, bool user, float scroll) override {
        if (!m.isEmpty())
            bubbles.insert(replayed++, Bubble{m, user, scroll, true});
    }
    void EnableAiResponse() override { aiOn = true; }
    void DisableAiResponse() override { aiOn = false; }
    bool RemoveLiveReplyBubble() override { return std::exchange(liveBubble, false); }
    void ScrollToNewest() override { ++scrolledToNewest; }
    QStringList Texts() const {
        QStringList out;
        for (const auto& b : bubbles)
            out << b.text;
        return out;
    }
    QList<Bubble> bubbles;
    bool aiOn = true, liveBubble = false;
    int scrolledToNewest = 0;
    qsizetype replayed = 0; // replayed bubbles go before the others, as in the chat
};

/// The answer book in a scene of its own on the stepped clock, with a data folder and stored
/// settings on disk that survive `Kill` (an end without hooks) and `Quit`.
class AnswerBookFixture : public ::testing::Test {
public:
    void TearDown() override { Kill(); }

    /// A new run of the app at `start`; `configure` sets fields before the wake; with
    /// `firstFrame` false the scene has woken and no frame has run yet.
    void Boot(const QDateTime& start = QDateTime(QDate(2026, 2, 14), QTime(9, 0)),
              const std::function<void(Backpack::AnswerBookManager&)>& configure = {},
              bool firstFrame = true) {
        Kill();
        engine = std::make_unique<TestEngine>(start, dir.path(), true);
        scene = std::make_unique<Host::SceneObject>();
        chat = new FakeChat;
        chat->setParent(scene.get());
        book = new Backpack::AnswerBookManager(new Host::SceneObject(scene.get()));
        book->setProperty("chatWindow", QVariant::fromValue<QObject*>(chat));
        if (configure)
            configure(*book);
        (*engine)->Adopt(scene.get());
        if (firstFrame)
            engine->Ticks(1);
    }
    /// Ends the run at once: no hook runs; what was saved stays.
    void Kill() {
        Landed();
        scene.reset();
        engine.reset();
        book = nullptr;
        chat = nullptr;
    }
    /// Waits until every save asked for is on disk, as the driver's `kill` does.
    void Landed() {
        if (engine)
            (*engine)->Settings().WaitForSaves();
        Platform::DurableFile::WaitForSaves();
    }
    /// Ends the run as a quit does.
    void Quit() {
        (*engine)->Quit();
        Kill();
    }
    void Send(const QString& text) { DeepSeek::AnswerBookChat::UserMessages().Raise(text); }
    void Reply(const QString& text) { DeepSeek::AnswerBookChat::ShownReplies().Raise(text); }
    void Step(double seconds) { engine->Step(seconds); }
    Platform::Settings& Settings() { return (*engine)->Settings(); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString File() const { return Path(QStringLiteral("answerbook_data_v3.dat")); }
    /// Names in the data folder that were set aside.
    QStringList SetAside() const {
        return QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files, QDir::Name);
    }
    bool RestoredFlag() { return Settings().GetInt(DeepSeek::ChatKeys::ANSWER_BOOK_RESTORED) == 1; }

    QTemporaryDir dir;
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<Host::SceneObject> scene;
    FakeChat* chat = nullptr;
    Backpack::AnswerBookManager* book = nullptr;
};

} // namespace TestSupport
