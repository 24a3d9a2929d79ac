// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/sieve_state.h"
#include "ui/number_grid.h"
#include "vcl/controls/bit_btn.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/group_box.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/shape.h"
#include "vcl/controls/status_bar.h"
#include "vcl/controls/timer.h"
#include "vcl/controls/up_down.h"
#include "vcl/core/form.h"
#include "vcl/core/published.h"
#include "vcl/sound/tone_player.h"

namespace ui {

using vcl::TObject;

// Every component of the main window, once: its class and its name. The
// form's fields and their bindings to the window description come from here.
#define TFORM1_COMPONENTS(X)     \
    X(TPanel, Panel1)            \
    X(TGroupBox, GroupBox1)      \
    X(TGroupBox, GroupBox2)      \
    X(TStatusBar, StatusBar1)    \
    X(TScrollBar, ScrollBar1)    \
    X(TStaticText, StaticText1)  \
    X(TStaticText, StaticText2)  \
    X(TGroupBox, GroupBox3)      \
    X(TStaticText, StaticText3)  \
    X(TLabel, Label1)            \
    X(TBitBtn, BitBtn1)          \
    X(TBitBtn, BitBtn2)          \
    X(TBitBtn, BitBtn3)          \
    X(TTimer, Timer1)            \
    X(TScrollBar, ScrollBar2)    \
    X(TStaticText, StaticText4)  \
    X(TStaticText, StaticText5)  \
    X(TUpDown, UpDown1)          \
    X(TEdit, Edit1)              \
    X(TStaticText, StaticText6)  \
    X(TLabel, Label2)            \
    X(TBitBtn, BitBtn4)          \
    X(TStaticText, StaticText7)  \
    X(TMemo, Memo1)              \
    X(TLabel, Label3)            \
    X(TStaticText, StaticText8)  \
    X(TGroupBox, GroupBox4)      \
    X(TShape, Shape1)            \
    X(TShape, Shape2)            \
    X(TShape, Shape3)            \
    X(TStaticText, StaticText9)  \
    X(TStaticText, StaticText10) \
    X(TStaticText, StaticText11) \
    X(TStaticText, StaticText12) \
    X(TLabel, Label4)            \
    X(TStaticText, StaticText13) \
    X(TStaticText, StaticText14) \
    X(TStaticText, StaticText15) \
    X(TStaticText, StaticText16) \
    X(TStaticText, StaticText17) \
    X(TLabel, Label5)

// The main window. Its controls come from the window description; all the
// program's behaviour sits in its handlers.
class TForm1 : public vcl::TForm {
  public:
    TFORM1_COMPONENTS(VCL_FIELD)

    void ScrollBar1Change(TObject* Sender);
    void FormCreate(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void ScrollBar2Change(TObject* Sender);
    void UpDown1Click(TObject* Sender, vcl::TUDBtnType Button);
    void BitBtn2Click(TObject* Sender);
    void BitBtn4Click(TObject* Sender);

    explicit TForm1(vcl::TComponent* AOwner) : TForm(AOwner) {}
    // The window description and the names it reaches the fields and handlers by.
    static const vcl::FormClass<TForm1>& Class();
};

extern TForm1* Form1;
extern engine::SieveState SieveState;
extern NumberGridTable NumberGrid;
// What a run sounds like (ui/tones.h), made by FormCreate, owned by the window.
extern vcl::TTonePlayer* RunTones;

}  // namespace ui
