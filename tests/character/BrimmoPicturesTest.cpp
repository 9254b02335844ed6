#include "support/PictureDifference.h"
#include "support/RowName.h"
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Brimmo as the app draws it, in its poses and at several window sizes, against pictures
// kept from before: a change of how its drawings are loaded or composed must not move or
// change a pixel beyond the rounding of smooth scaling.
namespace {

const QString FOLDER = QStringLiteral(PICTURES_DIR);

struct Picture {
    const char* name;
    QSize window;
};
VELMORA_ROW_PRINTS_ITS_NAME(Picture)

// Brimmo's part of the stage, in interface units: head, arms and body down to the desk.
const QRectF BRIMMO(240, 440, 800, 760);

QRect CropOf(QSize window) {
    const double scale = std::min(window.width() / 1080.0, window.height() / 1920.0);
    const QPointF stage((window.width() - 1080 * scale) / 2, (window.height() - 1920 * scale) / 2);
    return QRectF(stage + BRIMMO.topLeft() * scale, BRIMMO.size() * scale).toAlignedRect();
}

class BrimmoPictures : public ::testing::TestWithParam<Picture> {
public:
    static void SetUpTestSuite() {
        shots = std::make_unique<QTemporaryDir>();
        QTemporaryDir data;
        QProcess drive;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Shanghai"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        drive.setProcessEnvironment(env);
        drive.setWorkingDirectory(shots->path());
        drive.setStandardInputFile(FOLDER + QStringLiteral("/brimmo.drive"));
        drive.start(QStringLiteral(VELMORA_DRIVE),
                    {QStringLiteral("--data-dir"), data.path(), QStringLiteral("--now"),
                     QStringLiteral("2026-02-14T09:00:00")});
        drive.waitForFinished(120000);
        driveResult = drive.exitCode() == 0 ? QString() : QString::fromUtf8(drive.readAllStandardOutput());
    }
    static void TearDownTestSuite() { shots.reset(); }

    static inline std::unique_ptr<QTemporaryDir> shots;
    static inline QString driveResult;
};

TEST_P(BrimmoPictures, LooksAsBefore) {
    ASSERT_TRUE(driveResult.isEmpty()) << driveResult.toStdString();
    const Picture& row = GetParam();
    const QString name = QLatin1String(row.name);
    const QImage shot =
        QImage(shots->filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), row.window);
    const QImage crop = shot.copy(CropOf(row.window));
    const QString reference = FOLDER + u'/' + name + QStringLiteral(".png");
    if (qEnvironmentVariableIntValue("VELMORA_BLESS") == 1)
        crop.save(reference, nullptr, 0);
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), crop.size()) << reference.toStdString();
    // Smooth scaling weighs neighbouring pixels in steps of 1/16, and where a drawn row starts
    // (the window repaints only what changed) moves those steps: edge pixels may differ by
    // about one step, and a handful by more. A drawing out of place or missing is thousands.
    const auto [differing, far, most] = TestSupport::Compare(crop, expected, 16);
    const int pixels = crop.width() * crop.height();
    if (far > pixels / 1000 || differing > pixels / 50)
        crop.save(reference + QStringLiteral(".fail"), "PNG");
    EXPECT_LE(far, pixels / 1000) << "pixels off by more than a step, of " << pixels << "; the most by "
                                  << most;
    EXPECT_LE(differing, pixels / 50) << "pixels that differ at all, of " << pixels;
}

INSTANTIATE_TEST_SUITE_P(
    Poses, BrimmoPictures,
    ::testing::Values(Picture{"idle-360x640", {360, 640}}, Picture{"blink-360x640", {360, 640}},
                      Picture{"touched-360x640", {360, 640}}, Picture{"speak-360x640", {360, 640}},
                      Picture{"headclick-360x640", {360, 640}}, Picture{"yawn-360x640", {360, 640}},
                      Picture{"idle-900x700", {900, 700}}, Picture{"idle-541x963", {541, 963}},
                      Picture{"worn-541x963", {541, 963}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
