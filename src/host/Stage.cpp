#include "host/Stage.h"
#include <QQuickItem>
#include <QQuickWindow>

namespace Host {

Stage::Stage(QQuickWindow* w)
    : QObject(w)
    , window(w) {
    root = new QQuickItem(window->contentItem());
    root->setObjectName(QStringLiteral("stage"));
    root->setSize({WIDTH, HEIGHT});
    root->setTransformOrigin(QQuickItem::TopLeft);
    root->setClip(true);
    sceneLayer = new QQuickItem(root);
    sceneLayer->setObjectName(QStringLiteral("sceneLayer"));
    sceneLayer->setSize({WIDTH, HEIGHT});
    persistentLayer = new QQuickItem(root);
    persistentLayer->setObjectName(QStringLiteral("persistentLayer"));
    persistentLayer->setSize({WIDTH, HEIGHT});
    persistentLayer->setZ(1);
    connect(window, &QQuickWindow::widthChanged, this, &Stage::Fit);
    connect(window, &QQuickWindow::heightChanged, this, &Stage::Fit);
    Fit();
}

double Stage::Scale() const {
    if (!window || window->width() <= 0 || window->height() <= 0)
        return 1.0;
    const QSizeF size(window->width(), window->height());
    if (rule)
        if (const double s = rule(size); s > 0)
            return s;
    return std::min(size.width() / WIDTH, size.height() / HEIGHT);
}

void Stage::SetScaleRule(ScaleRule r) {
    rule = std::move(r);
    Fit();
}

Stage* Stage::Of(const QQuickItem* item) {
    QQuickWindow* w = item ? item->window() : nullptr;
    return w ? w->findChild<Stage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void Stage::Fit() {
    if (!window)
        return;
    const double s = Scale();
    root->setScale(s);
    root->setPosition({(window->width() - WIDTH * s) / 2.0, (window->height() - HEIGHT * s) / 2.0});
}

} // namespace Host
