// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include "gui_testing.h"
#include "vcl/core/application.h"

namespace gui_testing {

// A fresh form of class Form, created by the application object as the
// program creates its window, shown and made the active window; no error box
// shown yet. Deleted after the test.
template <class Form, class Base = ::testing::Test>
class WindowTest : public Base {
  protected:
    void SetUp() override {
        ErrorBoxMessages().clear();
        vcl::Application->CreateForm(Slot());
        form = Slot();
        ASSERT_TRUE(ShowActive(form));
        Settle();
    }
    void TearDown() override {
        delete form;
        form = nullptr;
        Slot() = nullptr;
    }
    // Where the form's pointer is kept: the program's own variable for its
    // main window, the fixture's for any other.
    virtual Form*& Slot() { return own_; }

    Form* form = nullptr;

  private:
    Form* own_ = nullptr;
};

}  // namespace gui_testing
