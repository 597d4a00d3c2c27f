// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor for start-up time and memory: the least Qt Widgets program that paints what
// LOOMSONG's window first paints. The same window (size, caption, background, the buttons' face),
// the two panes in the same bold script face and colours showing page 1 with its page numbers, and
// the four buttons with their captions where the window has them. The "timer" label is hidden at
// start and paints nothing, so the floor has none. startup_watch runs it beside the real program.

#include "book/sonnets.hpp"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace {

const QColor Parchment(243, 237, 190);

struct Button {
    const char* caption;
    QRect geometry;
};

constexpr Button Buttons[] = {
    {"Uncut Sonnet", {218, 596, 100, 49}},
    {"Next Page", {324, 596, 100, 25}},
    {"Previous Page", {112, 596, 100, 25}},
    {"Random Cut Sonnet", {540, 596, 127, 49}},
};

// Each line ends in a line break, so the pane holds an empty last line as the window's does.
QString PageText(bool numbers) {
    QString text;
    for (const std::string_view line : book::Sonnets[0]) {
        text += numbers ? QStringLiteral("1")
                        : QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        text += '\n';
    }
    return text;
}

void ShowPane(QPlainTextEdit& pane, const QFont& face, const QColor& ink, QRect geometry,
              bool numbers) {
    pane.setGeometry(geometry);
    pane.setFont(face);
    QPalette palette = pane.palette();
    palette.setColor(QPalette::Base, Parchment);
    palette.setColor(QPalette::Text, ink);
    pane.setPalette(palette);
    pane.setFrameShape(QFrame::NoFrame);
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane.document()->setDocumentMargin(1);
    pane.setReadOnly(true);
    pane.setPlainText(PageText(numbers));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QWidget window;
    window.resize(824, 662);
    window.setWindowTitle(QStringLiteral("LOOMSONG by Tindrum") + QString(52, ' ') +
                          QStringLiteral("Revised 2/20/2011a by Marranet"));
    QPalette background = window.palette();
    background.setColor(QPalette::Window, Parchment);
    window.setPalette(background);
    QFont buttonFace(QStringLiteral("Tahoma"));
    buttonFace.setPixelSize(11);
    window.setFont(buttonFace);

    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral(":/floor/DancingScript-Bold.otf"));
    QFont script(QFontDatabase::applicationFontFamilies(id).value(0));
    script.setStyleName(QStringLiteral("Bold"));
    script.setPixelSize(27);
    QPlainTextEdit verse(&window);
    QPlainTextEdit numbers(&window);
    ShowPane(verse, script, Qt::black, {70, 40, 723, 550}, false);
    ShowPane(numbers, script, QColor(192, 192, 192), {40, 39, 30, 550}, true);

    for (const Button& button : Buttons) {
        auto* const push = new QPushButton(QString::fromLatin1(button.caption), &window);
        push->setGeometry(button.geometry);
    }

    window.show();
    return QApplication::exec();
}
