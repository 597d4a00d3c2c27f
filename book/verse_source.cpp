// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/verse_source.hpp"

#include "book/sonnets.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace verse {
namespace {

using book::LinesPerSonnet;
using book::MaxLineLength;
using book::PageCount;

// The whole alphabet of the verse; tabs, digits, other punctuation and every non-ASCII byte are
// rejected by LineFault.
bool IsAllowed(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '\'' || c == '-' ||
           c == '?';
}

// Printable ASCII is quoted as itself, as 'x'; any other byte is written in hexadecimal, so a tab
// shows as 0x09.
std::string Shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7f) {
        return std::string("'") + c + "'";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

// Why the verse line is not allowed, or an empty string if it is.
std::string LineFault(const std::string& line) {
    // Verse passes only non-empty text, so front and back always exist.
    if (line.front() == ' ') {
        return "begins with a blank";
    }
    if (line.back() == ' ') {
        return "ends with a blank";
    }
    // Columns count from 1: a bad third character is reported "at column 3".
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string column = " at column " + std::to_string(i + 1);
        if (!IsAllowed(line[i])) {
            return "has the character " + Shown(line[i]) + column +
                   "; only letters, blanks, apostrophes, hyphens and question marks are allowed";
        }
        // The last character can't be a blank here, since that was rejected above, so a blank is
        // always followed by another character.
        if (line[i] == ' ' && line[i + 1] == ' ') {
            return "has a double blank" + column;
        }
    }
    // Length comes after the character checks, so a long line with a bad character reports the
    // character.
    if (line.size() > static_cast<std::size_t>(MaxLineLength)) {
        return "is " + std::to_string(line.size()) + " characters long; the most is " +
               std::to_string(MaxLineLength);
    }
    return {};
}

std::string PagePlace(std::size_t page) {
    return "page " + std::to_string(page + 1);
}

// Verse tests this before LineFault, so a line of tabs gets the blank-line message, not a
// character fault.
bool OnlyBlanks(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// What an editor may put before the first line to name the file's encoding.
bool StartsWithByteOrderMark(const std::string& text) {
    // The UTF-8, UTF-16 little-endian and UTF-16 big-endian marks.
    return text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") ||
           text.starts_with("\xFE\xFF");
}

// Takes the file's lines in order from ParseBook: page_ gathers verse until a blank line or the
// end closes the page into book_, and blanksInARow_ counts empty lines since the last verse line.
class Reader {
public:
    void Comment() {}

    // Only the first blank after a page closes it; later ones are only counted for Verse to judge.
    // Comments don't reset the count, so blank, comment, blank counts as two.
    void Blank(int fileLine) {
        ++blanksInARow_;
        if (!page_.empty()) {
            FinishPage(fileLine);
        }
    }

    void Verse(int fileLine, const std::string& text) {
        const std::string place =
            PagePlace(book_.size()) + ", line " + std::to_string(page_.size() + 1);
        if (OnlyBlanks(text)) {
            // Most likely meant to part two pages; inside a page the place says where.
            const bool insidePage = !page_.empty() && page_.size() < LinesPerSonnet;
            throw FormatError(fileLine, (insidePage ? place + ": " : std::string()) +
                                            "the line holds only blanks; a line between pages "
                                            "must be empty");
        }
        // Checked before the spacing and length rules, so an eleventh page is reported as too many
        // pages whatever its first line holds.
        if (page_.empty() && book_.size() == PageCount) {
            throw FormatError(fileLine, PagePlace(book_.size()) + ": the book has only " +
                                            std::to_string(PageCount) + " pages");
        }
        if (page_.empty() && !book_.empty() && blanksInARow_ > 1) {
            throw FormatError(fileLine, place + ": " + std::to_string(blanksInARow_) +
                                            " blank lines before the page; pages are separated "
                                            "by exactly one");
        }
        // A fifteenth line with no blank before it lands here.
        if (page_.size() == LinesPerSonnet) {
            throw FormatError(fileLine, place + ": a page has " + std::to_string(LinesPerSonnet) +
                                            " lines; separate pages with one blank line");
        }
        if (const std::string fault = LineFault(text); !fault.empty()) {
            throw FormatError(fileLine, place + ": the line " + fault);
        }
        blanksInARow_ = 0;
        page_.push_back(text);
    }

    Book Finish(int lastFileLine) {
        if (lastFileLine == 0) {
            throw FormatError(1, "the file is empty; the book has " + std::to_string(PageCount) +
                                     " pages of " + std::to_string(LinesPerSonnet) + " lines");
        }
        if (!page_.empty()) {
            FinishPage(lastFileLine);
        }
        if (book_.empty()) {
            throw FormatError(lastFileLine, "the file holds no verse, only comments and blank "
                                            "lines; the book has " +
                                                std::to_string(PageCount) + " pages");
        }
        if (book_.size() != PageCount) {
            throw FormatError(lastFileLine, "the book ends after " + std::to_string(book_.size()) +
                                                " pages; it has " + std::to_string(PageCount));
        }
        return std::move(book_);
    }

private:
    void FinishPage(int fileLine) {
        if (page_.size() != LinesPerSonnet) {
            throw FormatError(fileLine,
                              PagePlace(book_.size()) + ", line " + std::to_string(page_.size()) +
                                  ": the page ends after " + std::to_string(page_.size()) +
                                  " lines; it needs " + std::to_string(LinesPerSonnet));
        }
        book_.push_back(std::move(page_));
        // Leaves page_ empty after the move, which Blank, Verse and Finish read as no open page.
        page_.clear();
    }

    Book book_;
    std::vector<std::string> page_;
    int blanksInARow_ = 0;
};

} // namespace

FormatError::FormatError(int fileLine, const std::string& message)
    : std::runtime_error(message), fileLine_(fileLine) {}

Book ParseBook(std::istream& in) {
    Reader reader;
    int fileLine = 0;
    for (std::string text; std::getline(in, text);) {
        ++fileLine;
        // Only the first line is checked, where an editor puts the mark.
        if (fileLine == 1 && StartsWithByteOrderMark(text)) {
            throw FormatError(fileLine, "the file begins with a byte order mark; save it as plain "
                                        "ASCII text without one");
        }
        // Removes one carriage return before the line feed; any other left in the line is caught
        // next.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back(); // tolerate a file saved with DOS line ends
        }
        if (text.find('\r') != std::string::npos) {
            throw FormatError(fileLine, "a line ends in a carriage return alone; save the file "
                                        "with line feeds (or carriage return and line feed)");
        }
        // A comment needs '#' in the first column; a line beginning with a blank and then '#' is
        // verse and fails for its leading blank.
        if (text.starts_with('#')) {
            reader.Comment();
        } else if (text.empty()) {
            reader.Blank(fileLine);
        } else {
            reader.Verse(fileLine, text);
        }
    }
    return reader.Finish(fileLine);
}

Book ReadBookFile(const std::string& path) {
    std::error_code error;
    // With an error code this doesn't throw; if the status can't be read it gives false and the
    // open below reports the failure.
    if (std::filesystem::is_directory(path, error)) {
        throw FormatError(1, "this is a directory; the book is a text file");
    }
    // Binary mode hands carriage returns to ParseBook as they are in the file, so its line-end
    // checks see them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FormatError(1, "the file cannot be opened");
    }
    return ParseBook(in);
}

// Double braces open the outer array and each Page, since std::array wraps a plain array.
std::string TableSource(const Book& book) {
    std::ostringstream out;
    out << "// Generated from sonnets.txt by embed_verse: edit the verse there, not here.\n"
        << "#include \"book/sonnets.hpp\"\n\n"
        << "namespace book {\n\n"
        << "const std::array<Page, PageCount> Sonnets{{\n";
    for (const auto& page : book) {
        out << "    {{\n";
        for (const auto& line : page) {
            out << "        \"";
            // Only allowed characters get here, and the apostrophe needs no escape inside a
            // double-quoted literal, so the question mark is the one character written
            // differently.
            for (const char c : line) {
                out << (c == '?' ? "\\?" : std::string(1, c)); // no trigraph can ever form
            }
            out << "\",\n";
        }
        out << "    }},\n";
    }
    out << "}};\n\n} // namespace book\n";
    return out.str();
}

} // namespace verse
