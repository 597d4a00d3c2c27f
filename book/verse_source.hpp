// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace verse {

// The book as read from sonnets.txt: pages of lines, in order.
using Book = std::vector<std::vector<std::string>>;

// A malformed book; what() names the file line, and the page and line of the book where it can.
class FormatError : public std::runtime_error {
public:
    FormatError(int fileLine, const std::string& message);
    int fileLine() const { return fileLine_; }

private:
    int fileLine_;
};

// Reads the book: '#' lines are comments, pages are separated by exactly one blank line.
// Throws FormatError at the first fault.
Book ParseBook(std::istream& in);

// Reads the book from the file at path; a directory or a file that cannot be opened is a
// FormatError at its line 1.
Book ReadBookFile(const std::string& path);

// C++ source that defines book::Sonnets with the book's text.
std::string TableSource(const Book& book);

} // namespace verse
