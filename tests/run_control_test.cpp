// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <numeric>

#include "run_control_fixture.h"
#include "wait.h"

namespace {

using gui_testing::RunControlTest;
using gui_testing::RunState;
using gui_testing::WaitUntil;

// Drives the main window's form through button clicks, keys and timer ticks, and checks what its
// captions, panels, list and grid colours show afterwards. BitBtn1 starts a run, a tick carries
// out one sieve step, BitBtn4 pauses or resumes, and BitBtn2 resets. The range is 10 unless a test
// calls RangeTo, so a full run takes four ticks: three record 3, 5 and 7, and the fourth finds
// nothing and ends it. Most tests call Tick() to advance without waiting; those about the
// countdown wait for the real timer with WaitUntil. The helper here builds an expected cell set
// with both ends included.
std::set<int> Range(int from, int to) {
    std::set<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.insert(n);
    return numbers;
}

TEST_F(RunControlTest, TypicalRunToThirty) {
    RangeTo(30);
    EXPECT_EQ(form->Label2->Caption(), "30");
    EXPECT_EQ(Panel(5), "30");
    Click(form->BitBtn1);
    EXPECT_EQ(State(), RunState::Running);
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
    // Starting turns the cells of the range silver, both ends included, except 2, which counts as
    // prime before the first step and is lime at once.
    std::set<int> silver = Range(1, 30);
    silver.erase(2);
    EXPECT_EQ(CellsOf(vcl::clSilver), silver);
    EXPECT_EQ(CellsOf(vcl::clLime), (std::set<int>{2}));

    const int primes[] = {3, 5, 7, 11, 13, 17, 19, 23, 29};
    std::string list;
    // The first tick starts from 2 and records 3, so the list of recorded primes begins with 3 and
    // 2 never enters the memo here.
    for (int q : primes) {
        SCOPED_TRACE("recording " + std::to_string(q));
        Tick();
        list += std::to_string(q) + " ";
        // A step examines the numbers up to one below the range end, so this reads 29 from the
        // first tick on, whichever prime was recorded.
        EXPECT_EQ(form->Label4->Caption(), "29");
        EXPECT_EQ(Panel(3), std::to_string(q));
        EXPECT_EQ(form->Memo1->Text(), list);
        EXPECT_TRUE(form->Timer1->Enabled());
        EXPECT_TRUE(CellsOf(vcl::clLime).contains(q));
    }
    // 30 is missing although it is composite: the range end is not examined, so its cell keeps its
    // silver, as does 1, which is neither prime nor composite.
    EXPECT_EQ(CellsOf(vcl::clSkyBlue),
              (std::set<int>{4, 6, 8, 9, 10, 12, 14, 15, 16, 18, 20, 21, 22, 24, 25, 26, 27, 28}));
    EXPECT_EQ(CellsOf(vcl::clLime), (std::set<int>{2, 3, 5, 7, 11, 13, 17, 19, 23, 29}));

    Tick();  // finds nothing below 30: the run has ended
    EXPECT_EQ(State(), RunState::Ended);
    EXPECT_EQ(form->Memo1->Text(), list);
    EXPECT_EQ(Panel(3), "29");
}

TEST_F(RunControlTest, RunToTenTickByTick) {
    Click(form->BitBtn1);
    EXPECT_EQ(CellsOf(vcl::clSilver), (std::set<int>{1, 3, 4, 5, 6, 7, 8, 9, 10}));
    const struct {
        std::set<int> skyBlue;
        const char* panel;
        const char* memo;
    } ticks[] = {
        {{4, 6, 8}, "3", "3 "}, {{4, 6, 8, 9}, "5", "3 5 "}, {{4, 6, 8, 9}, "7", "3 5 7 "}};
    for (const auto& tick : ticks) {
        Tick();
        EXPECT_EQ(CellsOf(vcl::clSkyBlue), tick.skyBlue);
        EXPECT_EQ(form->Label4->Caption(), "9");
        EXPECT_EQ(Panel(3), tick.panel);
        EXPECT_EQ(form->Memo1->Text(), tick.memo);
        EXPECT_EQ(State(), RunState::Running);
    }
    // The fourth tick looks at 8 and 9 after the prime 7 and finds no new prime. That ends the
    // run, and the last prime and last examined number stay on display.
    Tick();
    EXPECT_EQ(State(), RunState::Ended);
    EXPECT_FALSE(form->BitBtn1->Enabled());
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
    EXPECT_EQ(Panel(3), "7");
    EXPECT_EQ(form->Label4->Caption(), "9");
    EXPECT_EQ(Panel(1), "Inaktiv");
    EXPECT_EQ(form->Label5->Caption(), "3");
}

TEST_F(RunControlTest, StopPausesAndWeiterResumesAfterOneFullInterval) {
    Click(form->BitBtn1);
    ASSERT_TRUE(WaitUntil([this] { return Panel(3) == "3"; }));  // the real timer ticked
    Click(form->BitBtn4);
    EXPECT_EQ(State(), RunState::Paused);
    EXPECT_EQ(form->BitBtn4->Caption(), "Weiter");
    EXPECT_EQ(form->BitBtn4->Kind(), vcl::TBitBtnKind::bkOK);
    EXPECT_TRUE(form->BitBtn4->Default());
    EXPECT_EQ(form->Timer1->RemainingTime(), -1);  // no countdown, so no tick while paused
    gui_testing::RunPending();
    EXPECT_EQ(Panel(3), "3");

    Click(form->BitBtn4);
    // Resuming has to start a whole new interval. The limit of 40 leaves about 60 ms for the click
    // and the check on a slow machine.
    EXPECT_EQ(State(), RunState::Running);
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
    EXPECT_GT(form->Timer1->RemainingTime(), 40);  // a fresh countdown of 100 ms
    ASSERT_TRUE(WaitUntil([this] { return Panel(3) == "5"; }));
}

TEST_F(RunControlTest, WiederholenWhilePausedThenARunThatReadsWeiter) {
    Click(form->BitBtn1);
    Tick();
    Click(form->BitBtn4);
    // A reset while paused does not touch the button: it still reads Weiter when the next run
    // starts, so caption and state disagree until it is clicked.
    Click(form->BitBtn2);
    EXPECT_EQ(State(), RunState::Idle);
    EXPECT_EQ(form->BitBtn4->Caption(), "Weiter");
    EXPECT_EQ(form->BitBtn4->Kind(), vcl::TBitBtnKind::bkOK);

    Click(form->BitBtn1);
    EXPECT_EQ(State(), RunState::Running);
    EXPECT_EQ(form->BitBtn4->Caption(), "Weiter");
    Click(form->BitBtn4);  // turns into STOP, the run goes on
    EXPECT_EQ(State(), RunState::Running);
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
    // Only this second click pauses, since the first one was spent on changing the caption back to
    // STOP.
    Click(form->BitBtn4);
    EXPECT_EQ(State(), RunState::Paused);
}

TEST_F(RunControlTest, AStepThatEndsARunReadingWeiterLeavesItPaused) {
    Click(form->BitBtn1);
    // Pausing and then resetting before any tick is the way to get a run whose button reads
    // Weiter; no prime has been recorded yet, so the run still needs all four ticks.
    Click(form->BitBtn4);
    Click(form->BitBtn2);
    Click(form->BitBtn1);  // running, the button reads Weiter
    for (int i = 0; i < 4; ++i)
        Tick();
    // The same four ticks end in Ended when the button reads STOP. With Weiter on it the finished
    // run counts as paused, so the caption at the moment of the last tick decides the state.
    EXPECT_EQ(State(), RunState::Paused);
    EXPECT_EQ(form->Memo1->Text(), "2 3 5 7 ");  // the reset put 2 in front
}

TEST_F(RunControlTest, WiederholenDuringARun) {
    Click(form->BitBtn1);
    Tick();
    Tick();
    Click(form->BitBtn2);
    EXPECT_EQ(State(), RunState::Idle);
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
    // The reset repaints the grid to one lime cell, 2, and 399 cells in the menu colour, 400 in
    // all. The sieve's own results survive it: the list is rebuilt with 2 in front, and the
    // current prime stays 5.
    EXPECT_EQ(CellsOf(vcl::clLime), (std::set<int>{2}));
    EXPECT_EQ(CellsOf(vcl::clMenu).size(), 399u);
    EXPECT_EQ(form->Memo1->Text(), "2 3 5 ");
    EXPECT_EQ(form->Label4->Caption(), "9");
    EXPECT_EQ(Panel(3), "5");
    EXPECT_EQ(form->Timer1->RemainingTime(), -1);  // no countdown, so no further tick
    gui_testing::RunPending();
    EXPECT_EQ(Panel(3), "5");

    Click(form->BitBtn1);  // the grid takes its colours from the flags again
    EXPECT_EQ(CellsOf(vcl::clSkyBlue), (std::set<int>{4, 6, 8, 9}));
    EXPECT_EQ(CellsOf(vcl::clLime), (std::set<int>{2, 3, 5}));
    // After two ticks 7 is not yet recorded, 10 is the unexamined range end and 1 is neither prime
    // nor composite, so these three have no flag to colour them by.
    EXPECT_EQ(CellsOf(vcl::clSilver), (std::set<int>{1, 7, 10}));
    Tick();  // and goes on from the current prime
    EXPECT_EQ(Panel(3), "7");
    EXPECT_EQ(form->Memo1->Text(), "2 3 5 7 ");
}

TEST_F(RunControlTest, StartAfterACompletedRunEndsAfterOneTick) {
    Click(form->BitBtn1);
    for (int i = 0; i < 4; ++i)
        Tick();
    ASSERT_EQ(State(), RunState::Ended);
    EXPECT_FALSE(form->BitBtn1->Enabled());  // Start is offered only when idle
    Click(form->BitBtn2);
    Click(form->BitBtn1);
    // The reset kept 7 as the current prime, so the new run has only 8 and 9 left to look at and
    // ends at once, adding nothing to the list.
    Tick();
    EXPECT_EQ(State(), RunState::Ended);
    EXPECT_EQ(form->Memo1->Text(), "2 3 5 7 ");
}

TEST_F(RunControlTest, StopAfterTheEndThenWeiterBringsOneTick) {
    Click(form->BitBtn1);
    for (int i = 0; i < 4; ++i)
        Tick();
    // A marker text that a tick overwrites. Without it the 9 left by the finished run would
    // satisfy the later check even if no tick had come.
    form->Label4->SetCaption("?");
    Click(form->BitBtn4);
    EXPECT_EQ(State(), RunState::Paused);
    EXPECT_EQ(form->BitBtn4->Caption(), "Weiter");
    Click(form->BitBtn4);
    // The resumed timer switches itself off when its one tick finds no prime. This wait would also
    // succeed at once had the click not started the timer, which is why the label is checked next.
    ASSERT_TRUE(WaitUntil([this] { return !form->Timer1->Enabled(); }));
    EXPECT_EQ(form->Label4->Caption(), "9");  // it examined 8 and 9 again
    EXPECT_EQ(Panel(3), "7");
    EXPECT_EQ(State(), RunState::Ended);
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
}

TEST_F(RunControlTest, ARangeRaisedWhilePausedIsUsedAfterWeiter) {
    Click(form->BitBtn1);
    Tick();
    Click(form->BitBtn4);
    RangeTo(30);
    EXPECT_EQ(form->Label2->Caption(), "30");
    EXPECT_EQ(Panel(5), "30");
    Click(form->BitBtn4);
    // This tick sieves with 3 up to 29 instead of 9, so it marks 27 and still records 5 as the
    // next prime.
    Tick();
    EXPECT_EQ(form->Label4->Caption(), "29");
    EXPECT_EQ(Panel(3), "5");
    EXPECT_TRUE(CellsOf(vcl::clSkyBlue).contains(27));
    EXPECT_EQ(form->Timer1->Interval(), 100);  // the range leaves the interval alone
}

TEST_F(RunControlTest, EnterAndEscInEachState) {
    QWidget* bar = form->ScrollBar1->Widget();
    // The scroll bar lets Enter and Esc through to the form's buttons. The memo, tested at the
    // end, uses Enter itself.
    bar->setFocus();
    Key(form->ScrollBar1, Qt::Key_Escape);
    EXPECT_EQ(State(), RunState::Idle);
    Key(form->ScrollBar1, Qt::Key_Return);
    EXPECT_EQ(State(), RunState::Running);
    Key(form->ScrollBar1, Qt::Key_Return);  // the default button is disabled now
    EXPECT_EQ(State(), RunState::Running);
    Key(form->ScrollBar1, Qt::Key_Escape);
    EXPECT_EQ(State(), RunState::Paused);
    // Esc only ever stops: a second press must not act as Weiter. Resuming is left to Enter, which
    // reaches BitBtn4 as the default button while paused.
    Key(form->ScrollBar1, Qt::Key_Escape);
    EXPECT_EQ(State(), RunState::Paused);
    Key(form->ScrollBar1, Qt::Key_Return);
    EXPECT_EQ(State(), RunState::Running);
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_EQ(State(), RunState::Ended);
    Key(form->ScrollBar1, Qt::Key_Escape);
    EXPECT_EQ(State(), RunState::Paused);

    form->Memo1->Widget()->setFocus();
    Key(form->Memo1, Qt::Key_Return);  // the memo keeps Enter
    EXPECT_EQ(State(), RunState::Paused);
}

TEST_F(RunControlTest, UpDownSetsTheIntervalWithinItsLimits) {
    UpDownArrow(false);  // at 100 nothing moves
    EXPECT_EQ(form->UpDown1->Position(), 100);
    EXPECT_EQ(form->Edit1->Text(), "0,1");
    EXPECT_EQ(Panel(7), "100");
    const struct {
        int clicks;
        bool up;
        int ms;
        const char* text;
    } steps[] = {{8, true, 900, "0,9"},   {1, true, 1000, "1,0"}, {1, true, 1100, "1,100"},
                 {1, false, 1000, "1,0"}, {1, false, 900, "0,9"}, {16, true, 2500, "2,500"},
                 {25, true, 5000, "5,0"}, {1, true, 5000, "5,0"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.ms);
        for (int i = 0; i < step.clicks; ++i)
            UpDownArrow(step.up);
        EXPECT_EQ(form->UpDown1->Position(), step.ms);
        EXPECT_EQ(form->Timer1->Interval(), step.ms);
        EXPECT_EQ(form->Edit1->Text(), step.text);
        EXPECT_EQ(Panel(7), std::to_string(step.ms));
    }
    // Setting the interval while idle must not start the timer.
    EXPECT_FALSE(form->Timer1->Enabled());
}

// Ctrl with plus or minus steps the interval as the arrows do, wherever the
// focus is: the up-down itself takes no Tab stop.
TEST_F(RunControlTest, CtrlPlusAndMinusStepTheIntervalFromEveryControl) {
    // The presses build on each other from 100: three up to 400, two down to 200. Ctrl with Shift
    // and minus is not a step, so the last one stays at 200.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int ms;
    } keys[] = {{Qt::Key_Plus, Qt::ControlModifier, 200},
                {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 300},  // plus on Shift
                {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 400},
                {Qt::Key_Minus, Qt::ControlModifier, 300},
                {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 200},
                {Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier, 200}};  // underscore
    for (vcl::TControl* focus : form->TabOrderList()) {
        SCOPED_TRACE(focus->Name());
        focus->Widget()->setFocus(Qt::TabFocusReason);
        gui_testing::Settle();
        for (const auto& press : keys) {
            QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
            gui_testing::Settle();
            EXPECT_EQ(form->UpDown1->Position(), press.ms) << press.key << " " << press.modifiers;
        }
        EXPECT_EQ(form->Edit1->Text(), "0,2");
        EXPECT_EQ(form->Timer1->Interval(), 200);
        // Back to 100, so that the next control in the tab order starts from the value the table
        // expects.
        UpDownArrow(false);
    }
    EXPECT_EQ(form->Memo1->Text(), "");  // nothing typed into the list
    EXPECT_FALSE(form->UpDown1->Widget()->focusPolicy() & Qt::TabFocus);
}

TEST_F(RunControlTest, ANewIntervalRestartsTheRunningCountdown) {
    // 49 steps of 100 from 100 reach the maximum of 5000, long enough for the remaining time to be
    // compared without a tick getting in between.
    for (int i = 0; i < 49; ++i)
        UpDownArrow(true);
    Click(form->BitBtn1);
    EXPECT_GT(form->Timer1->RemainingTime(), 4500);
    UpDownArrow(false);
    EXPECT_GT(form->Timer1->RemainingTime(), 4400);
    EXPECT_LE(form->Timer1->RemainingTime(), 4900);
    // 48 steps down from 4900 give 100. Had the old countdown gone on, several seconds would still
    // be left here.
    for (int i = 0; i < 48; ++i)
        UpDownArrow(false);
    EXPECT_LE(form->Timer1->RemainingTime(), 100);
    EXPECT_TRUE(WaitUntil([this] { return Panel(3) == "3"; }));
}

TEST_F(RunControlTest, AnErrorInATickStopsTheRunAndTheButtonsStillWork) {
    RangeTo(30);
    Click(form->BitBtn1);
    Tick();
    form->StatusBar1->ClearPanels();  // the next recorded prime cannot be shown
    Tick();
    ASSERT_EQ(gui_testing::ErrorBoxMessages().size(), 1u);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->BitBtn1->Enabled());
    EXPECT_TRUE(form->BitBtn4->Enabled());
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
    EXPECT_TRUE(CellsOf(vcl::clSkyBlue).contains(27));  // what the tick did before stays done
    Click(form->BitBtn4);
    EXPECT_EQ(State(), RunState::Paused);
    Click(form->BitBtn2);
    EXPECT_EQ(State(), RunState::Idle);
    // 5 is in the rebuilt list although its display failed: the step had recorded it before the
    // error, and the reset takes the list from the sieve's flags.
    EXPECT_EQ(form->Memo1->Text(), "2 3 5 ");
}

}  // namespace
