#pragma once
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace Ui {

/// Stacks its shown children top to bottom (vertical) or left to right (horizontal) with
/// `spacing` between them and padding around them. With `controlChildWidth` (vertical) or
/// `controlChildHeight` (horizontal) the children take the free cross size. Its implicit size
/// is what the stack needs; `fitWidth` and `fitHeight` make its own size follow it, as a
/// content-size fitter does. It lays out in its polish step; `RebuildNow` forces that at once.
class LayoutGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Orientation orientation MEMBER orientation NOTIFY changed)
    Q_PROPERTY(double spacing MEMBER spacing NOTIFY changed)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft NOTIFY changed)
    Q_PROPERTY(double paddingRight MEMBER paddingRight NOTIFY changed)
    Q_PROPERTY(double paddingTop MEMBER paddingTop NOTIFY changed)
    Q_PROPERTY(double paddingBottom MEMBER paddingBottom NOTIFY changed)
    Q_PROPERTY(double padding WRITE SetPadding READ PaddingLeft NOTIFY changed)
    Q_PROPERTY(bool controlChildWidth MEMBER controlChildWidth NOTIFY changed)
    Q_PROPERTY(bool controlChildHeight MEMBER controlChildHeight NOTIFY changed)
    Q_PROPERTY(bool fitWidth MEMBER fitWidth NOTIFY changed)
    Q_PROPERTY(bool fitHeight MEMBER fitHeight NOTIFY changed)

public:
    enum class Orientation { Vertical, Horizontal };
    Q_ENUM(Orientation)

    explicit LayoutGroup(QQuickItem* parent = nullptr);

    /// Lays out every layout group at or below `root` now, innermost first, until sizes
    /// settle; text items below are polished too, so their heights are current.
    Q_INVOKABLE static void RebuildNow(QQuickItem* root);
    /// Lays this group out now.
    void Arrange();

    void SetPadding(double all);
    double PaddingLeft() const { return paddingLeft; }

    Orientation orientation = Orientation::Vertical;
    double spacing = 0;
    double paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool controlChildWidth = false, controlChildHeight = false;
    bool fitWidth = false, fitHeight = false;

Q_SIGNALS:
    void changed();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Watch(QQuickItem* child);
    bool arranging = false;
};

} // namespace Ui
