// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole window, rendered in a few states of a run, against reference
// images taken once from a window known to look right. A change to how the
// layer realises or paints its controls must not move a pixel.
//
// To take the references anew (only with a drawing fix, and look at them):
//   PRIMZAHLSUCHE_UPDATE_REFERENCES=1 ctest --test-dir build -R WindowPixels
#include <QDir>
#include <QImage>
#include <QWidget>
#include <functional>

#include "run_control_fixture.h"

namespace {

using gui_testing::RunControlTest;

class WindowPixels;

struct PixelCase {
    const char* name;
    std::function<void(WindowPixels&)> act;
};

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

// Compares two images; the first differing pixel and the count, or "".
std::string Difference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
               " instead of " + std::to_string(expected.width()) + "x" +
               std::to_string(expected.height());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
            if (differing++ == 0) first = QPoint(x, y);
        }
    }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ, the first at (" +
           std::to_string(first.x()) + ", " + std::to_string(first.y()) + ")";
}

TEST_P(WindowPixels, LooksAsItDid) {
    GetParam().act(*this);
    gui_testing::Settle();
    const QImage actual = form->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString file =
        QStringLiteral(PRIMZAHLSUCHE_REFERENCE_DIR "/%1.png").arg(QLatin1String(GetParam().name));
    if (qEnvironmentVariableIsSet("PRIMZAHLSUCHE_UPDATE_REFERENCES")) {
        QDir().mkpath(QStringLiteral(PRIMZAHLSUCHE_REFERENCE_DIR));
        ASSERT_TRUE(actual.save(file));
        GTEST_SKIP() << "wrote " << file.toStdString();
    }
    const QImage expected(file);
    ASSERT_FALSE(expected.isNull()) << "no reference image " << file.toStdString();
    const std::string difference =
        Difference(actual, expected.convertToFormat(QImage::Format_RGB32));
    if (!difference.empty()) {
        const QString saved = QDir::current().absoluteFilePath(
            QStringLiteral("%1-actual.png").arg(QLatin1String(GetParam().name)));
        actual.save(saved);
        FAIL() << difference << "; the window as rendered: " << saved.toStdString();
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
