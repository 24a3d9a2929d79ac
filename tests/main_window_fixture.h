// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "gui_testing.h"
#include "ui/Unit1.h"
#include "vcl/application.h"

namespace gui_testing {

// A fresh main window, shown and active, as right after the program started.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ErrorBoxMessages().clear();
        ui::SieveState.PrimeListText.clear();  // a new program run starts with no list
        vcl::Application->CreateForm(ui::Form1);
        form = ui::Form1;
        ASSERT_TRUE(gui_testing::ShowActive(form));
        Settle();
    }
    void TearDown() override {
        delete ui::Form1;
        ui::Form1 = nullptr;
    }

    // The colour of the cell showing number n, which must be in the window.
    vcl::TColor CellColor(int n) const {
        return ui::NumberGrid[n - form->ScrollBar1->Position() + 400]->Color();
    }
    void Key(vcl::TControl* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(control->Widget(), key, modifiers);
        Settle();
    }
    void Click(vcl::TControl* control) {
        QTest::mouseClick(control->Widget(), Qt::LeftButton);
        Settle();
    }

    ui::TForm1* form = nullptr;
};

}  // namespace gui_testing
