// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/composer.hpp"

#include <random>

namespace book {

// Shared by ShowUncutSonnet, NextPage and PreviousPage; the random cut sonnet neither reads nor
// moves it.
PageIndex CurrentPage = 0;

namespace {

// Values of 31 bits, as the draw expects.
class RandomPageSource {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Drops the lowest bit of the 32-bit output, so the values run from 0 to 2^31 - 1.
    std::uint32_t Next() { return engine_() >> 1; }

private:
    std::mt19937 engine_;
};

// One engine for the whole process, built on first use; until SeedRandomPageSource runs it draws
// from the engine's default seed.
RandomPageSource& Source() {
    static RandomPageSource source;
    return source;
}

View Uncut(PageButtons buttons) {
    return {buttons, ShowPage(CurrentPage)};
}

} // namespace

Composition ShowPage(PageIndex page) {
    Composition rows{};
    for (int line = 0; line < LinesPerSonnet; ++line) {
        // Rows carry page numbers counted from 1, so index 0 shows as 1.
        rows[line] = {page + 1, Sonnets[page][line]};
    }
    return rows;
}

View ShowUncutSonnet() {
    CurrentPage = 0;
    return Uncut(PageButtons::Shown);
}

View NextPage() {
    // Stops at the last page instead of wrapping round to the first.
    if (CurrentPage != PageCount - 1) {
        ++CurrentPage;
    }
    return Uncut(PageButtons::Unchanged);
}

View PreviousPage() {
    if (CurrentPage != 0) {
        --CurrentPage;
    }
    return Uncut(PageButtons::Unchanged);
}

View ShowRandomCutSonnet() {
    View view{PageButtons::Hidden, {}};
    for (int line = 0; line < LinesPerSonnet; ++line) {
        const PageIndex page = DrawPage();
        view.rows[line] = {page + 1, Sonnets[page][line]};
    }
    return view;
}

PageIndex DrawPage() {
    // The remainder by 10 picks the page: a draw of 1234567 gives index 7, shown as page 8.
    return static_cast<PageIndex>(Source().Next() % PageCount);
}

void SeedRandomPageSource(std::uint32_t seed) {
    Source().Seed(seed);
}

} // namespace book
