#pragma once
#include "support/TestEngine.h"
#include <QQmlComponent>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace UiTest {

/// An engine on the stepped clock and a 1080 × 1920 window (offscreen, software renderer),
/// into which a test loads QML written inline or a file.
class Fixture : public ::testing::Test {
protected:
    explicit Fixture(const QDateTime& start = QDateTime(QDate(2026, 2, 14), QTime(9, 0)));
    ~Fixture() override;

    /// Builds `qml` (imports added) into the window and lets the engine adopt it.
    QQuickItem* Load(const QByteArray& qml);
    QQuickItem* LoadFile(const QString& path);
    template <class T> T* Find(const char* name) const {
        const QString wanted = QString::fromLatin1(name);
        for (const auto& root : roots) {
            if (root->objectName() == wanted)
                if (auto* self = qobject_cast<T*>(root.get()))
                    return self;
            if (T* found = root->findChild<T*>(wanted))
                return found;
        }
        return nullptr;
    }
    void Click(QQuickItem* item);
    void Ticks(int n) { engine.Ticks(n); }

    TestSupport::TestEngine engine;
    std::unique_ptr<QQuickWindow> window;

private:
    QQuickItem* Place(QQmlComponent& component);
    std::vector<std::unique_ptr<QQuickItem>> roots;
};

} // namespace UiTest
