/*
 * Gives each test a running engine with the book scene loaded, and hands out that scene's panel
 * and recorder. A test may call Boot again to stand for a restart: the engine is replaced while
 * the data folder and the window stay. The helpers go through the panel pointer, so they follow
 * the scene that the last Boot loaded.
 */
#pragma once
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "memorybook/MemoryBookAutoRecorder.h"
#include "memorybook/MemoryBookPanel.h"
#include "support/TestEngine.h"
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

/// The book scene of this folder in an offscreen window, on a data folder that outlives a
/// restart (`Boot` again), settings on disk.
class BookFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void Boot(const QDateTime& start = QDateTime(QDate(2026, 2, 14), QTime(9, 0))) {
        // The old engine goes first; the assignment alone would build the new one before
        // destroying it, with both on the same folder.
        engine.reset();
        engine = std::make_unique<TestSupport::TestEngine>(start, dataDir.path(), true);
        (*engine)->SetRoots(window.contentItem(), nullptr);
        (*engine)->Scenes().SetScenePrefix(QStringLiteral("qrc:/tests/memorybook/"));
        ASSERT_TRUE((*engine)->Scenes().LoadScene(QStringLiteral("BookScene")));
        // One frame lets the scene's objects start before a test uses them.
        engine->Ticks(1);
        panel = MemoryBookPanel::Instance();
        recorder = DeepSeek::MemoryBook::MemoryBookAutoRecorder::Instance();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(recorder);
    }
    void TearDown() override { engine.reset(); }

    Platform::Settings& Settings() { return (*engine)->Settings(); }
    QString Stored() { return Settings().GetString(MemoryBookPanel::MEMORY_BOOK_SAVE_KEY); }
    QQuickItem* Field(int page) {
        // A page out of range gives null here and from Field, while FieldText and Type need a page
        // that exists.
        auto* view = qobject_cast<Host::SceneObject*>(panel->PageViews().value(page));
        return view ? view->FindChild(QStringLiteral("UserInput")) : nullptr;
    }
    QString FieldText(int page) { return Field(page)->property("text").toString(); }
    void Type(int page, const QString& text) { Field(page)->setProperty("text", text); }
    QStringList Contents() {
        QStringList out;
        for (const auto& e : panel->Book().entries)
            out << e.content;
        return out;
    }
    QList<bool> Shown() {
        QList<bool> out;
        for (QQuickItem* v : panel->PageViews())
            out << qobject_cast<Host::SceneObject*>(v)->IsActiveSelf();
        return out;
    }

    // Declared before the engine, so the folder and the window are destroyed after it.
    QTemporaryDir dataDir;
    QQuickWindow window;
    std::unique_ptr<TestSupport::TestEngine> engine;
    // Not owned; each Boot looks both up again.
    MemoryBookPanel* panel = nullptr;
    DeepSeek::MemoryBook::MemoryBookAutoRecorder* recorder = nullptr;
};
