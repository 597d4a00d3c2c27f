// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/sonnets.hpp"
#include "vcl/controls.hpp"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

// What the window's two panes show, read as the reader reads them, for the offscreen tests and
// the soak.
namespace panes {

// A line of the book as a pane shows it.
inline QString Verse(std::string_view line) {
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

// Line line (0-based) of page pageNumber (1-based, as the page pane shows it).
inline QString Verse(int pageNumber, int line) {
    return Verse(book::Sonnets[pageNumber - 1][line]);
}

// The lines a pane shows; the line break after the last line ends it rather than starting
// another.
inline QStringList Lines(const vcl::TMemo& memo) {
    QString text = memo.toPlainText();
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text.isEmpty() ? QStringList{} : text.split('\n');
}

// Why the panes do not show a sonnet of the book, uncut or cut: fourteen lines in each, every
// number a page, every verse line the line of the page its number names at its own position.
// Nothing when they do.
inline std::optional<std::string> SonnetFault(const vcl::TMemo& verse, const vcl::TMemo& numbers) {
    const QStringList verseLines = Lines(verse);
    const QStringList numberLines = Lines(numbers);
    if (verseLines.size() != book::LinesPerSonnet || numberLines.size() != book::LinesPerSonnet) {
        return "the panes hold " + std::to_string(verseLines.size()) + " and " +
               std::to_string(numberLines.size()) + " lines";
    }
    for (int line = 0; line < book::LinesPerSonnet; ++line) {
        bool isNumber = false;
        const int page = numberLines[line].toInt(&isNumber);
        const std::string at = "line " + std::to_string(line + 1);
        if (!isNumber || page < 1 || page > book::PageCount) {
            return at + " has no page number but \"" + numberLines[line].toStdString() + "\"";
        }
        if (verseLines[line] != Verse(page, line)) {
            return at + " is not line " + std::to_string(line + 1) + " of page " +
                   std::to_string(page) + ": \"" + verseLines[line].toStdString() + "\"";
        }
    }
    return std::nullopt;
}

} // namespace panes
