// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "vcl/controls/bit_btn.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/timer.h"
#include "vcl/controls/up_down.h"
#include "vcl/core/form.h"
#include "vcl/core/published.h"

namespace gui_testing {

// The test window's components, once each (see VCL_FIELD): BitBtn1 is OK, the
// default button; BitBtn2 Cancel with a caption of its own; BitBtn3 Retry,
// Alt+W; BitBtn4 Close, Alt+C.
#define TTESTFORM_COMPONENTS(X) \
    X(TPanel, Panel1)           \
    X(TLabel, Label1)           \
    X(TEdit, Edit1)             \
    X(TMemo, Memo1)             \
    X(TScrollBar, ScrollBar1)   \
    X(TUpDown, UpDown1)         \
    X(TBitBtn, BitBtn1)         \
    X(TBitBtn, BitBtn2)         \
    X(TBitBtn, BitBtn3)         \
    X(TBitBtn, BitBtn4)         \
    X(TTimer, Timer1)

// A small window with one control of each working kind; its handlers record
// what reached them.
class TTestForm : public vcl::TForm {
  public:
    TTESTFORM_COMPONENTS(VCL_FIELD)

    void FormCreate(vcl::TObject*) { eventsBeforeCreate = int(events.size()); }
    void ScrollBar1Change(vcl::TObject*) {
        events.push_back("change " + std::to_string(ScrollBar1->Position()));
    }
    void UpDown1Click(vcl::TObject*, vcl::TUDBtnType button) {
        events.push_back(std::string(button == vcl::TUDBtnType::btNext ? "up " : "down ") +
                         std::to_string(UpDown1->Position()));
    }
    void BitBtn1Click(vcl::TObject*) {
        events.push_back("ok");
        if (!throwOnOk) return;
        Edit1->SetText("vor dem Fehler");
        throw std::runtime_error("Ungültiger Wert");
    }
    void BitBtn2Click(vcl::TObject*) { events.push_back("cancel"); }
    void BitBtn3Click(vcl::TObject*) { events.push_back("retry"); }
    void Timer1Timer(vcl::TObject*) { ++ticks; }

    explicit TTestForm(vcl::TComponent* AOwner) : TForm(AOwner) {}
    static const vcl::FormClass<TTestForm>& Class();

    std::vector<std::string> events;
    int eventsBeforeCreate = -1;
    int ticks = 0;
    bool throwOnOk = false;
};

}  // namespace gui_testing
