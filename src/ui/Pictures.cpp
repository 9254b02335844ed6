#include "ui/Pictures.h"
#include "platform/Log.h"
#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>

namespace Ui::Pictures {

namespace {

QImage Decode(const QString& path, QSize pixels, Qt::AspectRatioMode aspect) {
    QImageReader reader(path);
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
// size asked, as layers are.
struct Request {
    QString path;
    QSize pixels;
    bool trim;

    QString Key() const {
        return path + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height()) +
               (trim ? u"/trimmed" : u"");
    }
    TrimmedPicture Make() const {
        const QImage image = Decode(path, pixels, trim ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
        const QRect kept = trim ? PaintedBounds(image, MARGIN) : image.rect();
        return {kept.isEmpty() ? QImage() : trim ? image.copy(kept) : image, kept.topLeft(), image.size()};
    }
};

// The cost of an entry is its pixels.
class Store {
public:
    static Store& Instance() {
        static Store store;
        return store;
    }

    TrimmedPicture Get(const Request& request) {
        const QString key = request.Key();
        QMutexLocker lock(&mutex);
        if (const TrimmedPicture* hit = pictures.object(key))
            return *hit;
        if (auto running = pending.constFind(key); running != pending.cend()) {
            QFuture<TrimmedPicture> future = *running;
            lock.unlock();
            return future.result();
        }
        lock.unlock();
        TrimmedPicture picture = request.Make();
        lock.relock();
        Keep(key, picture);
        return picture;
    }

    void Prefetch(const Request& request) {
        const QString key = request.Key();
        QMutexLocker lock(&mutex);
        if (pictures.contains(key) || pending.contains(key))
            return;
        auto promise = std::make_shared<QPromise<TrimmedPicture>>();
        pending.insert(key, promise->future());
        promise->start();
        workers.start([this, key, request, promise] {
            TrimmedPicture picture = request.Make();
            QMutexLocker lock(&mutex);
            Keep(key, picture);
            pending.remove(key);
            lock.unlock();
            promise->addResult(picture);
            promise->finish();
        });
    }

private:
    void Keep(const QString& key, const TrimmedPicture& picture) {
        pictures.insert(key, new TrimmedPicture(picture),
                        std::max<qsizetype>(1, picture.image.width() * picture.image.height()));
    }

    QMutex mutex;
    QCache<QString, TrimmedPicture> pictures{64 * 1024 * 1024 / 4};
    QHash<QString, QFuture<TrimmedPicture>> pending;
    QThreadPool workers; // last, so that it waits for its work before the rest goes
};

} // namespace

QString PathOf(const QUrl& url) {
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QImage Decoded(const QString& path, QSize pixels) {
    return Store::Instance().Get({path, pixels, false}).image;
}

TrimmedPicture Trimmed(const QString& path, QSize pixels) {
    return Store::Instance().Get({path, pixels, true});
}

void Prefetch(const QString& path, QSize pixels) {
    Store::Instance().Prefetch({path, pixels, true});
}

QRect PaintedBounds(const QImage& image, int margin) {
    const QImage argb =
        image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = argb.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x])) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first < 0)
            continue;
        top = top < 0 ? y : top;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-margin, -margin, margin, margin) &
           argb.rect();
}

} // namespace Ui::Pictures
