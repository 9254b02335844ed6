#include "ui/Pictures.h"
#include "platform/Log.h"
#include "ui/PictureCache.h"
#include <QBuffer>
#include <QCache>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPromise>
#include <QSvgRenderer>
#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <memory>

namespace Ui::Pictures {

namespace {

constexpr int WORKERS = 4;
thread_local bool onWorker = false; // the calling thread is one of the store's workers

// The art is drawn in SVG: it is rendered here as the image reader's SVG plugin renders it (the
// same pixels), without that reader's plugin search and loading, which a first start would
// otherwise pay before its first picture.
QImage DecodeSvg(const QString& path, const QByteArray& bytes, QSize pixels, Qt::AspectRatioMode aspect) {
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) {
        qCWarning(lcApp) << "image can't be read:" << path << "not a drawing that can be rendered";
        return {};
    }
    QSize size = renderer.defaultSize();
    size.scale(pixels, aspect);
    if (size.isEmpty())
        size = pixels;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage Decode(const QString& path, const QByteArray& bytes, QSize pixels, Qt::AspectRatioMode aspect) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(u"svg", Qt::CaseInsensitive) == 0 || suffix.compare(u"svgz", Qt::CaseInsensitive) == 0)
        return DecodeSvg(path, bytes, pixels, aspect);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        QSize size = reader.size();
        size.scale(pixels, aspect);
        reader.setScaledSize(size.isEmpty() ? pixels : size);
    }
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        qCWarning(lcApp) << "image can't be read:" << path << reader.errorString();
    return image;
}

// A whole picture keeps its aspect, as sprites draw it; a trimmed one is stretched to the
// size asked, as layers are. A tinted one is made from the untinted one of the same size.
struct Request {
    QString path;
    QSize pixels;
    bool trim;
    QRgb tint = UNTINTED;

    QString Key() const {
        return path + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height()) +
               (trim ? u"/trimmed" : u"") + (tint == UNTINTED ? QString() : u'*' + QString::number(tint, 16));
    }
    Request Untinted() const { return {path, pixels, trim}; }
};

// The cost of an entry is its pixels.
class Store {
public:
    static Store& Instance() {
        static Store store;
        return store;
    }

    void KeepOnDisk(const QString& folder, qint64 limitBytes) {
        QMutexLocker lock(&mutex);
        disk = folder.isEmpty() ? nullptr : std::make_shared<PictureCache>(folder, limitBytes);
        if (disk)
            Run(LATER, [kept = disk] { kept->Prune(); });
    }

    TrimmedPicture Get(const Request& request) {
        const QString key = request.Key();
        QMutexLocker lock(&mutex);
        if (const TrimmedPicture* hit = CacheFor(request).object(key))
            return *hit;
        // A worker never waits for another's work: that work may be queued behind it.
        if (auto running = pending.constFind(key); running != pending.cend() && !onWorker) {
            QFuture<TrimmedPicture> future = *running;
            lock.unlock();
            return future.result();
        }
        const std::shared_ptr<PictureCache> kept = disk;
        lock.unlock();
        TrimmedPicture picture = Make(request, kept.get());
        lock.relock();
        Keep(request, key, picture);
        return picture;
    }

    void Prefetch(const Request& request, bool soon) {
        const QString key = request.Key();
        QMutexLocker lock(&mutex);
        if (CacheFor(request).contains(key) || pending.contains(key))
            return;
        auto promise = std::make_shared<QPromise<TrimmedPicture>>();
        pending.insert(key, promise->future());
        promise->start();
        Run(soon ? SOON : AHEAD, [this, key, request, promise, kept = disk] {
            TrimmedPicture picture = Make(request, kept.get());
            QMutexLocker lock(&mutex);
            Keep(request, key, picture);
            pending.remove(key);
            lock.unlock();
            promise->addResult(picture);
            promise->finish();
        });
    }

private:
    Store() { workers.setMaxThreadCount(WORKERS); }

    // What a frame is about to draw goes before what is decoded ahead, and both before the
    // writing of kept files.
    static constexpr int SOON = 2, AHEAD = 1, LATER = 0;

    void Run(int priority, std::function<void()> work) {
        workers.start(
            [work = std::move(work)] {
                onWorker = true;
                work();
            },
            priority);
    }

    // Reads the source once: its bytes name the kept file and are what is decoded.
    TrimmedPicture Make(const Request& request, PictureCache* kept) {
        QFile file(request.path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QString name;
        if (kept && !bytes.isEmpty()) {
            name = PictureCache::NameOf({bytes, request.pixels, request.trim, request.tint});
            if (std::optional<TrimmedPicture> found = kept->Read(name))
                return *found;
        }
        TrimmedPicture picture;
        if (request.tint != UNTINTED) {
            picture = Get(request.Untinted());
            picture.image = Tinted(picture.image, request.tint);
        } else {
            const QImage image = Decode(request.path, bytes, request.pixels,
                                        request.trim ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
            const QRect painted = request.trim ? PaintedBounds(image, MARGIN) : image.rect();
            // A drawing that covers its whole canvas (a backdrop) is kept as it is, not copied.
            picture = {painted.isEmpty()                         ? QImage()
                       : request.trim && painted != image.rect() ? image.copy(painted)
                                                                 : image,
                       painted.topLeft(), image.size()};
        }
        // A picture that couldn't be read is not kept, so that the next run tries again.
        if (!name.isEmpty() && !picture.whole.isEmpty())
            Run(LATER, [this, kept = disk, name, picture] {
                if (kept && kept->Write(name, picture))
                    Written(*kept, qint64(picture.image.sizeInBytes()));
            });
        return picture;
    }

    // A long run (the sky's tints step through a change of period) keeps the folder bounded.
    void Written(const PictureCache& kept, qint64 bytes) {
        QMutexLocker lock(&mutex);
        writtenSincePrune += bytes;
        if (writtenSincePrune < kept.Limit() / 4)
            return;
        writtenSincePrune = 0;
        lock.unlock();
        kept.Prune();
    }

    // Layers hold what they draw and are decoded ahead, so their pictures are kept until
    // shown; a sprite paints its picture into its own texture, so few of those are kept: enough
    // for the sprites of a frame that share a picture (the buttons' faces).
    QCache<QString, TrimmedPicture>& CacheFor(const Request& request) {
        return request.trim ? trimmed : whole;
    }

    void Keep(const Request& request, const QString& key, const TrimmedPicture& picture) {
        CacheFor(request).insert(key, new TrimmedPicture(picture),
                                 std::max<qsizetype>(1, picture.image.width() * picture.image.height()));
    }

    QMutex mutex;
    QCache<QString, TrimmedPicture> trimmed{64 * 1024 * 1024 / 4}; // cost: pixels
    QCache<QString, TrimmedPicture> whole{8 * 1024 * 1024 / 4};
    QHash<QString, QFuture<TrimmedPicture>> pending;
    std::shared_ptr<PictureCache> disk;
    qint64 writtenSincePrune = 0;
    QThreadPool workers; // last, so that it waits for its work before the rest goes
};

} // namespace

void KeepOnDisk(const QString& folder, qint64 limitBytes) {
    Store::Instance().KeepOnDisk(folder, limitBytes);
}

QString PathOf(const QUrl& url) {
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QImage Decoded(const QString& path, QSize pixels, QRgb tint) {
    return Store::Instance().Get({path, pixels, false, tint}).image;
}

TrimmedPicture Trimmed(const QString& path, QSize pixels) {
    return Store::Instance().Get({path, pixels, true});
}

void Prefetch(const QString& path, QSize pixels, bool soon) {
    Store::Instance().Prefetch({path, pixels, true}, soon);
}

void PrefetchDecoded(const QString& path, QSize pixels, QRgb tint) {
    Store::Instance().Prefetch({path, pixels, false, tint}, true);
}

QImage Tinted(const QImage& image, QRgb tint) {
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int r = qRed(tint), g = qGreen(tint), b = qBlue(tint);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(qRed(p) * r / 255, qGreen(p) * g / 255, qBlue(p) * b / 255, qAlpha(p));
        }
    }
    return out;
}

QRect PaintedBounds(const QImage& image, int margin) {
    const QImage argb =
        image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = argb.width(), height = argb.height();
    const auto row = [&argb](int y) { return reinterpret_cast<const QRgb*>(argb.constScanLine(y)); };
    const auto painted = [](QRgb pixel) { return qAlpha(pixel) != 0; };
    const auto blank = [&](int y) { return std::none_of(row(y), row(y) + width, painted); };
    // The first and the last row with a painted pixel; between them only the columns not yet
    // known to lie within are looked at, so a drawing that fills its canvas is bounded after a
    // pixel or two a row.
    int top = 0;
    while (top < height && blank(top))
        ++top;
    if (top == height)
        return {};
    int bottom = height - 1;
    while (blank(bottom))
        --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* line = row(y);
        left = int(std::find_if(line, line + left, painted) - line);
        for (int x = width - 1; x > right; --x)
            if (painted(line[x])) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-margin, -margin, margin, margin) &
           argb.rect();
}

} // namespace Ui::Pictures
