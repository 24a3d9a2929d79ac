// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A short session of the real window on the platform the suite is started
// with: offscreen in CTest, and on Wayland under Weston in the test command.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include "gui_testing.h"
#include "ui/Unit1.h"
#include "vcl/core/application.h"
#include "wait.h"

namespace {

TEST(PlatformSession, ARunToThirtyThenAltCCloses) {
    ASSERT_EQ(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"));
    gui_testing::ErrorBoxMessages().clear();
    vcl::Application->CreateForm(ui::Form1);
    ASSERT_NE(ui::Form1, nullptr);
    ui::TForm1& form = *ui::Form1;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(form.ScrollBar2->Widget(), Qt::Key_Right);
    gui_testing::Settle();
    ASSERT_EQ(form.ScrollBar2->Position(), 30);
    QTest::mouseClick(form.BitBtn1->Widget(), Qt::LeftButton);
    // The timer's own ticks, one every 0.1 s.
    EXPECT_TRUE(gui_testing::WaitUntil(
        [&] { return form.Memo1->Text().find("29 ") != std::string::npos; }, 10000));
    QTest::keyClick(form.Window(), Qt::Key_C, Qt::AltModifier);
    gui_testing::Settle();
    EXPECT_TRUE(vcl::Application->Terminated());
    EXPECT_TRUE(gui_testing::ErrorBoxMessages().empty());
    delete ui::Form1;
    ui::Form1 = nullptr;
}

}  // namespace
