/*
 * Turns decoded pictures into checked files and back, each file being a fixed header followed by
 * raw pixels. `NameOf` gives the name that `Read` and `Write` take; the name also goes into the
 * header, tying contents to key. The calls share no state but the folder and its limit, so they
 * meet only on disk. Neither `Read` nor `Write` calls `Prune`, so the folder can outgrow its limit
 * between prunings.
 */
#include "ui/PictureCache.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

namespace Ui {

namespace {

constexpr char MAGIC[4] = {'V', 'P', 'I', 'C'};
constexpr quint32 VERSION = 1;
constexpr int LARGEST = 16384;          // pixels a side; anything larger is not ours
constexpr char PART[] = ".part";        // a file being written
constexpr qint64 STALE_PART_MS = 60000; // a part file this old was left by a run that ended

// The file: this header, then the premultiplied ARGB pixels row by row, nothing after them.
struct Header {
    char magic[4];
    quint32 version;
    char name[64]; // the key's hex, so a file under another name is not taken for this one
    qint32 wholeWidth, wholeHeight, x, y, width, height;
    quint32 crc; // of the pixels
    quint32 reserved;
};

// The product is taken in 64 bits: at 16384 by 16384 it is 1073741824 bytes. `Read` checks the
// sides first, since two negative ones would also give a positive size.
qint64 PixelBytes(const Header& header) {
    return qint64(header.width) * header.height * 4;
}

} // namespace

PictureCache::PictureCache(const QString& folder, qint64 limitBytes)
    : folder(folder)
    , limitBytes(limitBytes) {
    // The result is not checked: without a folder, `Read` finds no file and `Write` returns false.
    QDir().mkpath(folder);
}

QString PictureCache::NameOf(const Key& key) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(MAGIC, 4));
    // Hashing the content first gives it a fixed 32 bytes, so its end can't run into the numbers
    // that follow.
    hash.addData(QCryptographicHash::hash(key.content, QCryptographicHash::Sha256));
    const qint32 parts[] = {key.pixels.width(), key.pixels.height(), key.trimmed ? 1 : 0, qint32(key.tint)};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(parts), sizeof parts));
    return QString::fromLatin1(hash.result().toHex());
}

QString PictureCache::PathOf(const QString& name) const {
    return folder + u'/' + name;
}

std::optional<TrimmedPicture> PictureCache::Read(const QString& name) const {
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Header header{};
    // The file is closed before it is removed, as some platforms won't remove an open one. A file
    // that can't be opened never gets here.
    const auto refuse = [&](const char* why) -> std::optional<TrimmedPicture> {
        qCInfo(lcApp) << "a kept picture is set aside and made again:" << name << why;
        file.close();
        QFile::remove(PathOf(name));
        return std::nullopt;
    };
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return refuse("(cut short)");
    const bool sane = std::equal(MAGIC, MAGIC + 4, header.magic) && header.version == VERSION &&
                      QLatin1StringView(header.name, 64) == name && header.width >= 0 && header.height >= 0 &&
                      header.width <= LARGEST && header.height <= LARGEST && header.wholeWidth >= 0 &&
                      header.wholeHeight >= 0 && header.wholeWidth <= LARGEST &&
                      header.wholeHeight <= LARGEST;
    if (!sane)
        return refuse("(not a picture of this key)");
    // Checked before the image is allocated, so a damaged header can't ask for memory the file has
    // no pixels for. A 10 by 10 picture needs 104 + 400 = 504 bytes.
    if (file.size() != qint64(sizeof header) + PixelBytes(header))
        return refuse("(not whole)");
    TrimmedPicture picture{{}, {header.x, header.y}, {header.wholeWidth, header.wholeHeight}};
    // A picture with no pixels keeps a null image, but still returns its offset and whole size.
    if (header.width > 0 && header.height > 0) {
        picture.image = QImage(header.width, header.height, QImage::Format_ARGB32_Premultiplied);
        // Rows without padding let a single read fill the image.
        if (picture.image.isNull() || picture.image.bytesPerLine() != header.width * 4)
            return refuse("(no memory for it)");
        auto* bits = reinterpret_cast<char*>(picture.image.bits());
        if (file.read(bits, PixelBytes(header)) != PixelBytes(header))
            return refuse("(cut short)");
        if (Platform::Crypto::Crc32(QByteArray::fromRawData(bits, PixelBytes(header))) != header.crc)
            return refuse("(checksum)");
    }
    // `Prune` sorts by this time. A failure to set it doesn't lose the picture.
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return picture;
}

bool PictureCache::Write(const QString& name, const TrimmedPicture& picture) const {
    const QImage image = picture.image.isNull()
                             ? QImage()
                             : picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The header's name field holds exactly 64 bytes with no terminator, so a longer name would
    // overrun it.
    if (name.size() != 64 || image.width() > LARGEST || image.height() > LARGEST)
        return false;
    Header header{};
    std::copy(MAGIC, MAGIC + 4, header.magic);
    header.version = VERSION;
    const QByteArray latin = name.toLatin1();
    std::copy(latin.cbegin(), latin.cend(), header.name);
    header.wholeWidth = picture.whole.width();
    header.wholeHeight = picture.whole.height();
    header.x = picture.offset.x();
    header.y = picture.offset.y();
    header.width = image.width();
    header.height = image.height();
    QByteArray pixels;
    pixels.reserve(PixelBytes(header));
    // Copied by rows to leave out any padding `QImage` keeps at their ends.
    for (int row = 0; row < image.height(); ++row)
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(row)), qsizetype(image.width()) * 4);
    header.crc = Platform::Crypto::Crc32(pixels);

    // The random ending keeps two writers of the same name out of each other's part file.
    const QString part =
        PathOf(name) + QLatin1String(PART) + QString::number(QRandomGenerator::global()->generate(), 16);
    QFile file(part);
    // Flushing here brings out buffered write errors before the rename can put the file in place.
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header) &&
        file.write(pixels) == pixels.size() && file.flush();
    file.close();
    // `std::rename` returns zero on success, so any other value leads to the clean-up.
    if (!written ||
        std::rename(QFile::encodeName(part).constData(), QFile::encodeName(PathOf(name)).constData())) {
        QFile::remove(part);
        return false;
    }
    return true;
}

void PictureCache::Prune() const {
    // `QDir::Time` alone puts the newest first; reversed, the oldest leads.
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 total = 0;
    for (auto it = files.begin(); it != files.end();) {
        // Matched anywhere in the name, because random digits follow the mark. Younger part files
        // may still be being written, so they stay, but are neither counted nor removed below.
        if (it->fileName().contains(QLatin1String(PART))) {
            if (it->lastModified().msecsTo(now) > STALE_PART_MS)
                QFile::remove(it->filePath());
            it = files.erase(it);
        } else {
            total += it->size();
            ++it;
        }
    }
    // With a limit of 100 and sizes 50, 40 and 30, the total of 120 falls to 70 after one removal
    // and the loop stops. A file that can't be removed stays in the total, and the next one is
    // tried.
    for (const QFileInfo& oldest : std::as_const(files)) { // used longest ago first
        if (total <= limitBytes)
            break;
        if (QFile::remove(oldest.filePath()))
            total -= oldest.size();
    }
}

} // namespace Ui
