// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/sonnets.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace book {

// One shown line: the number (1 to 10) of the page it came from, and its verse.
struct Row {
    int pageNumber;
    std::string_view verse;
};

// The fourteen rows of one shown sonnet, in line order.
using Composition = std::array<Row, LinesPerSonnet>;

// What the window does with its "Next Page" and "Previous Page" buttons after a composition.
enum class PageButtons { Unchanged, Shown, Hidden };

struct View {
    PageButtons pageButtons;
    Composition rows;
};

// The page of the uncut view; 0 when the program starts.
extern PageIndex CurrentPage;

// The page as written.
Composition ShowPage(PageIndex page);

// Back to page 1 as written, with the page buttons shown.
View ShowUncutSonnet();

// One page on, or the same page at page 10.
View NextPage();

// One page back, or the same page at page 1.
View PreviousPage();

// Every line from a page drawn at random, in line order; the page buttons hidden.
View ShowRandomCutSonnet();

// The next page of the random source, 0 to 9.
PageIndex DrawPage();

// Seeds the process's random page source. The window does this once, at construction, with the
// calendar time in seconds; tests seed it with fixed values.
void SeedRandomPageSource(std::uint32_t seed);

} // namespace book
