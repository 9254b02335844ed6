/*
 * Checks the store of decoded pictures on disk, first on its own in a temporary folder and then
 * through Ui::Pictures. NameOf turns the art's bytes, the size, the trimming flag and the tint
 * into a file name, Write puts a picture under that name, and Read gives it back or gives nothing.
 * Most tests store a made-up picture, so that whatever comes back shows whether it was read from
 * disk or decoded. The rest damage, age or replace files and check what is refused, removed or
 * made again.
 */
#include "ui/PictureCache.h"
#include "support/RowName.h"
#include "ui/Pictures.h"
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray Art(const char* name) {
    QFile file(QStringLiteral(UI_TEST_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function ends, so the bytes are on disk for whoever reads the path
// next. A failed assertion here leaves only this function, and the calling test goes on.
void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A picture no decoder would make from our art: read back, it can only have come from disk.
Ui::TrimmedPicture Marker(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(0, 0, 0, 0));
    // setPixel stores the value as it is, so a translucent colour must be premultiplied first for
    // this format: at alpha 128 a green of 200 becomes about 100. The place (1, 2) needs a size of
    // at least 2 by 3.
    image.setPixel(1, 2, qPremultiply(qRgba(10, 200, 30, 128)));
    image.setPixel(size.width() - 1, size.height() - 1, qRgb(1, 2, 3));
    return {image, {0, 0}, size};
}

// The picture decoded straight from the file, scaled into `size` as sprites draw it.
QImage DecodedHere(const QString& path, QSize size, QRgb tint) {
    QImageReader reader(path);
    QSize scaled = reader.size();
    scaled.scale(size, Qt::KeepAspectRatio);
    // Must be set before read(), so that a vector drawing is rendered at its final size and not
    // scaled afterwards.
    reader.setScaledSize(scaled);
    return Ui::Pictures::Tinted(reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied), tint);
}

class PictureCacheTest : public ::testing::Test {
protected:
    // Declared before the cache, because members are built in this order and the cache takes its
    // path from the folder. The folder is also destroyed last.
    QTemporaryDir dir;
    // The limit is 1 << 20, or 1048576 bytes, which the pruning test relies on.
    Ui::PictureCache cache{dir.filePath(QStringLiteral("cache")), 1 << 20};

    QString FileOf(const QString& name) const { return cache.Folder() + u'/' + name; }
};

TEST_F(PictureCacheTest, APictureKeptIsReadBackWholeWithItsPlace) {
    const QImage image = Marker({7, 5}).image;
    // The image is the 7 by 5 part that was painted, placed at (3, 4) in a whole of 20 by 30. Both
    // the place and the whole size have to survive the round trip.
    const Ui::TrimmedPicture kept{image, {3, 4}, {20, 30}};
    const QString name = Ui::PictureCache::NameOf({Art("face.svg"), {20, 30}, true, qRgb(200, 180, 90)});
    EXPECT_FALSE(cache.Read(name)) << "nothing is kept yet";
    ASSERT_TRUE(cache.Write(name, kept));
    const std::optional<Ui::TrimmedPicture> back = cache.Read(name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image, image);
    EXPECT_EQ(back->offset, QPoint(3, 4));
    EXPECT_EQ(back->whole, QSize(20, 30));

    // A drawing with nothing painted is kept too, as nothing.
    const QString blank = Ui::PictureCache::NameOf({Art("blank.svg"), {20, 30}, true});
    ASSERT_TRUE(cache.Write(blank, {QImage(), {}, {20, 30}}));
    ASSERT_TRUE(cache.Read(blank));
    // A null image inside a result means the drawing is known to be blank, while an empty result
    // means nothing is kept. Mixing them up would have blank drawings decoded again each time.
    EXPECT_TRUE(cache.Read(blank)->image.isNull());
    EXPECT_EQ(cache.Read(blank)->whole, QSize(20, 30));
    EXPECT_EQ(QDir(cache.Folder()).entryList(QDir::Files).size(), 2) << "no part file is left";
}

struct Other {
    const char* name;
    Ui::PictureCache::Key key;
};
VELMORA_ROW_PRINTS_ITS_NAME(Other)

class AnotherPicture : public PictureCacheTest, public ::testing::WithParamInterface<Other> {};

// Each part of what makes a picture names another file, so none is shown for another.
TEST_P(AnotherPicture, IsNotTakenForAKeptOne) {
    // Every row below differs from this key in just one part, so a change here must be made in the
    // rows as well.
    const Ui::PictureCache::Key kept{Art("face.svg"), {90, 120}, false, qRgb(255, 200, 160)};
    ASSERT_TRUE(cache.Write(Ui::PictureCache::NameOf(kept), Marker({90, 120})));
    EXPECT_NE(Ui::PictureCache::NameOf(GetParam().key), Ui::PictureCache::NameOf(kept));
    EXPECT_FALSE(cache.Read(Ui::PictureCache::NameOf(GetParam().key)));
}

// The suffix of each test's name is taken from how its row prints, so a row has to print as a
// plain identifier.
INSTANTIATE_TEST_SUITE_P(
    PictureCache, AnotherPicture,
    ::testing::Values(Other{"NewArt", {Art("leaf.svg"), {90, 120}, false, qRgb(255, 200, 160)}},
                      Other{"ArtChangedByOneByte",
                            {Art("face.svg") + ' ', {90, 120}, false, qRgb(255, 200, 160)}},
                      Other{"AnotherTint", {Art("face.svg"), {90, 120}, false, qRgb(255, 200, 161)}},
                      Other{"Untinted", {Art("face.svg"), {90, 120}, false}},
                      Other{"AnotherSize", {Art("face.svg"), {90, 121}, false, qRgb(255, 200, 160)}},
                      Other{"Trimmed", {Art("face.svg"), {90, 120}, true, qRgb(255, 200, 160)}}),
    ::testing::PrintToStringParamName());

// The function edits the whole content of a valid file in place, and the test then writes the
// result back under the same name.
struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
};
VELMORA_ROW_PRINTS_ITS_NAME(Damage)

class DamagedFile : public PictureCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsRemovedNotShown) {
    const QString name = Ui::PictureCache::NameOf({Art("face.svg"), {12, 9}, false});
    ASSERT_TRUE(cache.Write(name, Marker({12, 9})));
    QFile file(FileOf(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Closed before Put opens the same path again and truncates it.
    file.close();
    GetParam().apply(bytes);
    Put(FileOf(name), bytes);

    EXPECT_FALSE(cache.Read(name));
    // Read removes the file it refuses, so a damaged picture does not stay under its name to be
    // refused on every later read.
    EXPECT_FALSE(QFile::exists(FileOf(name))) << "so that the picture is made again";
}

// The rows go from wrong lengths to changes that keep the length. APixelChanged flips one bit near
// the end, which a check of sizes alone would miss. AnotherPicturesFile picks the other letter
// when the byte is already 'a', so that the file does change.
INSTANTIATE_TEST_SUITE_P(
    PictureCache, DamagedFile,
    ::testing::Values(Damage{"Empty", [](QByteArray& b) { b.clear(); }},
                      Damage{"CutInItsHeader", [](QByteArray& b) { b.truncate(40); }},
                      Damage{"CutInItsPixels", [](QByteArray& b) { b.chop(5); }},
                      Damage{"LongerThanItsPixels", [](QByteArray& b) { b.append('\0'); }},
                      Damage{"APixelChanged", [](QByteArray& b) { b[b.size() - 7] ^= 0x10; }},
                      Damage{"AnotherPicturesFile", [](QByteArray& b) { b[12] = b[12] == 'a' ? 'b' : 'a'; }},
                      Damage{"NotOurs", [](QByteArray& b) { b.replace(0, 4, "\x89PNG"); }},
                      Damage{"HugeSize", [](QByteArray& b) { b[88 + 2] = 0x7f; }}),
    ::testing::PrintToStringParamName());

TEST_F(PictureCacheTest, PruningRemovesWhatWasUsedLongestAgoAndLeftoverParts) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Sets the modification time back by the given minutes, 10 being 600 seconds. That time is
    // what the cache goes by as the last use.
    const auto age = [&](const QString& path, int minutes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(-60 * minutes), QFileDevice::FileModificationTime));
    };
    QStringList names;
    // Each picture takes 250 * 300 * 4 = 300000 bytes of pixels. Four make 1200000, over the limit
    // of 1048576, and three make 900000, so removing one is enough.
    for (int i = 0; i < 4; ++i) { // 4 pictures of 300 KB in a folder of 1 MB
        names << Ui::PictureCache::NameOf({QByteArray::number(i), {250, 300}, false});
        ASSERT_TRUE(cache.Write(names.back(), Marker({250, 300})));
    }
    age(FileOf(names[0]), 10);
    age(FileOf(names[1]), 30); // used longest ago
    age(FileOf(names[2]), 20);
    ASSERT_TRUE(cache.Read(names[2])) << "reading marks it as used now";
    Put(FileOf(names[3]) + QStringLiteral(".part1"), "left by a run that ended");
    age(FileOf(names[3]) + QStringLiteral(".part1"), 5);
    // This part file is fresh, and another writer may still be filling it, so pruning has to leave
    // it. The one aged by five minutes counts as abandoned.
    Put(FileOf(names[3]) + QStringLiteral(".part2"), "being written now");

    cache.Prune();
    EXPECT_FALSE(QFile::exists(FileOf(names[1])));
    // Checked after pruning, since reading marks a picture as used and would change the order.
    EXPECT_TRUE(cache.Read(names[0]) && cache.Read(names[2]) && cache.Read(names[3]));
    EXPECT_FALSE(QFile::exists(FileOf(names[3]) + QStringLiteral(".part1")));
    EXPECT_TRUE(QFile::exists(FileOf(names[3]) + QStringLiteral(".part2")));
}

// Through the app's store: a file whose content names a kept picture shows it, other art or
// another tint at the same path are decoded, and a damaged file is made again.
TEST(PicturesOnDisk, AKeptTintIsReadBackAndAnythingElseIsDecoded) {
    QTemporaryDir dir;
    const QString art = dir.filePath(QStringLiteral("drawing.svg"));
    Put(art, Art("face.svg"));
    Ui::PictureCache kept(dir.filePath(QStringLiteral("cache")), 1 << 24);
    // Points the app's store at the folder that the test fills and reads through its own cache
    // object, so each sees the files of the other.
    Ui::Pictures::KeepOnDisk(kept.Folder());
    const QRgb dusk = qRgb(250, 170, 120), night = qRgb(120, 130, 200);
    // Uses the bytes of face.svg whatever the file at the art path holds at the time, so these
    // names stop matching once leaf.svg is put there.
    const auto nameOf = [&](QSize size, QRgb tint) {
        return Ui::PictureCache::NameOf({Art("face.svg"), size, false, tint});
    };

    ASSERT_TRUE(kept.Write(nameOf({30, 40}, dusk), Marker({30, 40})));
    EXPECT_EQ(Ui::Pictures::Decoded(art, {30, 40}, dusk), Marker({30, 40}).image) << "read back";
    EXPECT_EQ(Ui::Pictures::Decoded(art, {30, 40}, night), DecodedHere(art, {30, 40}, night))
        << "another tint";

    // Each request to Decoded in this test has a size or tint not asked for before, so an earlier
    // answer cannot stand in for a new one.
    ASSERT_TRUE(kept.Write(nameOf({45, 60}, dusk), Marker({45, 60})));
    ASSERT_TRUE(kept.Write(nameOf({60, 80}, dusk), Marker({60, 80})));
    QFile cut(kept.Folder() + u'/' + nameOf({60, 80}, dusk));
    ASSERT_TRUE(cut.resize(cut.size() - 100));
    Put(art, Art("leaf.svg"));
    EXPECT_EQ(Ui::Pictures::Decoded(art, {45, 60}, dusk), DecodedHere(art, {45, 60}, dusk)) << "new art";
    // The original art is put back so that the name of the cut file matches again. Otherwise the
    // cut file would not even be looked at.
    Put(art, Art("face.svg"));
    const QImage remade = Ui::Pictures::Decoded(art, {60, 80}, dusk);
    EXPECT_EQ(remade, DecodedHere(art, {60, 80}, dusk)) << "a cut-short file";

    // The picture made again is kept again, whole, on a worker.
    std::optional<Ui::TrimmedPicture> again;
    // The writing happens on another thread, so the test asks every 10 ms, for at most 10 seconds,
    // until the file can be read.
    for (QDeadlineTimer deadline(10000); !again && !deadline.hasExpired(); QThread::msleep(10))
        again = kept.Read(nameOf({60, 80}, dusk));
    ASSERT_TRUE(again);
    // Equal to the remade picture and not to the marker stored before, so the file was written
    // anew.
    EXPECT_EQ(again->image, remade);
    // The folder was set through a static function and would outlive this test, whose temporary
    // folder is removed on return.
    Ui::Pictures::KeepOnDisk({});
}

} // namespace
