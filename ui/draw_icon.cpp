// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the program's icon, a patch of woven cloth on parchment, as a PNG of a given size, as the
// same pixels bare, or as an SVG. All come from the one drawing below, so that every size and kind
// shows the same picture.
// Usage: draw_icon OUTPUT.png SIZE | draw_icon OUTPUT.rgba SIZE | draw_icon OUTPUT.svg

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <optional>

namespace {

// The drawing is laid out on a grid of this many units a side and scaled to the output.
constexpr int Units = 32;
constexpr int Threads = 3;
constexpr qreal Pitch = 8;
constexpr qreal ThreadWidth = 6;
constexpr qreal FirstThread = 8;

const QColor Parchment(243, 237, 190);
const QColor Ink(92, 58, 30);
const QColor Warp(92, 58, 30);
const QColor Weft(168, 40, 48);

// Thread i runs down (warp) or across (weft) at this offset from the edge.
qreal Centre(int i) {
    return FirstThread + i * Pitch;
}

QRectF WarpPiece(int column, qreal top, qreal bottom) {
    return {Centre(column) - ThreadWidth / 2, top, ThreadWidth, bottom - top};
}

QRectF WeftPiece(int row, qreal left, qreal right) {
    return {left, Centre(row) - ThreadWidth / 2, right - left, ThreadWidth};
}

void DrawThread(QPainter& painter, const QRectF& piece, const QColor& colour) {
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawRect(piece);
}

void DrawCloth(QPainter& painter) {
    constexpr qreal Start = 3;
    constexpr qreal End = Units - 3;
    for (int column = 0; column < Threads; ++column) {
        DrawThread(painter, WarpPiece(column, Start, End), Warp);
    }
    for (int row = 0; row < Threads; ++row) {
        DrawThread(painter, WeftPiece(row, Start, End), Weft);
    }
    // Plain weave: where row and column differ in parity, the warp passes over the weft.
    for (int column = 0; column < Threads; ++column) {
        for (int row = 0; row < Threads; ++row) {
            if ((row + column) % 2 == 1) {
                const qreal y = Centre(row);
                DrawThread(painter,
                           WarpPiece(column, y - ThreadWidth / 2 - 1, y + ThreadWidth / 2 + 1),
                           Warp);
            }
        }
    }
}

// Draws the icon in grid units; the painter's transformation sets the output size.
void DrawIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(Parchment);
    painter.drawRoundedRect(QRectF(0.5, 0.5, Units - 1, Units - 1), 4, 4);
    DrawCloth(painter);
}

QImage Paint(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(qreal(size) / Units, qreal(size) / Units);
        DrawIcon(painter);
    }
    return image;
}

bool WritePng(const QString& file, int size) {
    return Paint(size).save(file, "PNG");
}

// The pixels as the PNG holds them, red, green, blue and alpha bytes row by row with nothing
// around them: the window reads these, as no image format needs to be looked up for them.
bool WriteRgba(const QString& file, int size) {
    const QImage pixels = Paint(size).convertToFormat(QImage::Format_RGBA8888);
    QFile out(file);
    const auto bytes = static_cast<qint64>(pixels.sizeInBytes());
    return pixels.bytesPerLine() == 4 * size && out.open(QIODevice::WriteOnly) &&
           out.write(reinterpret_cast<const char*>(pixels.constBits()), bytes) == bytes;
}

bool WriteSvg(const QString& file) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize({Units, Units});
    svg.setViewBox(QRect(0, 0, Units, Units));
    svg.setTitle(QStringLiteral("LOOMSONG"));
    svg.setDescription(QStringLiteral("A patch of woven cloth on parchment"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    DrawIcon(painter);
    return painter.end();
}

bool Write(const QString& file, const QString& size) {
    if (file.endsWith(QStringLiteral(".svg")) && size.isEmpty()) {
        return WriteSvg(file);
    }
    bool isNumber = false;
    const int pixels = size.toInt(&isNumber);
    if (!isNumber || pixels <= 0) {
        return false;
    }
    if (file.endsWith(QStringLiteral(".rgba"))) {
        return WriteRgba(file, pixels);
    }
    return file.endsWith(QStringLiteral(".png")) && WritePng(file, pixels);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: draw_icon OUTPUT.png SIZE | draw_icon OUTPUT.rgba SIZE | "
                   "draw_icon OUTPUT.svg\n",
                   stderr);
        return 2;
    }
    // The SVG writer measures text through the platform's fonts; it needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder (root in a container, a build server) Qt warns on every start; the
    // build step gets a private one for as long as it runs, so that the build stays quiet.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
    }
    QGuiApplication application(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString size = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!Write(file, size)) {
        std::fprintf(stderr, "draw_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
