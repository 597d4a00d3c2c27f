// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/composer.hpp"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using book::Composition;
using book::PageButtons;
using book::View;

// Checks all fourteen rows of one page: each row must carry the 1-based page number, and its verse
// must be that line of Sonnets, whose index is 0-based, hence pageNumber - 1.
void ExpectPage(const Composition& rows, int pageNumber) {
    for (int line = 0; line < book::LinesPerSonnet; ++line) {
        EXPECT_EQ(rows[line].pageNumber, pageNumber) << "line " << line + 1;
        EXPECT_EQ(rows[line].verse, book::Sonnets[pageNumber - 1][line]) << "line " << line + 1;
    }
}

TEST(Composer, UncutSonnetIsPageOneWithTheButtonsShown) {
    // The page position is global state shared by every test here, since CurrentPage is read
    // directly, so each uncut test first calls ShowUncutSonnet to start from page 1.
    const View view = book::ShowUncutSonnet();
    EXPECT_EQ(view.pageButtons, PageButtons::Shown);
    ExpectPage(view.rows, 1);
}

TEST(Composer, NextPageTurnsUpToPageTenAndStaysThere) {
    book::ShowUncutSonnet();
    for (int page = 2; page <= book::PageCount; ++page) {
        const View view = book::NextPage();
        // A page turn reports Unchanged, so the buttons stay as ShowUncutSonnet left them.
        EXPECT_EQ(view.pageButtons, PageButtons::Unchanged);
        ExpectPage(view.rows, page);
    }
    // One turn past the last page must keep page 10 on show, with CurrentPage at 9, its 0-based
    // index.
    ExpectPage(book::NextPage().rows, 10);
    EXPECT_EQ(book::CurrentPage, 9);
}

TEST(Composer, PreviousPageTurnsBackDownToPageOneAndStaysThere) {
    book::ShowUncutSonnet();
    // Turning back from page 1 must stay on page 1 rather than wrap round or go below it.
    ExpectPage(book::PreviousPage().rows, 1);
    for (int i = 0; i < book::PageCount - 1; ++i) {
        book::NextPage();
    }
    for (int page = book::PageCount - 1; page >= 1; --page) {
        const View view = book::PreviousPage();
        EXPECT_EQ(view.pageButtons, PageButtons::Unchanged);
        ExpectPage(view.rows, page);
    }
    ExpectPage(book::PreviousPage().rows, 1);
    EXPECT_EQ(book::CurrentPage, 0);
}

TEST(Composer, UncutSonnetReturnsToPageOneFromAnyPage) {
    book::ShowUncutSonnet();
    // Six turns from page 1 reach index 6, which is page 7. ShowUncutSonnet must reset that index,
    // so the next turn gives page 2 and not page 8.
    for (int i = 0; i < 6; ++i) {
        book::NextPage();
    }
    ASSERT_EQ(book::CurrentPage, 6);
    ExpectPage(book::ShowUncutSonnet().rows, 1);
    ExpectPage(book::NextPage().rows, 2);
}

TEST(Composer, UncutSonnetAfterACutSonnetStartsAtPageOne) {
    // Whatever a cut sonnet does to the page position, the uncut view shown after it must still
    // begin at page 1.
    book::SeedRandomPageSource(7);
    book::ShowRandomCutSonnet();
    ExpectPage(book::ShowUncutSonnet().rows, 1);
}

TEST(Composer, CutSonnetTakesLineKOfItsPageAndHidesTheButtons) {
    // The seeds include 0 and the largest 32-bit value, the two ends of the seed range.
    for (const std::uint32_t seed : {0u, 1u, 1765760000u, 4294967295u}) {
        book::SeedRandomPageSource(seed);
        const View view = book::ShowRandomCutSonnet();
        EXPECT_EQ(view.pageButtons, PageButtons::Hidden);
        for (int line = 0; line < book::LinesPerSonnet; ++line) {
            const book::Row& row = view.rows[line];
            // Each line k may come from a different page, but it must be line k of a page numbered
            // 1 to PageCount.
            ASSERT_GE(row.pageNumber, 1);
            ASSERT_LE(row.pageNumber, book::PageCount);
            EXPECT_EQ(row.verse, book::Sonnets[row.pageNumber - 1][line]);
        }
    }
}

TEST(Composer, CutSonnetIsTheFirstFourteenDrawsInLineOrder) {
    constexpr std::uint32_t seed = 20261215;
    book::SeedRandomPageSource(seed);
    std::array<int, book::LinesPerSonnet> draws{};
    for (int& draw : draws) {
        draw = book::DrawPage();
    }
    book::SeedRandomPageSource(seed);
    const View view = book::ShowRandomCutSonnet();
    for (int line = 0; line < book::LinesPerSonnet; ++line) {
        EXPECT_EQ(view.rows[line].pageNumber, draws[line] + 1) << "line " << line + 1;
    }
}

TEST(Composer, TheSameSeedGivesTheSameSonnetsAndAnotherSeedOthers) {
    // Seeds the source, then gathers the page numbers of three cut sonnets in a row, 42 numbers in
    // all, so the second and third sonnets depend on draws already used.
    const auto pages = [](std::uint32_t seed) {
        book::SeedRandomPageSource(seed);
        std::vector<int> numbers;
        for (int sonnet = 0; sonnet < 3; ++sonnet) {
            for (const book::Row& row : book::ShowRandomCutSonnet().rows) {
                numbers.push_back(row.pageNumber);
            }
        }
        return numbers;
    };
    EXPECT_EQ(pages(1765770000), pages(1765770000));
    // A neighbouring seed must change at least one of the 42 page numbers.
    EXPECT_NE(pages(1765770000), pages(1765770001));
}

// Pearson's chi-square over a fixed seed's draws; 27.88 is the 0.1% point with 9 degrees of
// freedom, so a fair source passes and a lopsided one (say, a bias towards low pages) cannot.
TEST(Composer, DrawsSpreadEvenlyOverTheTenPages) {
    // With 100000 draws each page expects 10000; a page drawn 10300 times alone adds 300 * 300 /
    // 10000 = 9 to the statistic.
    constexpr int draws = 100000;
    book::SeedRandomPageSource(12345);
    std::array<int, book::PageCount> counts{};
    for (int i = 0; i < draws; ++i) {
        const book::PageIndex page = book::DrawPage();
        // The range is checked before the index is used on counts.
        ASSERT_GE(page, 0);
        ASSERT_LT(page, book::PageCount);
        ++counts[page];
    }
    constexpr double expected = static_cast<double>(draws) / book::PageCount;
    double chiSquare = 0;
    for (const int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 27.88);
}

} // namespace
