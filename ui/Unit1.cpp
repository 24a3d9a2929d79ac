// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/decimal_text.h"
#include "engine/sieve_step.h"
#include "ui/Unit1_form.h"
#include "ui/interval_text.h"
#include "ui/spoken.h"
#include "ui/tones.h"
#include "vcl/access/accessible.h"
#include "vcl/bus/bus.h"

namespace ui {

using engine::DecimalText;

TForm1* Form1 = nullptr;
engine::SieveState SieveState;
NumberGridTable NumberGrid;
vcl::TTonePlayer* RunTones = nullptr;

namespace {

// A run's course, told to a blind pupil wherever the keyboard focus is; the
// window shows it anyway. What answers the pupil's own key is heard at once,
// what the run does of itself in its turn, a prime only if speech keeps pace.
void Answer(const std::string& text) {
    vcl::AnnounceAnswer(*Form1, text);
}
void SayEvent(const std::string& text) {
    vcl::AnnounceEvent(*Form1, text);
}
void SayProgress(const std::string& text) {
    vcl::AnnounceProgress(*Form1, text);
}

// Shows each report of a step as it comes; the window shows them all together
// once the tick has returned.
class TickReports final : public engine::SieveReports {
  public:
    void CompositeMarked(Number n) override {
        PaintNumberCell(n, vcl::clSkyBlue);
        ++marked;
    }
    void NumberExamined(Number n) override { Form1->Label4->SetCaption(DecimalText(n)); }
    void PrimeRecorded(Number q) override {
        PaintNumberCell(q, vcl::clLime);
        Form1->StatusBar1->Panel(3).SetText(DecimalText(q));
        Form1->Memo1->SetText(SieveState.PrimeListText);
        // Where the list has the focus, the screen reader reads what it
        // gains: the prime is heard once.
        if (!Form1->Memo1->Focused()) SayProgress("Primzahl " + std::to_string(q));
        recorded = q;
    }

    int marked = 0;
    std::optional<Number> recorded;
};

// Read anew at each use, not kept from the start of a run: a slider moved between two ticks gives
// the next SieveStep the new bound.
Number RangeBound() {
    return Form1->ScrollBar2->Position();
}

// The window slider moved by `pages` of 400 numbers, as its page keys move
// it, or said to stand at its end.
void ShowPages(TForm1& form, int pages) {
    vcl::TScrollBar& slider = *form.ScrollBar1;
    const int before = slider.Position();
    slider.SetPosition(before + pages * slider.LargeChange());
    const int now = slider.Position();
    if (now != before)
        Answer(ShownNumbers(now));
    else
        Answer(ShownNumbers(now) + (pages < 0 ? ", Anfang" : ", Ende"));
}

// The run as heard: on while the desktop says a screen reader runs, until
// the pupil chooses with Ctrl+T, which says what it chose.
void MakeRunAudible(TForm1& form) {
    RunTones = new vcl::TTonePlayer(&form);
    RunTones->SetEnabled(false);
    auto chosen = std::make_shared<bool>(false);
    vcl::bus::WatchScreenReader(form.Window(), [chosen](bool running) {
        if (!*chosen) RunTones->SetEnabled(running);
    });
    form.OnShortCut = [chosen](QKeyCombination key) {
        if (key != QKeyCombination(Qt::ControlModifier, Qt::Key_T)) return false;
        *chosen = true;
        RunTones->SetEnabled(!RunTones->Enabled());
        Answer(RunTones->Enabled() ? "Töne an" : "Töne aus");
        return true;
    };
}

// What a blind pupil cannot see: which caption names which figure of the
// status bar; the keys that work from anywhere (told with OK, which a Tab
// cycle passes); that a key at a limit or an edge did nothing, and where it
// stopped; the state of the run, when Enter or Escape finds no button to
// click and when F1 asks for it.
void DescribeForScreenReaders(TForm1& form) {
    for (int caption : {0, 2, 4, 6})
        form.StatusBar1->Panel(caption + 1).SetLabelIndex(caption);
    form.BitBtn1->AccessibleDescription = [] {
        return std::string(
            "Strg+Plus und Strg+Minus ändern das Intervall, F6 führt ins Zahlenfeld, "
            "F1 sagt den Stand, Strg+T schaltet die Töne");
    };
    form.UpDown1->OnKeyAtLimit = [&form](vcl::TUDBtnType button) {
        Answer(SpokenSeconds(form.UpDown1->Position()) + ", " +
               (button == vcl::TUDBtnType::btNext ? "längstes" : "kürzestes") + " Intervall");
    };
    form.ScrollBar1->OnKeyAtLimit = [&form](bool towardsMax) {
        Answer(ShownNumbers(form.ScrollBar1->Position()) + (towardsMax ? ", Ende" : ", Anfang"));
    };
    form.ScrollBar2->OnKeyAtLimit = [&form](bool towardsMax) {
        Answer(std::to_string(form.ScrollBar2->Position()) +
               (towardsMax ? ", größter Bereich" : ", kleinster Bereich"));
    };
    NumberGridCursor->OnKeyAtEdge = [](vcl::TCellCursor::TEdge edge) {
        Answer(EdgeText(NumberGridCursor->Current()->Caption(), edge));
    };
    NumberGridCursor->OnPageKey = [&form](int pages) { ShowPages(form, pages); };
    // F1 again within two seconds: the keys instead of the summary.
    form.OnKeyUnanswered =
        [&form, lastHelp = std::chrono::steady_clock::time_point{}](vcl::TDialogKey key) mutable {
            if (key != vcl::TDialogKey::Help) return Answer(StateWithWayOn(form));
            const auto now = std::chrono::steady_clock::now();
            if (now - lastHelp < std::chrono::seconds(2)) {
                lastHelp = {};
                return Answer(KeysSummary());
            }
            lastHelp = now;
            Answer(SieveSummary(form, SieveState));
        };
}

}  // namespace

void TForm1::FormCreate(TObject*) {
    engine::ResetSieve(SieveState);
    BuildGrid();
    PaintNumberCell(2, vcl::clLime);
    DescribeForScreenReaders(*this);
    MakeRunAudible(*this);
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
    Answer(StartedText(*this));
}

void TForm1::BitBtn4Click(TObject*) {
    if (BitBtn4->Kind() == vcl::TBitBtnKind::bkCancel) {
        BitBtn4->SetKind(vcl::TBitBtnKind::bkOK);
        BitBtn4->SetCaption("Weiter");
        Timer1->SetEnabled(false);
        RunTones->Stop();
        Answer(StateWithWayOn(*this));
    } else {
        BitBtn4->SetKind(vcl::TBitBtnKind::bkCancel);
        BitBtn4->SetCaption("STOP");
        Timer1->SetEnabled(true);
        Answer("fortgesetzt. Anhalten mit Escape");
    }
}

void TForm1::BitBtn2Click(TObject*) {
    Timer1->SetEnabled(false);
    RunTones->Stop();
    BitBtn1->SetEnabled(true);
    BitBtn4->SetEnabled(false);
    engine::ClearExaminedSet(SieveState);
    PaintGridForReset();
    engine::RebuildPrimeList(SieveState, RangeBound());
    Memo1->SetText(SieveState.PrimeListText);
    PaintNumberCell(2, vcl::clLime);
    Answer(ResetText(*this));
}

void TForm1::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    TickReports reports;
    const bool goesOn = engine::SieveStep(SieveState, RangeBound(), reports);
    RunTones->Play(StepTones(reports.marked, reports.recorded));
    if (goesOn)
        Timer1->SetEnabled(true);
    else
        SayEvent("Lauf beendet. Wiederholen mit Alt+W");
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
    Answer(SpokenSeconds(U));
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
