// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of twice the usual density (QT_SCALE_FACTOR=2, set by the test's
// registration): the same layout in logical pixels, drawn with twice as many device pixels.

#include "tests/window/gui_test_support.hpp"
#include "tests/window/stored_layout.hpp"
#include "ui/Unit1.hpp"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

constexpr qreal Density = 2;
const QColor Parchment(243, 237, 190);

class DenseScreen : public testing::Test {
protected:
    DenseScreen() : form(std::make_unique<TForm1>()) {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    std::unique_ptr<TForm1> form;
};

// The first and last rows of band (top, height) of image that hold anything but the parchment;
// nothing when the band is bare.
struct Rows {
    int first;
    int last;
    int Height() const { return last - first + 1; }
};

std::optional<Rows> InkRows(const QImage& image, int top, int height) {
    std::optional<Rows> rows;
    for (int y = top; y < top + height && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Parchment) {
                rows = Rows{rows ? rows->first : y, y};
                break;
            }
        }
    }
    return rows;
}

// True when every pixel of the band equals its right-hand neighbour in pairs (0,1), (2,3), ...:
// the look of a picture drawn at half the density and enlarged.
bool DoubledAcross(const QImage& image, int top, int height) {
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            if (image.pixel(x, y) != image.pixel(x + 1, y)) {
                return false;
            }
        }
    }
    return true;
}

// The first line of the verse pane as it would be drawn at the usual density.
QImage FirstLineAtUsualDensity(const vcl::TMemo& memo) {
    const QFontMetrics metrics(memo.font());
    QImage image(memo.width(), metrics.lineSpacing(), QImage::Format_RGB32);
    image.fill(Parchment);
    QPainter painter(&image);
    painter.setFont(memo.font());
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), memo.document()->firstBlock().text());
    return image;
}

// The stored layout's places and font sizes are logical pixels, whatever the density.
TEST_F(DenseScreen, LayoutKeepsItsLogicalGeometry) {
    EXPECT_EQ(form->size(), StoredFormSize);
    for (const Placement& c : StoredLayout) {
        const auto* const control = form->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(form->MemoSonnet->font().pixelSize(), 27) << "font sizes stay logical too";
}

TEST_F(DenseScreen, VerseIsDrawnAtTwiceThePixelSizeAndSharp) {
    vcl::TMemo& memo = *form->MemoSonnet;
    const QImage dense = memo.grab().toImage();
    const QRect line = memo.cursorRect(QTextCursor(memo.document()->firstBlock()));
    const int bandTop = static_cast<int>(line.top() * Density);
    const int bandHeight = static_cast<int>(QFontMetrics(memo.font()).lineSpacing() * Density);

    const QImage usual = FirstLineAtUsualDensity(memo);
    const auto usualInk = InkRows(usual, 0, usual.height());
    const auto denseInk = InkRows(dense, bandTop, bandHeight);
    ASSERT_TRUE(usualInk && denseInk) << "the first line shows no ink";
    EXPECT_NEAR(denseInk->Height(), Density * usualInk->Height(), 2)
        << "ink height at the usual density: " << usualInk->Height();
    EXPECT_FALSE(DoubledAcross(dense, bandTop, bandHeight))
        << "the verse looks enlarged from the usual density rather than drawn at this one";
}

TEST_F(DenseScreen, IconHasAPaintingForThisDensity) {
    const QPixmap icon = form->windowIcon().pixmap(QSize(32, 32), Density);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    const QImage painted(QStringLiteral(LOOMSONG_ICON_64_PNG));
    ASSERT_FALSE(painted.isNull());
    EXPECT_EQ(icon.toImage().convertToFormat(painted.format()), painted)
        << "the icon is the 64-pixel painting, not the 32-pixel one enlarged";
}

} // namespace
