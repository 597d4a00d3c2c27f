// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <array>

// Where the stored layout puts each control, in logical pixels, with its caption and whether it
// is shown at the start: what the offscreen tests hold the window to at any screen density.
struct Placement {
    const char* name;
    QRect geometry;
    const char* caption;
    bool visible;
};

inline const std::array<Placement, 7> StoredLayout{{
    {"Label1", {736, 616, 24, 13}, "timer", false},
    {"MemoSonnet", {70, 40, 723, 550}, "", true},
    {"ButtonUncutSonnet", {218, 596, 100, 49}, "Uncut Sonnet", true},
    {"ButtonNext", {324, 596, 100, 25}, "Next Page", true},
    {"ButtonBack", {112, 596, 100, 25}, "Previous Page", true},
    {"ButtonRandomSonnet", {540, 596, 127, 49}, "Random Cut Sonnet", true},
    {"MemoPage", {40, 39, 30, 550}, "", true},
}};

inline const QSize StoredFormSize(824, 662);
