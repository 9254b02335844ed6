#pragma once
#include "chat/ChatLines.h"
#include "host/Engine.h"
#include "support/TestEngine.h"
#include "ui/Label.h"
#include "ui/TooltipPlayer.h"
#include "unlocks/UnlockSources.h"
#include "wardrobe/InventoryManager.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace UnlockTests {

/// The chat as the rules see it: the reply-side lines said, in order.
class FakeChat : public Host::Component, public DeepSeek::ChatLines {
public:
    using Host::Component::Component;
    void AddMessageBubbleWithScrollDistance(const QString& message, bool isUser, float scroll) override {
        EXPECT_FALSE(isUser);
        EXPECT_EQ(scroll, 120);
        lines << message;
    }
    QStringList lines;
};

/// A focus timer whose state the test sets.
class FakeTimer : public Host::Component, public Backpack::FocusTimerView {
public:
    using Host::Component::Component;
    bool IsTimerRunning() const override { return running; }
    double currentTime() const override { return remaining; }
    bool isRunning() const override { return running; }
    QString currentTask() const override { return running ? task : QString(); }
    double setDuration() const override { return running ? length : 0; }
    Host::Event<QString, bool>& StateChanged() override { return event; }
    /// Starts a countdown of `seconds` and raises the start event.
    void Begin(double seconds, const QString& name = {}) {
        running = true, remaining = length = seconds, task = name;
        event.Raise(QStringLiteral("start"), false);
    }
    void End() {
        running = false, remaining = 0;
        event.Raise(QStringLiteral("end"), true);
    }
    bool running = false;
    double remaining = 0, length = 0;
    QString task;
    Host::Event<QString, bool> event;
};

class FakeMusic : public Host::Component, public Backpack::WhiteNoiseView {
public:
    using Host::Component::Component;
    int white1Index() const override { return w1; }
    int white2Index() const override { return w2; }
    int w1 = 0, w2 = 0;
};

class FakeMemos : public Host::Component, public Backpack::MemoCountView {
public:
    using Host::Component::Component;
    int GetCompletedTaskCount() const override { return ticked; }
    int ticked = 0;
};

/// An app on the stepped clock with settings on disk that survive `Restart`, a fake chat,
/// the one unlock tooltip card with its player, and a small wardrobe built in code.
class UnlockFixture : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override {
        scene.reset();
        engine.reset();
    }
    /// Ends this run without any hook (a kill) and starts a new one on the same folder.
    void Restart(const QDateTime& now = QDateTime(QDate(2026, 3, 2), QTime(10, 0))) {
        if (engine)
            (*engine)->Settings().WaitForSaves();
        scene.reset();
        engine.reset();
        engine = std::make_unique<TestSupport::TestEngine>(now, dir.path(), true);
        scene = std::make_unique<Host::SceneObject>();
        chat = new FakeChat(new Host::SceneObject(scene.get()));
        card = new Host::SceneObject(scene.get());
        card->setObjectName(QStringLiteral("unlockTooltip"));
        label = new Ui::Label(card);
        player = new Ui::TooltipPlayer(card);
        player->label = label;
        wardrobe = nullptr;
    }
    /// A wardrobe with one item per id (accessories), each with its button numbered from 100.
    InventoryManager* Wardrobe(const QStringList& ids) {
        wardrobe = new InventoryManager(new Host::SceneObject(scene.get()));
        int n = 100;
        for (const QString& id : ids) {
            auto* item = new InventoryItem(wardrobe);
            item->itemId = id;
            item->itemObjects << new Host::SceneObject(scene.get());
            item->toggleButton = NewButton(QStringLiteral("item_") + id, n++);
            wardrobe->accessoryItems << item;
        }
        return wardrobe;
    }
    Ui::Button* NewButton(const QString& name, int number) {
        auto* b = new Ui::Button(scene.get());
        b->setObjectName(name);
        b->buttonId = number;
        return b;
    }
    /// An item's button, also before the wardrobe has built its table.
    Ui::Button* ItemButton(const QString& id) const {
        for (const InventoryItem* item : wardrobe->accessoryItems)
            if (item->itemId == id)
                return item->toggleButton;
        return nullptr;
    }
    void Begin() {
        (*engine)->Adopt(scene.get());
        engine->Ticks(1);
    }
    /// What the store holds on disk now, read by a second connection.
    int StoredInt(const QString& key) {
        (*engine)->Settings().WaitForSaves();
        Platform::Settings disk(QDir(dir.path()).filePath(QStringLiteral("settings.db")));
        return disk.GetInt(key, -1);
    }
    Platform::Settings& Settings() { return (*engine)->Settings(); }

    QTemporaryDir dir;
    std::unique_ptr<TestSupport::TestEngine> engine;
    std::unique_ptr<Host::SceneObject> scene;
    FakeChat* chat = nullptr;
    Host::SceneObject* card = nullptr;
    Ui::Label* label = nullptr;
    Ui::TooltipPlayer* player = nullptr;
    InventoryManager* wardrobe = nullptr;
};

} // namespace UnlockTests
