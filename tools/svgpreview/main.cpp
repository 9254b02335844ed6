// svgpreview: looks at the art through the renderer the app uses.
//
//   svgpreview render IN.svg OUT.png [WIDTH]
//       one file at WIDTH pixels (default: its own size), height by aspect
//   svgpreview scene ART_DIR PERIOD POSE OUT.png [WIDTH]
//       the main room at PERIOD (morning|noon|dusk|night, or its Chinese
//       name) with Brimmo in POSE ("none" leaves Brimmo out); WIDTH 540
//   svgpreview sheet ART_DIR PERIOD OUT.png [CELL_WIDTH] [COLUMNS]
//       every pose in poses.json order, cropped around Brimmo, COLUMNS (4) a row
//   svgpreview grid OUT.png CELL COLUMNS FILE...
//       the files side by side on paper colour, each fitted into a square cell
//
// Exits 1 with a message when a file is missing or Qt cannot render it.

#include "ArtSet.h"
#include "Composer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "svgpreview: %s\n", qPrintable(message));
    return 1;
}

int Render(const QStringList& args) {
    QSvgRenderer renderer(args[0]);
    if (!renderer.isValid())
        return Fail("cannot render " + args[0]);
    const QSizeF size = renderer.viewBoxF().size();
    const int width = args.size() > 2 ? args[2].toInt() : int(size.width());
    QImage image(width, int(width * size.height() / size.width()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(args[1]) ? 0 : Fail("cannot write " + args[1]);
}

int Finish(const Composer& composer, const QImage& image, const QString& out) {
    for (const auto& problem : composer.problems)
        std::fprintf(stderr, "svgpreview: %s\n", qPrintable(problem));
    if (!image.save(out))
        return Fail("cannot write " + out);
    return composer.problems.isEmpty() ? 0 : 1;
}

int Scene(const ArtSet& set, const QStringList& args) {
    const Period* period = set.FindPeriod(args[0]);
    if (!period)
        return Fail("no period " + args[0]);
    const Pose* pose = set.FindPose(args[1]);
    if (!pose && args[1] != "none")
        return Fail("no pose " + args[1]);
    Composer composer(&set);
    const QImage image = composer.Scene(*period, pose, args.size() > 3 ? args[3].toInt() : 540);
    return Finish(composer, image, args[2]);
}

int Sheet(const ArtSet& set, const QStringList& args) {
    const Period* period = set.FindPeriod(args[0]);
    if (!period)
        return Fail("no period " + args[0]);
    const int cell = args.size() > 2 ? args[2].toInt() : 240;
    // The crop: Brimmo's box widened a little and cut off below the desk top.
    const QRectF crop = set.characterRect.adjusted(-40, -40, 40, -140);
    const double scale = cell / crop.width();
    const int columns = args.size() > 3 ? std::max(1, args[3].toInt()) : 4,
              rows = int((set.poses.size() + columns - 1) / columns);
    const int cellHeight = int(crop.height() * scale);
    QImage sheet(cell * columns, cellHeight * rows, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    Composer composer(&set);
    for (int i = 0; i < set.poses.size(); ++i) {
        const QImage room = composer.Scene(*period, &set.poses[i], int(1080 * scale));
        const QRect source(int(crop.x() * scale), int(crop.y() * scale), cell, cellHeight);
        painter.drawImage(QPoint((i % columns) * cell, (i / columns) * cellHeight), room, source);
        std::printf("%d: %s\n", i + 1, qPrintable(set.poses[i].name));
    }
    painter.end();
    return Finish(composer, sheet, args[1]);
}

int Grid(const QStringList& args) {
    const int cell = args[1].toInt(), columns = std::max(1, args[2].toInt());
    const QStringList files = args.mid(3);
    const int rows = int((files.size() + columns - 1) / columns);
    QImage sheet(cell * columns, cell * rows, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#efe6d6"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    int failures = 0;
    for (int i = 0; i < files.size(); ++i) {
        QSvgRenderer renderer(files[i]);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "svgpreview: cannot render %s\n", qPrintable(files[i]));
            ++failures;
            continue;
        }
        const QSizeF size = renderer.viewBoxF().size().scaled(cell * 0.84, cell * 0.84, Qt::KeepAspectRatio);
        const QPointF origin((i % columns) * cell + (cell - size.width()) / 2,
                             (i / columns) * cell + (cell - size.height()) / 2);
        renderer.render(&painter, QRectF(origin, size));
    }
    painter.end();
    if (!sheet.save(args[0]))
        return Fail("cannot write " + args[0]);
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Fail("usage: render IN OUT [W] | scene DIR PERIOD POSE OUT [W] | sheet DIR PERIOD OUT [CELL]");
    const QString command = args.takeFirst();
    if (command == "render" && args.size() >= 2)
        return Render(args);
    if (command == "grid" && args.size() >= 4)
        return Grid(args);
    if ((command == "scene" && args.size() >= 4) || (command == "sheet" && args.size() >= 3)) {
        QString error;
        const auto set = LoadArtSet(args.takeFirst(), error);
        if (!set)
            return Fail(error);
        return command == "scene" ? Scene(*set, args) : Sheet(*set, args);
    }
    return Fail("unknown command or missing arguments: " + command);
}
