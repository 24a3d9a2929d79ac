// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Errors raised anywhere while the window runs: the application's real error
// box shows them, the window stays as the last complete change left it, and
// the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "run_control_fixture.h"
#include "vcl/base/types.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/status_bar.h"
#include "wait.h"

namespace {

using gui_testing::RunState;

// A panel that fails once, at the step it is armed for.
class TFaultyPanel : public vcl::TPanel {
  public:
    using TPanel::TPanel;
    bool failPaint = false;
    bool failShow = false;
    mutable bool failDialogKey = false;

    void Paint(QPainter& painter) override {
        if (std::exchange(failPaint, false)) throw vcl::EVclError("Fehler beim Zeichnen");
        TPanel::Paint(painter);
    }
    // Esc, which no paint asks about: the buttons ask who takes Enter.
    bool AnswersDialogKey(vcl::TDialogKey key, QChar, bool) const override {
        if (key == vcl::TDialogKey::Escape && std::exchange(failDialogKey, false))
            throw vcl::EVclError("Fehler bei der Taste");
        return false;
    }

  protected:
    bool AutoSizeToContent() override {
        if (std::exchange(failShow, false)) throw vcl::EVclError("Fehler beim Anzeigen");
        return false;
    }
};

// Closes each error box as a user would, by clicking its button, and keeps
// what the boxes said.
class ErrorBoxCloser {
  public:
    ErrorBoxCloser() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible()) continue;
                messages.push_back(box->text().toStdString());
                QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
            }
        });
        poll_.start(5);
    }
    std::vector<std::string> messages;

  private:
    QTimer poll_;
};

class ErrorBoxTest : public gui_testing::RunControlTest {
  protected:
    void SetUp() override {
        RunControlTest::SetUp();
        recorder_ = std::exchange(vcl::Application->OnException, nullptr);
        faulty = new TFaultyPanel(form);
        faulty->SetName("Faulty");
        faulty->SetParent(form->Panel1);
        faulty->SetBounds(1200, 2, 4, 4);
        gui_testing::Settle();
    }
    void TearDown() override {
        vcl::Application->OnException = recorder_;
        RunControlTest::TearDown();
    }
    // The list the memo shows, without the breaks of its visual lines.
    std::string MemoShows() const {
        auto* edit = static_cast<QPlainTextEdit*>(form->Memo1->Widget());
        return edit->toPlainText().remove(QLatin1Char('\n')).toStdString();
    }

  public:
    TFaultyPanel* faulty = nullptr;
    ui::TForm1& Form() { return *form; }
    using RunControlTest::CellsOf;
    using RunControlTest::Click;
    using RunControlTest::Key;
    using RunControlTest::RangeTo;
    using RunControlTest::State;
    using RunControlTest::Tick;

  private:
    std::function<void(const std::string&)> recorder_;
};

struct ErrorCase {
    const char* name;
    std::function<void(ErrorBoxTest&)> arrange;
    std::function<void(ErrorBoxTest&)> raise;
    std::string message;
    // What the window shows once the box is closed.
    std::function<void(ErrorBoxTest&)> check;
};

class ErrorsReachTheBox : public ErrorBoxTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorsReachTheBox, AndTheProgramGoesOn) {
    const ErrorCase& c = GetParam();
    c.arrange(*this);
    ErrorBoxCloser closer;
    c.raise(*this);
    ASSERT_TRUE(gui_testing::WaitUntil([&] { return !closer.messages.empty(); }));
    gui_testing::Settle();
    EXPECT_EQ(closer.messages, std::vector<std::string>{c.message});
    c.check(*this);
    EXPECT_EQ(MemoShows(), form->Memo1->Text());

    // The buttons still work.
    if (State() != RunState::Idle) {
        if (form->BitBtn4->Kind() == vcl::TBitBtnKind::bkCancel) Click(form->BitBtn4);
        Click(form->BitBtn2);
    }
    EXPECT_EQ(State(), RunState::Idle);
    EXPECT_EQ(MemoShows(), ui::SieveState.PrimeListText);
    Click(form->BitBtn1);
    EXPECT_EQ(State(), RunState::Running);
    EXPECT_FALSE(form->BitBtn1->Widget()->isEnabled());
    EXPECT_EQ(closer.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ErrorsReachTheBox,
    ::testing::Values(
        ErrorCase{"handler", [](ErrorBoxTest& t) { t.Form().StatusBar1->ClearPanels(); },
                  [](ErrorBoxTest& t) { t.Key(t.Form().ScrollBar2, Qt::Key_Right); },
                  "Listenindex überschreitet das Maximum (5)",
                  [](ErrorBoxTest& t) {
                      // What the handler did before the error stays done.
                      EXPECT_EQ(t.Form().ScrollBar2->Position(), 11);
                      EXPECT_EQ(t.Form().Label2->Caption(), "11");
                  }},
        ErrorCase{"tick",
                  [](ErrorBoxTest& t) {
                      t.RangeTo(30);
                      t.Click(t.Form().BitBtn1);
                      t.Tick();
                      t.Form().StatusBar1->ClearPanels();
                  },
                  [](ErrorBoxTest& t) { t.Tick(); }, "Listenindex überschreitet das Maximum (3)",
                  [](ErrorBoxTest& t) {
                      // The tick ended at the report that failed: what it
                      // showed before stays, the list waits for Wiederholen.
                      EXPECT_TRUE(t.CellsOf(vcl::clLime).contains(5));
                      EXPECT_EQ(t.Form().Memo1->Text(), "3 ");
                      EXPECT_EQ(t.State(), RunState::Ended);
                  }},
        ErrorCase{"flush after a handler",
                  [](ErrorBoxTest& t) {
                      t.faulty->failShow = true;
                      t.faulty->SetCaption("x");
                  },
                  [](ErrorBoxTest& t) { t.Click(t.Form().BitBtn1); }, "Fehler beim Anzeigen",
                  [](ErrorBoxTest& t) {
                      // The other controls still show what the handler changed.
                      EXPECT_EQ(t.State(), RunState::Running);
                      EXPECT_FALSE(t.Form().BitBtn1->Widget()->isEnabled());
                      EXPECT_TRUE(t.Form().BitBtn4->Widget()->isEnabled());
                  }},
        ErrorCase{"paint", [](ErrorBoxTest& t) { t.faulty->failPaint = true; },
                  [](ErrorBoxTest& t) { t.Form().Window()->grab(); }, "Fehler beim Zeichnen",
                  [](ErrorBoxTest& t) { EXPECT_EQ(t.State(), RunState::Idle); }},
        ErrorCase{
            "key", [](ErrorBoxTest& t) { t.faulty->failDialogKey = true; },
            [](ErrorBoxTest& t) { QTest::keyClick(t.Form().ScrollBar1->Widget(), Qt::Key_Escape); },
            "Fehler bei der Taste",
            [](ErrorBoxTest& t) {
                // The key that failed is used up: it started nothing.
                EXPECT_EQ(t.State(), RunState::Idle);
            }}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(LayerErrors, SayInGermanWhatWentWrong) {
    vcl::TStatusBar bar(nullptr);
    bar.AddPanel(50, "Status:");
    EXPECT_EQ(bar.Panel(0).Text(), "Status:");
    try {
        bar.Panel(3);
        FAIL() << "no error for a panel that is not there";
    } catch (const vcl::EListError& error) {
        EXPECT_STREQ(error.what(), "Listenindex überschreitet das Maximum (3)");
    }
    EXPECT_THROW(bar.Panel(-1), vcl::EListError);
    EXPECT_THROW(bar.SetProperty("Width", "breit"), vcl::EVclError);
    try {
        bar.SetProperty("Width", "breit");
    } catch (const vcl::EVclError& error) {
        EXPECT_STREQ(error.what(), "'breit' ist kein gültiger ganzzahliger Wert");
    }
}

}  // namespace
