// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the window tests: one application object on Qt's offscreen platform, as the
// program has one, and then every test.

#include "vcl/application.hpp"

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
