// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1.h"

#include <string>

#include "engine/decimal_text.h"
#include "engine/sieve_step.h"
#include "ui/Unit1_form.h"
#include "ui/interval_text.h"
#include "vcl/access/accessible.h"

namespace ui {

using engine::DecimalText;

TForm1* Form1 = nullptr;
engine::SieveState SieveState;
NumberGridTable NumberGrid;

namespace {

// A run's course, told to a blind pupil wherever the keyboard focus is; the
// window shows it anyway.
void Say(const std::string& text) {
    vcl::AnnounceToScreenReader(*Form1, text);
}
void SayProgress(const std::string& text) {
    vcl::AnnounceProgress(*Form1, text);
}

// Shows each report of a step as it comes; the window shows them all together
// once the tick has returned.
class TickReports final : public engine::SieveReports {
  public:
    void CompositeMarked(Number n) override { PaintNumberCell(n, vcl::clSkyBlue); }
    void NumberExamined(Number n) override { Form1->Label4->SetCaption(DecimalText(n)); }
    void PrimeRecorded(Number q) override {
        PaintNumberCell(q, vcl::clLime);
        Form1->StatusBar1->Panel(3).SetText(DecimalText(q));
        Form1->Memo1->SetText(SieveState.PrimeListText);
        // Where the list has the focus, the screen reader reads what it
        // gains: the prime is heard once.
        if (!Form1->Memo1->Focused()) SayProgress("Primzahl " + std::to_string(q));
    }
};

Number RangeBound() {
    return Form1->ScrollBar2->Position();
}

// What a blind pupil cannot see: which caption names which figure of the
// status bar, that Ctrl+Plus and Ctrl+Minus set the interval from anywhere
// and F6 leads into the grid (told with OK, which a Tab cycle passes), and
// that a key at the interval's limit did nothing.
void DescribeForScreenReaders(TForm1& form) {
    for (int caption : {0, 2, 4, 6})
        form.StatusBar1->Panel(caption + 1).SetLabelIndex(caption);
    form.BitBtn1->AccessibleDescription = [] {
        return std::string(
            "Strg+Plus und Strg+Minus ändern das Intervall, F6 führt ins Zahlenfeld");
    };
    form.UpDown1->OnKeyAtLimit = [&form](vcl::TUDBtnType button) {
        Say(IntervalText(form.UpDown1->Position()) + " Sekunden, " +
            (button == vcl::TUDBtnType::btNext ? "längstes" : "kürzestes") + " Intervall");
    };
}

}  // namespace

void TForm1::FormCreate(TObject*) {
    engine::ResetSieve(SieveState);
    BuildGrid();
    PaintNumberCell(2, vcl::clLime);
    DescribeForScreenReaders(*this);
}

void TForm1::ScrollBar1Change(TObject*) {
    ScrollGrid();
}

void TForm1::BitBtn1Click(TObject*) {
    BitBtn1->SetEnabled(false);
    BitBtn4->SetEnabled(true);
    Timer1->SetEnabled(true);
    engine::MarkExaminedSet(SieveState, RangeBound());
    PaintGridForStart();
    // Where Enter does nothing, the pupil hears what leads on.
    const bool escapePauses = BitBtn4->Kind() == vcl::TBitBtnKind::bkCancel;
    Say("Lauf gestartet bis " + std::to_string(RangeBound()) +
        (escapePauses ? ". Anhalten mit Escape" : ""));
}

void TForm1::BitBtn4Click(TObject*) {
    if (BitBtn4->Kind() == vcl::TBitBtnKind::bkCancel) {
        BitBtn4->SetKind(vcl::TBitBtnKind::bkOK);
        BitBtn4->SetCaption("Weiter");
        Timer1->SetEnabled(false);
        Say("angehalten. Weiter mit Enter");
    } else {
        BitBtn4->SetKind(vcl::TBitBtnKind::bkCancel);
        BitBtn4->SetCaption("STOP");
        Timer1->SetEnabled(true);
        Say("fortgesetzt. Anhalten mit Escape");
    }
}

void TForm1::BitBtn2Click(TObject*) {
    Timer1->SetEnabled(false);
    BitBtn1->SetEnabled(true);
    BitBtn4->SetEnabled(false);
    engine::ClearExaminedSet(SieveState);
    PaintGridForReset();
    engine::RebuildPrimeList(SieveState, RangeBound());
    Memo1->SetText(SieveState.PrimeListText);
    PaintNumberCell(2, vcl::clLime);
    Say("zurückgesetzt");
}

void TForm1::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    TickReports reports;
    if (engine::SieveStep(SieveState, RangeBound(), reports))
        Timer1->SetEnabled(true);
    else
        Say("Lauf beendet. Wiederholen mit Alt+W");
}

void TForm1::ScrollBar2Change(TObject*) {
    const DecimalText bound(ScrollBar2->Position());
    Label2->SetCaption(bound);
    StatusBar1->Panel(5).SetText(bound);
}

void TForm1::UpDown1Click(TObject*, vcl::TUDBtnType) {
    const int U = UpDown1->Position();
    Timer1->SetInterval(U);
    Edit1->SetText(IntervalText(U));
    StatusBar1->Panel(7).SetText(DecimalText(U));
    Say(IntervalText(U) + " Sekunden");
}

const vcl::FormClass<TForm1>& TForm1::Class() {
    using vcl::Method;
    using BoundForm = TForm1;
    static const vcl::FormClass<TForm1> formClass{
        .Description = Unit1Form,
        .Fields = {TFORM1_COMPONENTS(VCL_BINDING)},
        .Methods = {Method("ScrollBar1Change", &TForm1::ScrollBar1Change),
                    Method("FormCreate", &TForm1::FormCreate),
                    Method("BitBtn1Click", &TForm1::BitBtn1Click),
                    Method("Timer1Timer", &TForm1::Timer1Timer),
                    Method("ScrollBar2Change", &TForm1::ScrollBar2Change),
                    Method("UpDown1Click", &TForm1::UpDown1Click),
                    Method("BitBtn2Click", &TForm1::BitBtn2Click),
                    Method("BitBtn4Click", &TForm1::BitBtn4Click)},
        // For screen readers: the texts that name the controls and figures
        // beside them, in the order they are read. A text that labels is
        // heard with what it labels, not again when its group is entered.
        .Labels = {{"ScrollBar1", "StaticText3"},
                   {"Label1", "StaticText3"},
                   {"ScrollBar2", "StaticText6"},
                   {"Label2", "StaticText6"},
                   {"Edit1", "Label3"},
                   {"Edit1", "StaticText7"},
                   {"UpDown1", "Label3"},
                   {"UpDown1", "StaticText7"},
                   {"Label4", "StaticText12"},
                   {"Label5", "StaticText17"},
                   {"StaticText14", "StaticText13"},
                   {"StaticText15", "StaticText16"},
                   {"Memo1", "StaticText8"},
                   {"Shape1", "StaticText9"},
                   {"Shape2", "StaticText10"},
                   {"Shape3", "StaticText11"}}};
    return formClass;
}

}  // namespace ui
