// Paints the program's icon, a patch of woven cloth on parchment, into a 32 x 32 PNG file.
// Usage: draw_icon OUTPUT.png

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <cstdio>

namespace {

constexpr int Size = 32;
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
    constexpr qreal End = Size - 3;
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

QImage Icon() {
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(Parchment);
    painter.drawRoundedRect(QRectF(0.5, 0.5, Size - 1, Size - 1), 4, 4);
    DrawCloth(painter);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: draw_icon OUTPUT.png\n", stderr);
        return 2;
    }
    if (!Icon().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "draw_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
