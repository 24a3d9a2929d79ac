// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <typeinfo>

#include "gui_testing.h"
#include "test_form.h"
#include "vcl/controls/group_box.h"
#include "vcl/controls/shape.h"
#include "vcl/controls/status_bar.h"
#include "vcl/core/application.h"
#include "vcl/core/changes.h"
#include "vcl/core/class_registry.h"
#include "vcl/core/form.h"
#include "vcl/core/guard.h"
#include "wait.h"
#include "window_fixture.h"

namespace {

using gui_testing::TTestForm;
using gui_testing::WaitUntil;

// Counts the paint events that reach a control: its own widget's, or those
// of its host that include its place.
class PaintCounter : public QObject {
  public:
    // Watches the widget the control is drawn on. The control is kept by reference and must
    // outlive the counter; Qt drops the filter by itself when the counter is destroyed.
    explicit PaintCounter(const vcl::TControl& control) : control_(control) {
        control.Surface()->installEventFilter(this);
    }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type is tested first because the cast to QPaintEvent holds only for paint events.
        // The region test leaves out paints of the same surface that do not touch this control.
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->region().intersects(control_.SurfaceRect()))
            ++paints;
        // Returning false passes the event on, so counting does not keep the widget from painting.
        return false;
    }

  private:
    const vcl::TControl& control_;
};

class LayerTest : public gui_testing::WindowTest<TTestForm> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Drops what was recorded while the form was created and shown, so a test sees only the
        // events it causes.
        form->events.clear();
    }

    QScrollBar* Bar() const { return static_cast<QScrollBar*>(form->ScrollBar1->Widget()); }

    // Asks the style where a part of the scroll bar lies, so the clicks hit it whatever the style
    // and the bar's size. The option is filled by hand from the bar's current state, since
    // QScrollBar's own initStyleOption is protected.
    QPoint BarPoint(QStyle::SubControl part) const {
        QStyleOptionSlider option;
        option.initFrom(Bar());
        option.subControls = QStyle::SC_All;
        option.orientation = Bar()->orientation();
        option.minimum = Bar()->minimum();
        option.maximum = Bar()->maximum();
        // The thumb's place, and with it the trough on either side, follows from this value. A
        // point is therefore good only until the bar moves.
        option.sliderPosition = Bar()->sliderPosition();
        option.sliderValue = Bar()->value();
        option.singleStep = Bar()->singleStep();
        option.pageStep = Bar()->pageStep();
        return Bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, Bar()).center();
    }
};

TEST_F(LayerTest, NoEventReachesAHandlerWhileTheDescriptionLoads) {
    // A count separate from events, which SetUp has emptied by now. The positions below show that
    // values were set during loading all the same.
    EXPECT_EQ(form->eventsBeforeCreate, 0);
    EXPECT_EQ(form->ScrollBar1->Position(), 20);
    EXPECT_EQ(form->UpDown1->Position(), 200);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->RemainingTime(), -1);
    EXPECT_EQ(form->ticks, 0);
}

TEST_F(LayerTest, AChangedValueReachesTheWidgetOnlyWhenFlushed) {
    auto* edit = static_cast<QLineEdit*>(form->Edit1->Widget());
    form->Edit1->SetText("neu");
    EXPECT_EQ(form->Edit1->Text(), "neu");
    // The control answers with the new value at once, while the widget keeps the old one until the
    // flush.
    EXPECT_EQ(edit->text(), "alt");
    vcl::FlushChanges();
    EXPECT_EQ(edit->text(), "neu");

    const int narrow = form->Label1->SurfaceRect().width();
    form->Label1->SetCaption("12345");
    // The width of a label that fits its caption lags behind in the same way: it is measured anew
    // only in the flush.
    EXPECT_EQ(form->Label1->SurfaceRect().width(), narrow);
    PaintCounter label(*form->Label1);
    vcl::FlushChanges();
    EXPECT_GT(form->Label1->SurfaceRect().width(), narrow);
    // The flush only asks for a repaint; the paint itself comes later through the event loop.
    EXPECT_TRUE(WaitUntil([&] { return label.paints > 0; }));
}

TEST_F(LayerTest, ManyChangesInOneHandlerPaintOnce) {
    PaintCounter counter(*form->Label1);
    // Sets 4997 captions, 3 to 4999, inside one event. They are passed on together when the
    // handler is done.
    vcl::Application->HandleEvent([this] {
        for (int n = 3; n < 5000; ++n)
            form->Label1->SetCaption(std::to_string(n));
    });
    ASSERT_TRUE(WaitUntil([&] { return counter.paints > 0; }));
    // The wait above ends at the first paint. Running what is still pending gives a second one the
    // chance to show up before the count is compared with 1.
    gui_testing::RunPending();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(form->Label1->Caption(), "4999");
}

TEST_F(LayerTest, AnUnchangedValueDoesNothing) {
    PaintCounter label(*form->Label1);
    PaintCounter panel(*form->Panel1);
    vcl::Application->HandleEvent([this] {
        form->Label1->SetCaption(form->Label1->Caption());
        form->Panel1->SetColor(form->Panel1->Color());
        form->Edit1->SetText("alt");
    });
    // A repaint asked for by mistake would come through the event loop, so the counts mean
    // something only after it has run.
    gui_testing::RunPending();
    EXPECT_EQ(label.paints, 0);
    EXPECT_EQ(panel.paints, 0);
}

TEST_F(LayerTest, ScrollBarReportsEveryRealChangeOnce) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int position;
        int changes;
    };
    auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(Bar(), k); }; };
    auto click = [this](QStyle::SubControl part) {
        // The point is looked up when the click happens, not when the table is built, because the
        // earlier cases have moved the thumb by then.
        return [this, part] { QTest::mouseClick(Bar(), Qt::LeftButton, {}, BarPoint(part)); };
    };
    // The cases run in order on one bar and each starts where the last one stopped. From 20 in the
    // range 10 to 1000, an arrow moves by 1 and the trough or a page key by 100, so 20 becomes 21,
    // 20, 120 and 20 again. A case with 0 changes starts at a limit and must stay silent.
    const std::vector<Case> cases{
        {"right arrow", click(QStyle::SC_ScrollBarAddLine), 21, 1},
        {"left arrow", click(QStyle::SC_ScrollBarSubLine), 20, 1},
        {"trough right of the thumb", click(QStyle::SC_ScrollBarAddPage), 120, 1},
        {"trough left of the thumb", click(QStyle::SC_ScrollBarSubPage), 20, 1},
        {"Right key", key(Qt::Key_Right), 21, 1},
        {"Left key", key(Qt::Key_Left), 20, 1},
        {"Page Down", key(Qt::Key_PageDown), 120, 1},
        {"Page Up", key(Qt::Key_PageUp), 20, 1},
        {"Home", key(Qt::Key_Home), 10, 1},
        {"Home again", key(Qt::Key_Home), 10, 0},
        {"Left at the minimum", key(Qt::Key_Left), 10, 0},
        {"left arrow at the minimum", click(QStyle::SC_ScrollBarSubLine), 10, 0},
        {"End", key(Qt::Key_End), 1000, 1},
        {"Right at the maximum", key(Qt::Key_Right), 1000, 0},
        {"trough at the maximum", click(QStyle::SC_ScrollBarAddPage), 1000, 0},
        {"Page Up from the maximum", key(Qt::Key_PageUp), 900, 1},
        {"Page Down clamped", key(Qt::Key_PageDown), 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count covers this one action only.
        form->events.clear();
        c.act();
        gui_testing::Settle();
        EXPECT_EQ(form->ScrollBar1->Position(), c.position);
        EXPECT_EQ(int(form->events.size()), c.changes);
    }
}

TEST_F(LayerTest, ScrollBarFollowsADragWithOneEventPerPosition) {
    // Taken once before the press: the moves are measured from the point where the thumb was
    // seized, not from where it has got to.
    const QPoint thumb = BarPoint(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(Bar(), Qt::LeftButton, {}, thumb);
    for (int dx = 10; dx <= 100; dx += 10)
        QTest::mouseMove(Bar(), thumb + QPoint(dx, 0));
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, thumb + QPoint(100, 0));
    gui_testing::Settle();
    // Makes sure that the loop below has pairs to compare. The number of events depends on how
    // many positions the ten moves pass through.
    ASSERT_GE(form->events.size(), 5u);
    for (std::size_t i = 1; i < form->events.size(); ++i)
        EXPECT_NE(form->events[i], form->events[i - 1]);
    // The last event must carry the final position, so a handler that only listens ends up with
    // the right value.
    EXPECT_EQ(form->events.back(), "change " + std::to_string(form->ScrollBar1->Position()));
    EXPECT_GT(form->ScrollBar1->Position(), 100);
}

TEST_F(LayerTest, UpDownMovesByItsIncrementAndStopsAtItsLimits) {
    auto* up = form->UpDown1->Widget()->findChild<QToolButton*>("up");
    auto* down = form->UpDown1->Widget()->findChild<QToolButton*>("down");
    // Starts at 200 and moves by 100, so three clicks reach the limit of 500 and the fourth
    // changes nothing and reports nothing.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(form->UpDown1->Position(), 500);
    EXPECT_EQ(form->events, (std::vector<std::string>{"up 300", "up 400", "up 500"}));
    form->events.clear();
    // One click more than needed again: four steps lead from 500 to 100, the fifth is ignored.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(form->UpDown1->Position(), 100);
    EXPECT_EQ(form->events,
              (std::vector<std::string>{"down 400", "down 300", "down 200", "down 100"}));
}

// A key that would step past a limit still gets an answer; an arrow clicked
// there does nothing at all.
TEST_F(LayerTest, UpDownAnswersAKeyAtItsLimit) {
    std::vector<std::string> atLimit;
    form->UpDown1->OnKeyAtLimit = [&atLimit](vcl::TUDBtnType button) {
        atLimit.push_back(button == vcl::TUDBtnType::btNext ? "up" : "down");
    };
    QWidget* window = form->Window();
    // Three presses move from 200 to 500 and are reported as usual; only the fourth finds the
    // limit and calls OnKeyAtLimit.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form->UpDown1->Position(), 500);
    EXPECT_EQ(form->events, (std::vector<std::string>{"up 300", "up 400", "up 500"}));
    EXPECT_EQ(atLimit, std::vector<std::string>{"up"});
    QTest::mouseClick(form->UpDown1->Widget()->findChild<QToolButton*>("up"), Qt::LeftButton);
    EXPECT_EQ(atLimit, std::vector<std::string>{"up"});
    // A key that can still move the value is an ordinary step and must not add to atLimit.
    QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form->UpDown1->Position(), 400);
    EXPECT_EQ(atLimit, std::vector<std::string>{"up"});
}

TEST_F(LayerTest, UpDownRepeatsWhileAnArrowIsHeld) {
    auto* down = form->UpDown1->Widget()->findChild<QToolButton*>("down");
    QTest::mousePress(down, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([this] { return form->UpDown1->Position() == 100; }));
    QTest::mouseRelease(down, Qt::LeftButton);
    // One step of 100 already leads from 200 to the lower limit. However long the arrow is held
    // after that, no further event may follow.
    EXPECT_EQ(form->events, (std::vector<std::string>{"down 100"}));
}

TEST_F(LayerTest, KindBringsRolesCaptionAndGlyph) {
    EXPECT_EQ(form->BitBtn1->Caption(), "OK");
    EXPECT_TRUE(form->BitBtn1->Default());
    EXPECT_FALSE(form->BitBtn1->Cancel());
    // Its own caption survived the kind set after it while loading.
    EXPECT_EQ(form->BitBtn2->Caption(), "STOP");
    EXPECT_TRUE(form->BitBtn2->Cancel());
    EXPECT_EQ(form->BitBtn3->Caption(), "&Wiederholen");
    EXPECT_EQ(form->BitBtn4->Caption(), "S&chließen");

    // Outside loading, a new kind replaces the caption as well, so "STOP" is lost, and the roles
    // of default and cancel button are swapped.
    form->BitBtn2->SetKind(vcl::TBitBtnKind::bkOK);
    EXPECT_EQ(form->BitBtn2->Caption(), "OK");
    EXPECT_TRUE(form->BitBtn2->Default());
    EXPECT_FALSE(form->BitBtn2->Cancel());
    form->BitBtn2->SetCaption("Weiter");
    form->BitBtn2->SetKind(vcl::TBitBtnKind::bkOK);  // the same kind changes nothing
    EXPECT_EQ(form->BitBtn2->Caption(), "Weiter");
    form->BitBtn2->SetKind(vcl::TBitBtnKind::bkCancel);
    EXPECT_EQ(form->BitBtn2->Caption(), "Abbrechen");
    EXPECT_FALSE(form->BitBtn2->Default());
    EXPECT_TRUE(form->BitBtn2->Cancel());
}

TEST_F(LayerTest, GreyedGlyphWhileDisabled) {
    const auto& glyph = vcl::StockGlyphOf(vcl::TBitBtnKind::bkOK);
    ASSERT_EQ(glyph.normal.size(), QSize(18, 18));
    ASSERT_EQ(glyph.disabled.size(), QSize(18, 18));
    // The disabled picture must differ from the normal one, or a greyed button could not be told
    // from an active one.
    EXPECT_NE(glyph.normal, glyph.disabled);
    for (auto kind :
         {vcl::TBitBtnKind::bkCancel, vcl::TBitBtnKind::bkRetry, vcl::TBitBtnKind::bkClose})
        EXPECT_NE(vcl::StockGlyphOf(kind).normal, glyph.normal);
}

TEST_F(LayerTest, EnterAndEscReachTheRightButton) {
    QWidget* bar = form->ScrollBar1->Widget();
    // The scroll bar has no use for Enter or Esc, so the keys go on to the form, which picks the
    // default or the cancel button.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Return);
    QTest::keyClick(bar, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(form->events, (std::vector<std::string>{"ok", "ok", "cancel"}));

    form->events.clear();
    QWidget* retry = form->BitBtn3->Widget();
    retry->setFocus();
    QTest::keyClick(retry, Qt::Key_Return);  // the focused button, not the default one
    EXPECT_EQ(form->events, (std::vector<std::string>{"retry"}));

    form->events.clear();
    QWidget* memo = form->Memo1->Widget();
    // The memo keeps Return for itself as a line break, and Esc from inside it clicks no button
    // either.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Escape);
    gui_testing::Settle();
    EXPECT_TRUE(form->events.empty());
    EXPECT_EQ(static_cast<QPlainTextEdit*>(memo)->toPlainText(), "a\n");
    EXPECT_EQ(form->Memo1->Text(), "a\n");
    // Alt with the letter marked in "&Wiederholen" still reaches the button while the memo has the
    // focus.
    QTest::keyClick(memo, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(form->events, (std::vector<std::string>{"retry"}));
}

TEST_F(LayerTest, DisabledButtonsTakeNoKey) {
    form->BitBtn1->SetEnabled(false);
    form->BitBtn2->SetEnabled(false);
    form->BitBtn3->SetEnabled(false);
    // The buttons' new state has to reach their widgets before the keys are sent.
    gui_testing::Settle();
    QWidget* bar = form->ScrollBar1->Widget();
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Return);
    QTest::keyClick(bar, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(form->events.empty());
    // The keys no button takes must not move the focused scroll bar either.
    EXPECT_EQ(form->ScrollBar1->Position(), 20);
}

TEST_F(LayerTest, AltWithTheUnderlinedLetterClicksAndCloseKindCloses) {
    QWidget* bar = form->ScrollBar1->Widget();
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(form->events, (std::vector<std::string>{"retry"}));
    EXPECT_FALSE(vcl::Application->Terminated());
    // The marked letter in "S&chließen". This button closes the form, which is the main form, and
    // that ends the application.
    QTest::keyClick(bar, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(form->Showing());
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(LayerTest, TabFollowsTabOrderAndSkipsWhatTakesNoFocus) {
    form->Edit1->SetEnabled(false);
    form->BitBtn2->SetEnabled(false);
    gui_testing::Settle();
    form->ScrollBar1->Widget()->setFocus();
    // The list begins with the starting control, so six steps give seven names. The order wraps
    // around after BitBtn4.
    std::vector<std::string> visited{gui_testing::FocusedName(*form)};
    for (int i = 0; i < 6; ++i) {
        // The key goes to whatever has the focus at that moment; sent to a fixed widget it would
        // not follow the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(gui_testing::FocusedName(*form));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"ScrollBar1", "Memo1", "BitBtn1", "BitBtn3",
                                                 "BitBtn4", "ScrollBar1", "Memo1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(gui_testing::FocusedName(*form), "ScrollBar1");
}

TEST_F(LayerTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    // Makes the OK handler throw after it has recorded its event and changed the edit field, as
    // the checks below show.
    form->throwOnOk = true;
    QTest::mouseClick(form->BitBtn1->Widget(), Qt::LeftButton);
    // The message is read from a list, so no box has to be closed by hand.
    EXPECT_EQ(gui_testing::ErrorBoxMessages(), (std::vector<std::string>{"Ungültiger Wert"}));
    // What the handler changed before the error still reaches the screen.
    gui_testing::Settle();
    EXPECT_EQ(static_cast<QLineEdit*>(form->Edit1->Widget())->text(), "vor dem Fehler");
    form->throwOnOk = false;
    QTest::mouseClick(form->BitBtn3->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->events, (std::vector<std::string>{"ok", "retry"}));
}

// A form whose description names a class the layer does not have.
class TBrokenForm : public vcl::TForm {
  public:
    explicit TBrokenForm(vcl::TComponent* AOwner) : TForm(AOwner) {}
    static const vcl::FormClass<TBrokenForm>& Class() {
        // Function-local statics, so the reference that is returned stays valid after the call.
        static const vcl::FormDescription description{
            .Class = "TBrokenForm",
            .Name = "BrokenForm",
            .Controls = {{.Class = "TChart", .Name = "Chart1", .Parent = "BrokenForm"}}};
        static const vcl::FormClass<TBrokenForm> formClass{
            .Description = description, .Fields = {}, .Methods = {}};
        return formClass;
    }
};

TEST(FormCreation, AnErrorWhileLoadingIsReportedAndNoFormRemains) {
    // The list is shared by all tests in the program, and a plain TEST has no fixture that could
    // empty it first.
    gui_testing::ErrorBoxMessages().clear();
    TBrokenForm* broken = nullptr;
    vcl::Application->CreateForm(broken);
    // CreateForm takes the pointer by reference; after a failed load it must be null and not point
    // to a half-built form.
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(gui_testing::ErrorBoxMessages(),
              (std::vector<std::string>{"Klasse TChart nicht gefunden"}));
    EXPECT_EQ(vcl::Application->MainForm(), nullptr);
    EXPECT_EQ(vcl::Application->Run(), 1);  // ends at once, showing nothing
}

// A paint that fails on every paint reports the same error each time: the
// box shows it once, after the event, not once for every paint.
TEST(ErrorBox, ShowsARepeatedErrorOnce) {
    // A reference to the shared list, so the later checks see boxes that are added in the
    // meantime.
    auto& shown = gui_testing::ErrorBoxMessages();
    shown.clear();
    for (int paint = 0; paint < 3; ++paint)
        vcl::ShowErrorLater("Zugriffsverletzung");
    vcl::ShowErrorLater("Ungültiger Eigenschaftswert");
    // The repeat comes after a different error, so comparing with the latest message alone would
    // not catch it. Five reports must lead to two boxes, in the order of their first appearance.
    vcl::ShowErrorLater("Zugriffsverletzung");
    EXPECT_TRUE(shown.empty());  // not before the event is over
    gui_testing::RunPending();
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Zugriffsverletzung", "Ungültiger Eigenschaftswert"}));
    // Once the box is closed, the error is new again.
    vcl::ShowErrorLater("Zugriffsverletzung");
    gui_testing::RunPending();
    // Two boxes from the first round and one from the second.
    EXPECT_EQ(shown.size(), 3u);
}

// Every class a window description can name is made by name, as that class;
// each registers itself in its own file, and none may be left out.
struct NamedClass {
    const char* name;
    bool (*is)(const vcl::TComponent*);
};

template <class T>
bool Is(const vcl::TComponent* component) {
    // Because TComponent is polymorphic, typeid of the object gives its real class. The comparison
    // is exact: a derived class does not pass, as it would with dynamic_cast.
    return typeid(*component) == typeid(T);
}

class ClassByName : public ::testing::TestWithParam<NamedClass> {};

TEST_P(ClassByName, IsMadeAsThatClass) {
    vcl::TForm owner(nullptr);
    vcl::TComponent* made = vcl::CreateComponent(GetParam().name, &owner);
    // Has to stop the test, because typeid of a dereferenced null pointer in the next check would
    // throw.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(GetParam().is(made)) << typeid(*made).name();
}

// A class added to the registry needs an entry here to be covered; the name is given as text and
// the type beside it, so a mix-up of the two fails.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassByName,
    ::testing::Values(
        NamedClass{"TPanel", Is<vcl::TPanel>}, NamedClass{"TGroupBox", Is<vcl::TGroupBox>},
        NamedClass{"TLabel", Is<vcl::TLabel>}, NamedClass{"TStaticText", Is<vcl::TStaticText>},
        NamedClass{"TShape", Is<vcl::TShape>}, NamedClass{"TEdit", Is<vcl::TEdit>},
        NamedClass{"TMemo", Is<vcl::TMemo>}, NamedClass{"TScrollBar", Is<vcl::TScrollBar>},
        NamedClass{"TUpDown", Is<vcl::TUpDown>}, NamedClass{"TStatusBar", Is<vcl::TStatusBar>},
        NamedClass{"TBitBtn", Is<vcl::TBitBtn>}, NamedClass{"TTimer", Is<vcl::TTimer>}),
    [](const auto& info) { return std::string(info.param.name); });

// A form whose fields and described components do not match one to one.
class TMisboundForm : public vcl::TForm {
  public:
    explicit TMisboundForm(vcl::TComponent* AOwner) : TForm(AOwner) {}
    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    // Takes two parameters that do not match OnCreate, which is what the wiring test needs. The
    // body stays empty because only the signature matters.
    void Stepped(vcl::TObject*, vcl::TUDBtnType) {}
    // Hands out whatever description the running test has put into current, so one form class can
    // serve all cases. It must be set before a form is created, as the pointer starts out null.
    static const vcl::FormClass<TMisboundForm>& Class() { return *current; }
    static inline const vcl::FormClass<TMisboundForm>* current = nullptr;
};

struct BindingCase {
    const char* name;
    std::vector<vcl::ControlEntry> controls;
    std::vector<vcl::FieldEntry<TMisboundForm>> fields;
    const char* message;
};

class Binding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(Binding, AMismatchIsReportedNamingBothAndNoFormRemains) {
    const vcl::FormDescription description{
        .Class = "TMisboundForm", .Name = "MisboundForm", .Controls = GetParam().controls};
    const vcl::FormClass<TMisboundForm> formClass{
        .Description = description, .Fields = GetParam().fields, .Methods = {}};
    // Points to a local of this test, so every test has to set it anew before it calls CreateForm.
    TMisboundForm::current = &formClass;
    gui_testing::ErrorBoxMessages().clear();
    TMisboundForm* form = nullptr;
    vcl::Application->CreateForm(form);
    EXPECT_EQ(form, nullptr);
    // Compares the full text, so a case also fixes which names are listed and that both kinds of
    // mismatch go into one message.
    EXPECT_EQ(gui_testing::ErrorBoxMessages(), (std::vector<std::string>{GetParam().message}));
    EXPECT_EQ(vcl::Application->MainForm(), nullptr);
    EXPECT_EQ(vcl::Application->Run(), 1);
}

const vcl::ControlEntry kPanel{.Class = "TPanel", .Name = "Panel1", .Parent = "MisboundForm"};
const vcl::ControlEntry kLabel{.Class = "TLabel", .Name = "Label1", .Parent = "MisboundForm"};

// The three cases cover a mismatch on both sides, a field without a component and a component
// without a field. With "Panel01" for "Panel1" both names are reported, since neither finds its
// partner.
INSTANTIATE_TEST_SUITE_P(
    FormCreation, Binding,
    ::testing::Values(
        BindingCase{"AMisspeltField",
                    {kPanel},
                    {vcl::Field("Panel01", &TMisboundForm::Panel1)},
                    "Formular MisboundForm: Felder ohne Element der Fensterbeschreibung: "
                    "Panel01; Elemente der Fensterbeschreibung ohne Feld: Panel1"},
        BindingCase{"AFieldTheDescriptionLacks",
                    {kPanel},
                    {vcl::Field("Panel1", &TMisboundForm::Panel1),
                     vcl::Field("Label1", &TMisboundForm::Label1)},
                    "Formular MisboundForm: Felder ohne Element der Fensterbeschreibung: Label1"},
        BindingCase{"AComponentNoFieldTakes",
                    {kPanel, kLabel},
                    {vcl::Field("Panel1", &TMisboundForm::Panel1)},
                    "Formular MisboundForm: Elemente der Fensterbeschreibung ohne Feld: Label1"}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST(FormCreation, AnEventWiredToAMethodOfOtherParametersIsReported) {
    const vcl::FormDescription description{.Class = "TMisboundForm",
                                           .Name = "MisboundForm",
                                           .Events = {{"OnCreate", "Stepped"}},
                                           .Controls = {kPanel}};
    // The only field matches the only component, so the wrongly wired event is the one thing left
    // to report.
    const vcl::FormClass<TMisboundForm> formClass{
        .Description = description,
        .Fields = {vcl::Field("Panel1", &TMisboundForm::Panel1)},
        .Methods = {vcl::Method("Stepped", &TMisboundForm::Stepped)}};
    TMisboundForm::current = &formClass;
    gui_testing::ErrorBoxMessages().clear();
    TMisboundForm* form = nullptr;
    vcl::Application->CreateForm(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(
        gui_testing::ErrorBoxMessages(),
        (std::vector<std::string>{
            "MisboundForm.OnCreate: die Methode hat nicht die Parameter dieses Ereignisses"}));
}

// Adds nothing to LayerTest; the separate name groups the timer tests in a suite of their own.
class TimerTest : public LayerTest {};

TEST_F(TimerTest, EnablingStartsAFreshCountdownAndAnUnchangedValueLeavesItAlone) {
    vcl::TTimer& timer = *form->Timer1;
    timer.SetInterval(300);
    EXPECT_EQ(timer.RemainingTime(), -1);  // a disabled timer only stores it
    timer.SetEnabled(true);
    // Allows 50 ms between the start and this reading, so a slow machine does not fail the test.
    EXPECT_GT(timer.RemainingTime(), 250);
    // Lets at least 100 ms of the 300 pass. If one of the two repeated settings below restarted
    // the countdown, it would jump back to about 300 and fail the check for less than 200.
    ASSERT_TRUE(WaitUntil([&] { return timer.RemainingTime() < 200; }));
    timer.SetEnabled(true);
    timer.SetInterval(300);
    EXPECT_LT(timer.RemainingTime(), 200);
    timer.SetInterval(400);  // a new interval restarts the countdown
    EXPECT_GT(timer.RemainingTime(), 350);
    timer.SetEnabled(false);
    EXPECT_EQ(timer.RemainingTime(), -1);
    // Disabling stops the countdown but keeps the interval for the next start.
    EXPECT_EQ(timer.Interval(), 400);
}

TEST_F(TimerTest, TicksComeWhileEnabledAndStopWhenDisabled) {
    vcl::TTimer& timer = *form->Timer1;
    timer.SetInterval(20);
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([this] { return form->ticks >= 3; }));
    timer.SetEnabled(false);
    // Read after the timer is off, so ticks that came while the loop was waiting are already
    // included.
    const int ticks = form->ticks;
    EXPECT_EQ(timer.RemainingTime(), -1);  // no countdown that could end in a tick
    // Gives a tick that was already queued the chance to arrive, which would show as a higher
    // count.
    gui_testing::RunPending();
    EXPECT_EQ(form->ticks, ticks);
}

}  // namespace
