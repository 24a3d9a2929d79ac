// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole window, rendered in a few states of a run, against reference
// images taken once from a window known to look right. A change to how the
// layer realises or paints its controls must not move a pixel.
//
// Each Qt minor version has references of its own (tests/reference/6.4/,
// 6.8/): its style draws some controls differently, a scroll bar's track
// with a frame from Qt 6.8 on. Within them the comparison absorbs what a
// FreeType or Qt update does to antialiasing, a few levels on the edge pixels
// of glyphs spread over the window, but not a control, a caption or a colour
// that moved or changed: those change many pixels in one place.
//
// To take the references anew (only with a drawing fix, and look at them),
// for each Qt: scripts/update-references (this machine's), and
// sudo scripts/update-references trixie (Qt 6.8, in a Debian 13 root).
#include <QDir>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "run_control_fixture.h"

namespace {

using gui_testing::RunControlTest;

class WindowPixels;

struct PixelCase {
    const char* name;
    std::function<void(WindowPixels&)> act;
};

void PrintTo(const PixelCase& pixelCase, std::ostream* out) {
    *out << pixelCase.name;
}

class WindowPixels : public RunControlTest, public ::testing::WithParamInterface<PixelCase> {
  public:
    using RunControlTest::Click;
    using RunControlTest::RangeTo;
    using RunControlTest::Tick;
    ui::TForm1& Form() { return *form; }

  protected:
    void SetUp() override {
        RunControlTest::SetUp();
        // Ticks come only from the test, so each state is exactly the one named.
        form->Timer1->SetInterval(1'000'000);
    }
};

// A pixel differs when one of its channels is off by more than this. Debian
// 12's and 13's FreeType and Qt render the same text with edge pixels up to
// 128 levels apart, but only a few of them in one place.
constexpr int kChannelTolerance = 16;
// The differing pixels allowed in one tile of kTile × kTile. Between those
// two releases a tile held at most 12; a caption moved by one pixel, a bevel
// one row off or a cell in another colour give a tile far more.
constexpr int kTile = 16;
constexpr int kDifferingPerTile = 16;

struct Comparison {
    std::string failure;  // empty when the images match
    QImage differing;     // the differing pixels in red over the expected image, faded
};

Comparison Compare(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return {"size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                    " instead of " + std::to_string(expected.width()) + "x" +
                    std::to_string(expected.height()),
                {}};
    QImage marked(expected.size(), QImage::Format_RGB32);
    const int columns = (actual.width() + kTile - 1) / kTile;
    const int rows = (actual.height() + kTile - 1) / kTile;
    std::vector<int> tiles(std::size_t(columns) * std::size_t(rows));
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            const int off = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                      std::abs(qBlue(a) - qBlue(e))});
            const int grey = 160 + qGray(e) * 95 / 255;
            marked.setPixel(x, y,
                            off > kChannelTolerance ? qRgb(255, 0, 0) : qRgb(grey, grey, grey));
            if (off <= kChannelTolerance) continue;
            ++differing;
            const int tile = (y / kTile) * columns + x / kTile;
            ++tiles[std::size_t(tile)];
        }
    }
    const auto worst = std::max_element(tiles.begin(), tiles.end());
    if (*worst <= kDifferingPerTile) return {};
    const int index = int(worst - tiles.begin());
    return {std::to_string(differing) + " pixels differ by more than " +
                std::to_string(kChannelTolerance) + " levels; the tile at (" +
                std::to_string(index % columns * kTile) + ", " +
                std::to_string(index / columns * kTile) + ") holds " + std::to_string(*worst) +
                " of them, more than " + std::to_string(kDifferingPerTile),
            marked};
}

// The tolerance itself: what a new FreeType does passes, what a fault does fails.
TEST(PixelComparison, AbsorbsAntialiasingButNotAMovedShape) {
    QImage expected(64, 64, QImage::Format_RGB32);
    expected.fill(qRgb(200, 200, 200));
    for (int y = 20; y < 30; ++y)
        for (int x = 20; x < 24; ++x)
            expected.setPixel(x, y, qRgb(0, 0, 128));  // a glyph's stem

    QImage shaded = expected;  // every pixel a few levels off, and a stem's edge far off
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            shaded.setPixel(x, y,
                            qRgb(qRed(expected.pixel(x, y)) ^ 8, qGreen(expected.pixel(x, y)),
                                 qBlue(expected.pixel(x, y))));
    for (int y = 20; y < 30; ++y)
        shaded.setPixel(24, y, qRgb(100, 100, 160));
    EXPECT_EQ(Compare(shaded, expected).failure, "");

    QImage moved(64, 64, QImage::Format_RGB32);
    moved.fill(qRgb(200, 200, 200));
    for (int y = 20; y < 30; ++y)
        for (int x = 21; x < 25; ++x)
            moved.setPixel(x, y, qRgb(0, 0, 128));  // the stem one pixel to the right
    EXPECT_NE(Compare(moved, expected).failure, "");
}

// This Qt's references: its major and minor version.
QString ReferenceDir() {
    return QStringLiteral(PRIMZAHLSUCHE_REFERENCE_DIR "/%1.%2")
        .arg(QT_VERSION_MAJOR)
        .arg(QT_VERSION_MINOR);
}

TEST_P(WindowPixels, LooksAsItDid) {
    GetParam().act(*this);
    gui_testing::Settle();
    const QImage actual = form->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = ReferenceDir();
    const QString file = QStringLiteral("%1/%2.png").arg(dir, QLatin1String(GetParam().name));
    if (qEnvironmentVariableIsSet("PRIMZAHLSUCHE_UPDATE_REFERENCES")) {
        QDir().mkpath(dir);
        ASSERT_TRUE(actual.save(file));
        GTEST_SKIP() << "wrote " << file.toStdString();
    }
    if (!QDir(dir).exists())
        GTEST_SKIP() << "no references for Qt " << QT_VERSION_STR << " in " << dir.toStdString()
                     << ": take them with scripts/update-references and look at them";
    const QImage expected(file);
    ASSERT_FALSE(expected.isNull()) << "no reference image " << file.toStdString();
    const Comparison comparison = Compare(actual, expected.convertToFormat(QImage::Format_RGB32));
    if (!comparison.failure.empty()) {
        const auto saved = [&](const char* what) {
            return QDir::current().absoluteFilePath(
                QStringLiteral("%1-%2.png")
                    .arg(QLatin1String(GetParam().name), QLatin1String(what)));
        };
        actual.save(saved("actual"));
        if (!comparison.differing.isNull()) comparison.differing.save(saved("differing"));
        FAIL() << comparison.failure
               << "; the window as rendered: " << saved("actual").toStdString()
               << ", the differing pixels: " << saved("differing").toStdString();
    }
}

void StartToThirty(WindowPixels& t) {
    t.RangeTo(30);
    t.Click(t.Form().BitBtn1);
}

void RunToThirtyForThreeTicks(WindowPixels& t) {
    StartToThirty(t);
    for (int i = 0; i < 3; ++i)
        t.Tick();
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowPixels,
    ::testing::Values(PixelCase{"start", [](WindowPixels&) {}},
                      PixelCase{"started_to_30", StartToThirty},
                      PixelCase{"running_to_30", RunToThirtyForThreeTicks},
                      PixelCase{"reset_after_3_ticks",
                                [](WindowPixels& t) {
                                    RunToThirtyForThreeTicks(t);
                                    t.Click(t.Form().BitBtn2);
                                }},
                      PixelCase{"long_list_to_2000",
                                [](WindowPixels& t) {
                                    t.RangeTo(2000);
                                    t.Click(t.Form().BitBtn1);
                                    for (int i = 0; i < 120; ++i)
                                        t.Tick();
                                }},
                      PixelCase{"scrolled_to_32767",
                                [](WindowPixels& t) { t.Form().ScrollBar1->SetPosition(32767); }}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

}  // namespace
