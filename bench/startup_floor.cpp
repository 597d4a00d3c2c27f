// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor for start-up time and memory: the least Qt Widgets program that shows what
// LOOMSONG's window first shows, a window of the same size with the same built-in script face in
// two panes of fourteen lines. startup_watch runs it beside the real program.

#include "book/sonnets.hpp"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace {

void FillPane(QPlainTextEdit& pane, const QFont& font, QRect geometry, int page, bool numbers) {
    pane.setFont(font);
    pane.setReadOnly(true);
    pane.setFrameShape(QFrame::NoFrame);
    pane.setGeometry(geometry);
    for (const std::string_view line : book::Sonnets[static_cast<std::size_t>(page)]) {
        pane.appendPlainText(numbers ? QString::number(page + 1)
                                     : QString::fromLatin1(line.data(), qsizetype(line.size())));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral(":/floor/DancingScript-Bold.otf"));
    QFont script(QFontDatabase::applicationFontFamilies(id).value(0));
    script.setPixelSize(27);

    QWidget window;
    window.resize(824, 662);
    window.setWindowTitle(QStringLiteral("startup floor"));
    QPlainTextEdit numbers(&window);
    QPlainTextEdit verse(&window);
    FillPane(numbers, script, {40, 39, 30, 550}, 0, true);
    FillPane(verse, script, {70, 40, 723, 550}, 0, false);
    window.show();
    return QApplication::exec();
}
