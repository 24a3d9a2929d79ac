// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/sieve_state.h"
#include "ui/number_grid.h"
#include "vcl/bit_btn.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/group_box.h"
#include "vcl/label.h"
#include "vcl/memo.h"
#include "vcl/panel.h"
#include "vcl/published.h"
#include "vcl/scroll_bar.h"
#include "vcl/shape.h"
#include "vcl/status_bar.h"
#include "vcl/timer.h"
#include "vcl/up_down.h"

namespace ui {

using vcl::TObject;

// The main window. Its controls come from the window description; all the
// program's behaviour sits in its handlers.
class TForm1 : public vcl::TForm {
  public:
    vcl::TPanel* Panel1 = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TStatusBar* StatusBar1 = nullptr;
    vcl::TScrollBar* ScrollBar1 = nullptr;
    vcl::TStaticText* StaticText1 = nullptr;
    vcl::TStaticText* StaticText2 = nullptr;
    vcl::TGroupBox* GroupBox3 = nullptr;
    vcl::TStaticText* StaticText3 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    vcl::TBitBtn* BitBtn2 = nullptr;
    vcl::TBitBtn* BitBtn3 = nullptr;
    vcl::TTimer* Timer1 = nullptr;
    vcl::TScrollBar* ScrollBar2 = nullptr;
    vcl::TStaticText* StaticText4 = nullptr;
    vcl::TStaticText* StaticText5 = nullptr;
    vcl::TUpDown* UpDown1 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TStaticText* StaticText6 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TBitBtn* BitBtn4 = nullptr;
    vcl::TStaticText* StaticText7 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TStaticText* StaticText8 = nullptr;
    vcl::TGroupBox* GroupBox4 = nullptr;
    vcl::TShape* Shape1 = nullptr;
    vcl::TShape* Shape2 = nullptr;
    vcl::TShape* Shape3 = nullptr;
    vcl::TStaticText* StaticText9 = nullptr;
    vcl::TStaticText* StaticText10 = nullptr;
    vcl::TStaticText* StaticText11 = nullptr;
    vcl::TStaticText* StaticText12 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TStaticText* StaticText13 = nullptr;
    vcl::TStaticText* StaticText14 = nullptr;
    vcl::TStaticText* StaticText15 = nullptr;
    vcl::TStaticText* StaticText16 = nullptr;
    vcl::TStaticText* StaticText17 = nullptr;
    vcl::TLabel* Label5 = nullptr;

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

}  // namespace ui
