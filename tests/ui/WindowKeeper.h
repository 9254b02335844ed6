#pragma once
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRenderNode>

namespace UiTest {

// Keeps what the window's own renderer has painted, partial repaints and all: it paints last,
// over the whole window, so the picture it is handed holds every layer below it.
class WindowKeeper : public QQuickItem {
public:
    WindowKeeper() { setFlag(ItemHasContents); }
    QImage kept;

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        return old ? old : new Node(this);
    }

private:
    class Node : public QSGRenderNode {
    public:
        explicit Node(WindowKeeper* keeper)
            : keeper(keeper) {}
        StateFlags changedStates() const override { return {}; }
        // Its rectangle is the whole window: it paints whenever any of it is repainted.
        RenderingFlags flags() const override { return BoundedRectRendering; }
        QRectF rect() const override { return keeper->boundingRect(); }
        void render(const RenderState*) override {
            QQuickWindow* w = keeper->window();
            auto* painter = static_cast<QPainter*>(
                w->rendererInterface()->getResource(w, QSGRendererInterface::PainterResource));
            if (painter && painter->device()->devType() == QInternal::Image)
                keeper->kept = static_cast<QImage*>(painter->device())->copy();
        }
        WindowKeeper* keeper;
    };
};

} // namespace UiTest
