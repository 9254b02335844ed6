#include "support/RowName.h"
#include "support/TestEngine.h"
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <private/qquickitem_p.h>
#include <set>

namespace {

// A long page: short and wrapped lines, an empty one, Chinese with Latin, digits and emoji.
QString LongPage() {
    QStringList lines;
    for (int i = 1; i <= 24; ++i)
        lines << QStringLiteral("第%1行：今天和Brimmo聊了很久，关于 Qt 6.4 的 TextEdit 和 rules。").arg(i);
    lines[3] = QStringLiteral("这一行很长，会折成好几行：") +
               QStringLiteral("混合的中文和English words, numbers 12345 以及标点符号，").repeated(3);
    lines[7] = QStringLiteral("短");
    lines[9] = QString();
    lines[12] = QStringLiteral("今天很开心😀🎉 a good day");
    return lines.join(u'\n');
}

struct Page {
    const char* name;
    const char* qml;
};
VELMORA_ROW_PRINTS_ITS_NAME(Page)

class RuledLines : public ::testing::TestWithParam<Page> {
protected:
    RuledLines() { window.resize(1080, 1920); }

    QQuickItem* Make() {
        QQmlComponent component(engine->Qml());
        component.setData(QByteArray("import QtQuick\nimport Velmora.Scenes\n") + GetParam().qml, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_TRUE(item) << component.errorString().toStdString();
        if (!item)
            return nullptr;
        item->setParentItem(window.contentItem());
        root.reset(item);
        engine->Adopt(item);
        return item;
    }
    static QList<QQuickItem*> ItemsBelow(QQuickItem* top) {
        QList<QQuickItem*> all, todo{top};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            all << item;
            todo << item->childItems();
        }
        return all;
    }
    /// Where each line of the text ends, in the area's own units.
    static std::set<double> LineBottoms(QQuickItem* edit) {
        std::set<double> bottoms;
        const int length = edit->property("length").toInt();
        for (int pos = 0; pos <= length; ++pos) {
            QRectF r;
            QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, pos));
            bottoms.insert(r.bottom());
        }
        return bottoms;
    }

    TestSupport::TestEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

// Every rule in view lies at the foot of a line of text, none across one, wherever the page
// is scrolled to; spaced by the font's fractional line spacing instead, they drift a line's
// height off within twenty lines.
TEST_P(RuledLines, StayAtTheFootOfTheTextsOwnLinesOnALongScrolledPage) {
    QQuickItem* page = Make();
    ASSERT_TRUE(page);
    page->setProperty("text", LongPage());
    QQuickItem* edit = nullptr;
    for (auto* child : ItemsBelow(page))
        if (child->inherits("QQuickTextEdit") && child->isVisible())
            edit = child;
    ASSERT_TRUE(edit);
    QQuickItem* flick = edit->parentItem()->parentItem();
    ASSERT_TRUE(flick->inherits("QQuickFlickable"));
    const std::set<double> bottoms = LineBottoms(edit);
    ASSERT_GT(bottoms.size(), 30u) << "a page longer than its area";

    const double end = flick->property("contentHeight").toDouble() - flick->height();
    ASSERT_GT(end, 0);
    for (double contentY : {0.0, end / 2, end}) {
        flick->setProperty("contentY", contentY);
        int inView = 0;
        for (auto* rule : ItemsBelow(page)) {
            if (rule->objectName() != QStringLiteral("rule") || !rule->isVisible() || rule->y() < 0 ||
                rule->y() >= page->height())
                continue;
            const double at = rule->y() + contentY; // in the text's units
            if (at > *bottoms.rbegin() + 1)
                continue; // the empty rows under the text
            ++inView;
            double nearest = 1e9;
            for (double bottom : bottoms)
                nearest = std::min(nearest, std::abs(bottom - at));
            EXPECT_LE(nearest, 6) << "a rule at " << at << " with the page scrolled to " << contentY;
        }
        EXPECT_GT(inView, 5) << "scrolled to " << contentY;
    }
}

// The areas' plain text has no links, so their text edits take no hover: the window walks no
// items for hover on frames in which something moves under a resting pointer. The I-beam still
// shows over the text as the pointer moves onto it.
TEST_P(RuledLines, TheAreasTakeNoHoverAndThePointerStillShowsTheCaretCursor) {
    ASSERT_TRUE(Make());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(QQuickItemPrivate::get(window.contentItem())->subtreeHoverEnabled);
    QTest::mouseMove(&window, QPoint(380, 280));
    EXPECT_EQ(window.cursor().shape(), Qt::IBeamCursor);
    QTest::mouseMove(&window, QPoint(900, 1000));
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(Areas, RuledLines,
                         ::testing::Values(Page{"Book", "BookTextArea { width: 760; height: 560 }"},
                                           Page{"Diary", "DiaryTextArea { width: 760; height: 560 }"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
