// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "gui_testing.h"
#include "ui/Unit1.h"
#include "vcl/core/application.h"
#include "window_fixture.h"

namespace gui_testing {

// A fresh main window, shown and active, as right after the program started.
class MainWindowTest : public WindowTest<ui::TForm1> {
  protected:
    void SetUp() override {
        ui::SieveState.PrimeListText.clear();  // a new program run starts with no list
        WindowTest::SetUp();
    }
    ui::TForm1*& Slot() override { return ui::Form1; }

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
};

}  // namespace gui_testing
