// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard focus and the prime list as a user meets them with mouse and
// keyboard: which button Enter clicks and shows it, where the focus is seen,
// and the memo keeping the user's place while the list grows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <string>
#include <vector>

#include "run_control_fixture.h"
#include "ui/number_grid.h"
#include "vcl/access/accessible.h"
#include "vcl/paint/colors.h"

namespace {

using gui_testing::RunState;

class FocusTest : public gui_testing::RunControlTest {
  protected:
    void FocusOn(vcl::TControl* control) {
        control->Widget()->setFocus(Qt::TabFocusReason);
        gui_testing::Settle();
    }
    // Whether the button shows the dark outer frame of the button Enter clicks.
    static bool Framed(const vcl::TBitBtn* button) {
        const QImage image = button->Widget()->grab().toImage();
        return image.pixel(0, image.height() / 2) == vcl::ToQColor(vcl::cl3DDkShadow).rgb();
    }
    // A key as the user presses it: to the control with the focus, or the window.
    void Press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form->Window(), key);
        gui_testing::Settle();
    }
    QPlainTextEdit& Memo() const { return *static_cast<QPlainTextEdit*>(form->Memo1->Widget()); }
    QScrollBar& MemoBar() const { return *Memo().verticalScrollBar(); }
    void BringState(RunState state) {
        if (state == RunState::Idle) return;
        Click(form->BitBtn1);
        if (state == RunState::Paused) Click(form->BitBtn4);
    }
    // A run to 32767 until the list holds `primes` numbers, then paused.
    void ListPrimes(int primes) {
        RangeTo(32767);
        Click(form->BitBtn1);
        for (int i = 0; i < primes; ++i)
            Tick();
        Click(form->BitBtn4);
    }
    std::vector<vcl::TBitBtn*> Buttons() const {
        return {form->BitBtn1, form->BitBtn2, form->BitBtn3, form->BitBtn4};
    }
};

struct FrameCase {
    RunState state;
    const char* focus;   // the control that holds the focus
    const char* framed;  // the button Enter clicks then, or ""
};

std::string FrameCaseName(const ::testing::TestParamInfo<FrameCase>& info) {
    const char* state = info.param.state == RunState::Idle      ? "Idle"
                        : info.param.state == RunState::Running ? "Running"
                                                                : "Paused";
    return std::string(state) + "_focus_" + info.param.focus;
}

class DefaultFrame : public FocusTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DefaultFrame, ShowsTheButtonEnterWouldClick) {
    BringState(GetParam().state);
    auto* focus = dynamic_cast<vcl::TControl*>(form->FindComponent(GetParam().focus));
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(focus->Enabled());
    FocusOn(focus);
    for (vcl::TBitBtn* button : Buttons())
        EXPECT_EQ(Framed(button), button->Name() == GetParam().framed) << button->Name();
}

// Enter clicks the focused button; elsewhere the enabled default button (OK,
// or Weiter while paused); in the memo it makes a new line.
INSTANTIATE_TEST_SUITE_P(FocusAndRunState, DefaultFrame,
                         ::testing::Values(FrameCase{RunState::Idle, "ScrollBar1", "BitBtn1"},
                                           FrameCase{RunState::Idle, "ScrollBar2", "BitBtn1"},
                                           FrameCase{RunState::Idle, "Memo1", ""},
                                           FrameCase{RunState::Idle, "BitBtn1", "BitBtn1"},
                                           FrameCase{RunState::Idle, "BitBtn2", "BitBtn2"},
                                           FrameCase{RunState::Idle, "BitBtn3", "BitBtn3"},
                                           FrameCase{RunState::Running, "ScrollBar1", ""},
                                           FrameCase{RunState::Running, "Memo1", ""},
                                           FrameCase{RunState::Running, "BitBtn4", "BitBtn4"},
                                           FrameCase{RunState::Running, "BitBtn2", "BitBtn2"},
                                           FrameCase{RunState::Paused, "ScrollBar1", "BitBtn4"},
                                           FrameCase{RunState::Paused, "Memo1", ""},
                                           FrameCase{RunState::Paused, "BitBtn3", "BitBtn3"},
                                           FrameCase{RunState::Paused, "BitBtn4", "BitBtn4"}),
                         FrameCaseName);

// A button that loses the focus by being disabled hands it to the button
// that now leads on: the one Enter clicks, else the one Esc clicks; never to
// the bare window, where a screen reader's user hears nothing.
struct HandOverCase {
    const char* name;
    std::vector<const char*> clicks;  // buttons clicked first, in turn
    const char* focus;                // where the key is pressed
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    const char* then;  // the control that holds the focus after the key
};

class TheFocusOfADisabledButton : public FocusTest,
                                  public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(TheFocusOfADisabledButton, GoesToTheButtonThatLeadsOn) {
    for (const char* button : GetParam().clicks)
        Click(dynamic_cast<vcl::TBitBtn*>(form->FindComponent(button)));
    FocusOn(dynamic_cast<vcl::TControl*>(form->FindComponent(GetParam().focus)));
    QTest::keyClick(QApplication::focusWidget(), GetParam().key, GetParam().modifiers);
    gui_testing::Settle();
    EXPECT_EQ(gui_testing::FocusedName(*form), GetParam().then);
}

INSTANTIATE_TEST_SUITE_P(
    RunControl, TheFocusOfADisabledButton,
    ::testing::Values(
        // OK starts a run and is disabled: STOP, which Esc clicks, leads on.
        HandOverCase{"EnterOnOk", {}, "BitBtn1", Qt::NoModifier, Qt::Key_Return, "BitBtn4"},
        // A reset disables the focused STOP or Weiter: OK, which Enter clicks.
        HandOverCase{"AltWOnStop", {"BitBtn1"}, "BitBtn4", Qt::AltModifier, Qt::Key_W, "BitBtn1"},
        HandOverCase{"AltWOnWeiter",
                     {"BitBtn1", "BitBtn4"},
                     "BitBtn4",
                     Qt::AltModifier,
                     Qt::Key_W,
                     "BitBtn1"},
        // After a reset while paused the button keeps Weiter's kind, the
        // default: Enter on OK leads to it.
        HandOverCase{"EnterOnOkAfterAResetWhilePaused",
                     {"BitBtn1", "BitBtn4", "BitBtn2"},
                     "BitBtn1",
                     Qt::NoModifier,
                     Qt::Key_Return,
                     "BitBtn4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusTest, AfterAClickOnOkEscPausesAndEnterResumes) {
    Click(form->BitBtn1);  // the click takes the focus to OK, which is then disabled
    EXPECT_EQ(gui_testing::FocusedName(*form), "BitBtn4");
    Press(Qt::Key_Escape);
    EXPECT_EQ(State(), RunState::Paused);
    EXPECT_TRUE(Framed(form->BitBtn4));
    Press(Qt::Key_Return);
    EXPECT_EQ(State(), RunState::Running);
}

// F6 leads into the grid and back; the arrows, Home and End walk it, each
// step heard as the cell it reaches; the cell last visited is where F6 leads
// next time. The Tab order does not know it.
TEST_F(FocusTest, F6WalksTheGridCellByCellAndLeadsBack) {
    vcl::TCellCursor* cursor = ui::NumberGridCursor;
    FocusOn(form->ScrollBar2);
    Press(Qt::Key_F6);
    ASSERT_TRUE(cursor->Focused());
    EXPECT_EQ(cursor->CurrentIndex(), 0);
    // The cursor's node, as a reader asks for it anew after each move: the
    // cell's words as its text, with the caret before the number (a braille
    // display shows the text from the caret on), and no name, which would
    // come first.
    const auto node = [cursor] { return vcl::AccessibleOf(cursor); };
    const auto words = [&node] {
        QAccessibleTextInterface* text = node()->textInterface();
        return text ? text->text(0, text->characterCount()).toStdString() : std::string();
    };
    EXPECT_EQ(words(), "1, außerhalb der zu untersuchenden Menge");
    EXPECT_EQ(node()->text(QAccessible::Name), QString());
    EXPECT_EQ(node()->textInterface()->cursorPosition(), 0);
    EXPECT_EQ(node()->rect(), vcl::AccessibleOf(ui::NumberGrid[1])->rect());
    struct Step {
        Qt::Key key;
        int cell;  // 1 ... 400
    };
    for (const Step step : {Step{Qt::Key_Right, 2}, Step{Qt::Key_Down, 22}, Step{Qt::Key_End, 40},
                            Step{Qt::Key_Right, 41}, Step{Qt::Key_Up, 21}, Step{Qt::Key_Home, 21},
                            Step{Qt::Key_Left, 20}, Step{Qt::Key_Home, 1}, Step{Qt::Key_Left, 1},
                            Step{Qt::Key_Up, 1}}) {
        Press(step.key);
        EXPECT_EQ(cursor->CurrentIndex() + 1, step.cell) << step.key;
    }
    Press(Qt::Key_Down);
    EXPECT_EQ(words(), "21, außerhalb der zu untersuchenden Menge");
    Press(Qt::Key_Escape);
    EXPECT_EQ(gui_testing::FocusedName(*form), "ScrollBar2");
    EXPECT_EQ(State(), RunState::Idle);
    EXPECT_TRUE(node()->rect().isEmpty()) << "the mouse finds the cells themselves";
    Press(Qt::Key_Tab);
    EXPECT_NE(gui_testing::FocusedName(*form), "");  // on to a tab stop, not into the grid
    EXPECT_FALSE(cursor->Focused());
    Press(Qt::Key_F6);
    EXPECT_EQ(cursor->CurrentIndex() + 1, 21);  // where it was left
    Press(Qt::Key_Return);                      // OK, the default button, from the grid
    EXPECT_EQ(State(), RunState::Running);
    Press(Qt::Key_F6);
    EXPECT_FALSE(cursor->Focused());
}

// The focus stays with the window, but Tab knows where it was.
TEST_F(FocusTest, EveryTabStopShowsTheFocus) {
    for (vcl::TControl* control : form->TabOrderList()) {
        if (!control->Enabled()) continue;
        FocusOn(control);
        const QImage focused = control->Widget()->grab().toImage();
        FocusOn(control == form->BitBtn3 ? form->BitBtn2 : form->BitBtn3);
        const QImage unfocused = control->Widget()->grab().toImage();
        int differing = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                differing += focused.pixel(x, y) != unfocused.pixel(x, y);
        // A frame around or inside the control: at least most of one edge.
        EXPECT_GE(differing, control->Width() / 2) << control->Name();
    }
}

TEST_F(FocusTest, AClickInTheScrolledMemoPlacesTheCaretThereAndKeepsTheView) {
    ListPrimes(300);
    ASSERT_GT(MemoBar().maximum(), 0);
    MemoBar().setValue(0);
    gui_testing::Settle();
    // The first "13" in the list, as the memo shows it now.
    const std::string& list = form->Memo1->Text();
    const int offset = int(list.find("13 "));
    QTextCursor at(Memo().document());
    at.setPosition(offset + 1);
    const QPoint point = Memo().cursorRect(at).center();
    QTest::mouseClick(Memo().viewport(), Qt::LeftButton, {}, point);
    gui_testing::Settle();
    EXPECT_EQ(MemoBar().value(), 0);
    const int caret = Memo().textCursor().position();
    EXPECT_GE(caret, offset);
    EXPECT_LE(caret, offset + 2);
}

TEST_F(FocusTest, AClickOnTheMemosScrollBarLeavesTheFocusWhereItWas) {
    ListPrimes(300);
    FocusOn(form->BitBtn2);
    QScrollBar& bar = MemoBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, 30));
    gui_testing::Settle();
    EXPECT_EQ(gui_testing::FocusedName(*form), "BitBtn2");
    EXPECT_LT(bar.value(), bar.maximum());  // the click scrolled the list
    Press(Qt::Key_Escape);                  // the keys still reach the buttons
    Press(Qt::Key_Return);
    EXPECT_EQ(State(), RunState::Idle);  // Enter clicked the focused Wiederholen
}

TEST_F(FocusTest, TheViewFollowsTheEndWhileItShowsItAndStaysWhereTheUserScrolled) {
    ListPrimes(300);
    EXPECT_EQ(MemoBar().value(), MemoBar().maximum());
    Click(form->BitBtn4);  // Weiter
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(MemoBar().value(), MemoBar().maximum());

    const int scrolledUp = MemoBar().maximum() - 3;
    MemoBar().setValue(scrolledUp);
    const int lines = MemoBar().maximum();
    for (int i = 0; i < 30; ++i)
        Tick();
    ASSERT_GT(MemoBar().maximum(), lines);
    EXPECT_EQ(MemoBar().value(), scrolledUp);
}

TEST_F(FocusTest, ASelectionMadeDuringARunSurvivesTheTicksAndCanBeCopied) {
    RangeTo(2000);
    Click(form->BitBtn1);
    for (int i = 0; i < 5; ++i)
        Tick();
    QTest::mouseClick(Memo().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    Key(form->Memo1, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        Key(form->Memo1, Qt::Key_Right, Qt::ShiftModifier);
    const QString selected = Memo().textCursor().selectedText();
    ASSERT_EQ(selected.size(), 5);
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_GT(form->Memo1->Text().size(), 40u);
    EXPECT_EQ(Memo().textCursor().selectedText(), selected);
    Key(form->Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), selected);

    // A text that really differs puts caret and view back to its start.
    Click(form->BitBtn4);
    RangeTo(10);
    Click(form->BitBtn2);
    EXPECT_EQ(Memo().textCursor().position(), 0);
    EXPECT_FALSE(Memo().textCursor().hasSelection());
}

}  // namespace
