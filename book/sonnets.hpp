// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace book {

// A page is one of the ten sonnets, numbered 0 to 9 here and 1 to 10 for the reader.
using PageIndex = int;

inline constexpr int PageCount = 10;
inline constexpr int LinesPerSonnet = 14;
inline constexpr int MaxLineLength = 56;

using Page = std::array<std::string_view, LinesPerSonnet>;

// The whole book, page-major: Sonnets[page][line]. Generated from sonnets.txt at build time and
// constant-initialised, so it is complete before any code runs and can never change.
extern const std::array<Page, PageCount> Sonnets;

} // namespace book
