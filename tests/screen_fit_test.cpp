// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window opens on screens that can and cannot hold it.
#include <gtest/gtest.h>

#include "vcl/platform/screen_fit.h"

namespace {

// Checks, with tables of named cases, where the window goes on a given screen. The first suite
// takes the outer frame as described and fits it into the work area; the second also swaps the
// described frame widths for the real ones and expects both the outer rectangle and the client
// size. Both start from the same described rectangle, so the cases differ only in screen and
// frame.
struct FitCase {
    const char* name;
    QRect available;
    QRect opened;
};

class FitIntoWorkArea : public ::testing::TestWithParam<FitCase> {};

// The window's frame as described: 1242 × 936 at 254, 62.
const QRect kDescribed(254, 62, 1242, 936);

TEST_P(FitIntoWorkArea, OpensWhereItCanBeReached) {
    EXPECT_EQ(vcl::FitIntoWorkArea(kDescribed, GetParam().available), GetParam().opened);
}

// A window that sticks out is moved just far enough, and shrunk only when it is larger than the
// area. At 1400 wide the left edge becomes 1400 - 1242 = 158; at 1366 × 738 it becomes 124, and
// the height is cut from 936 to 738. The exact fit is 254 + 1242 = 1496 by 62 + 936 = 998.
// GoogleTest needs case names that are unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitIntoWorkArea,
    ::testing::Values(
        FitCase{"LargeEnough", QRect(0, 0, 1600, 1000), kDescribed},
        FitCase{"ExactlyLargeEnough", QRect(0, 0, 1496, 998), kDescribed},
        FitCase{"NarrowMovesLeftOnlyAsFarAsNeeded", QRect(0, 0, 1400, 1050),
                QRect(158, 62, 1242, 936)},
        FitCase{"LaptopWithAPanelAtTheBottom", QRect(0, 0, 1366, 738), QRect(124, 0, 1242, 738)},
        FitCase{"PanelAtTheTop", QRect(0, 32, 1920, 1048), QRect(254, 62, 1242, 936)},
        FitCase{"SmallerThanTheWindow", QRect(0, 24, 1024, 744), QRect(0, 24, 1024, 744)},
        FitCase{"PanelOnTheLeft", QRect(300, 0, 1620, 1080), QRect(300, 62, 1242, 936)}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    // Widths of the real frame in Qt's order: left, top, right, bottom.
    QMargins frame;
    QRect available;
    // The outer rectangle including the frame, then the size of the client area inside it.
    vcl::WindowPlace placed;
};

class PlaceWindow : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceWindow, KeepsTheClientAreaInTheRealFrame) {
    // 16 and 38 are the total width and height the described frame takes, which leaves a client
    // area of 1226 × 898. That is the size to keep when the real frame is different.
    EXPECT_EQ(vcl::PlaceWindow(kDescribed, QSize(16, 38), GetParam().frame, GetParam().available),
              GetParam().placed);
}

// openbox's frame: a border of 1 and a title bar of 24.
const QMargins kOpenbox(1, 24, 1, 1);

// With a frame of 2 by 25 in total the outer size is 1228 × 923. On the laptop the height is cut
// to 738, so 738 - 25 = 713 remain for the client, 13 more than the described frame would leave.
// On a screen of one pixel the subtraction would go negative, so the client size stops at 1 × 1.
INSTANTIATE_TEST_SUITE_P(Frames, PlaceWindow,
                         ::testing::Values(PlaceCase{"AsDescribedWhereItFits",
                                                     kOpenbox,
                                                     QRect(0, 0, 1600, 1000),
                                                     {QRect(254, 62, 1228, 923), QSize(1226, 898)}},
                                           PlaceCase{"TheDescribedFrameOnItsOwnDesktop",
                                                     QMargins(8, 30, 8, 8),
                                                     QRect(0, 0, 1600, 1000),
                                                     {kDescribed, QSize(1226, 898)}},
                                           PlaceCase{"LaptopWithAPanelTallerByTheSmallerFrame",
                                                     kOpenbox,
                                                     QRect(0, 0, 1366, 738),
                                                     {QRect(138, 0, 1228, 738), QSize(1226, 713)}},
                                           PlaceCase{"NoFrameAtAll",
                                                     QMargins(),
                                                     QRect(0, 0, 1024, 768),
                                                     {QRect(0, 0, 1024, 768), QSize(1024, 768)}},
                                           PlaceCase{"AScreenSmallerThanTheFrame",
                                                     kOpenbox,
                                                     QRect(0, 0, 1, 1),
                                                     {QRect(0, 0, 1, 1), QSize(1, 1)}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
