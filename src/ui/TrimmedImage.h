#pragma once
#include "ui/PictureTiles.h"
#include "ui/Pictures.h"
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace Ui {

/// A picture stretched over the whole item, as an `Image` would draw it, but holding and
/// drawing only the rectangle of its painted pixels: a drawing over a large canvas costs what
/// it covers, and moving it repaints only that. Decoded at `sourceSize` through the shared
/// pictures, once the item shows. On the software renderer a picture shown one to one at
/// whole pixels is drawn as plain copies (`PictureTiles`); anywhere else by an image node.
class TrimmedImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY sourceChanged)
    Q_PROPERTY(QSize sourceSize READ SourceSize WRITE SetSourceSize NOTIFY sourceSizeChanged)
    /// Decode it on a worker thread while hidden (drawings that will show, not every choice).
    Q_PROPERTY(bool decodeAhead MEMBER decodeAhead NOTIFY decodeAheadChanged)
    /// Drawn as one node rather than tiles where it is drawn as copies: for a picture that frames
    /// never repaint in part while it stands, only now and then as a whole region changes.
    Q_PROPERTY(bool drawnWhole READ DrawnWhole WRITE SetDrawnWhole NOTIFY drawnWholeChanged)
    /// Where the painted pixels lie, in item units; empty until decoded or when none are.
    Q_PROPERTY(QRectF paintedRect READ PaintedRect NOTIFY paintedRectChanged)

public:
    explicit TrimmedImage(QQuickItem* parent = nullptr);

    QUrl Source() const { return source; }
    void SetSource(const QUrl& source);
    QSize SourceSize() const { return sourceSize; }
    void SetSourceSize(QSize size);
    QRectF PaintedRect() const;
    bool DrawnWhole() const { return drawnWhole; }
    void SetDrawnWhole(bool on);

Q_SIGNALS:
    void sourceChanged();
    void sourceSizeChanged();
    void decodeAheadChanged();
    void drawnWholeChanged();
    void paintedRectChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void updatePolish() override;

private:
    bool Wanted() const;
    void Refresh();
    bool Load();
    void TakeAfterPolish();
    /// Before each frame while drawn as copies: back to an image node once it no longer can.
    void WatchPlace();

    QUrl source;
    QSize sourceSize;
    bool decodeAhead = false;
    bool drawnWhole = false;
    TrimmedPicture picture;
    bool loaded = false;            // `picture` is for the current source and size
    bool textureStale = false;      // the node's texture is not `picture` yet
    QMetaObject::Connection taking; // takes the decoded picture once the frame's polish is done
    PlainCopies copies;
};

} // namespace Ui
