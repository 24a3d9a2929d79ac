// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a paste or a drop brings into the prime list and into an edit field,
// whatever the clipboard, the selection or the dragged data hold: the program
// goes on, and only a text is inserted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <string>

#include "run_control_fixture.h"
#include "test_form.h"
#include "vcl/controls/memo_widget.h"
#include "wait.h"

namespace {

using gui_testing::RunState;

// What the clipboard or the dragged data hold, made anew for each use.
struct Source {
    const char* name;
    std::function<QMimeData*()> make;  // nullptr: nothing at all owns it
    std::string inserted;
};

QMimeData* WithData(const char* format, const QByteArray& bytes) {
    auto* data = new QMimeData;
    data->setData(QLatin1String(format), bytes);
    return data;
}

const std::string& TenMegabytes() {
    static const std::string text = [] {
        std::string numbers;
        for (int n = 0; numbers.size() < 10'000'000; ++n)
            numbers += std::to_string(n % 32768) + ' ';
        return numbers;
    }();
    return text;
}

const Source kSources[] = {
    {"Nothing", nullptr, ""},
    {"NoFormatAtAll", [] { return new QMimeData; }, ""},
    {"AnImageOnly",
     [] {
         auto* data = new QMimeData;
         QImage image(4, 4, QImage::Format_RGB32);
         image.fill(Qt::red);
         data->setImageData(image);
         return data;
     },
     ""},
    {"AnEmptyText", [] { return WithData("text/plain", {}); }, ""},
    {"BytesThatAreNotUtf8", [] { return WithData("text/plain", "17 \xff\xfe 19"); }, ""},
    {"AText", [] { return WithData("text/plain;charset=utf-8", "17 19 "); }, "17 19 "},
    {"AGermanText", [] { return WithData("text/plain", "Primzahl für größer "); },
     "Primzahl für größer "},
};

enum class Gesture { CtrlV, ShiftInsert, MiddleClick, ContextMenu };

struct PasteCase {
    Gesture gesture;
    const Source* source;
};

std::string CaseName(const ::testing::TestParamInfo<PasteCase>& info) {
    static const char* const gestures[] = {"CtrlV", "ShiftInsert", "MiddleClick", "ContextMenu"};
    return std::string(gestures[int(info.param.gesture)]) + "_" + info.param.source->name;
}

std::vector<PasteCase> AllCases() {
    std::vector<PasteCase> cases;
    for (Gesture gesture :
         {Gesture::CtrlV, Gesture::ShiftInsert, Gesture::MiddleClick, Gesture::ContextMenu})
        for (const Source& source : kSources)
            cases.push_back({gesture, &source});
    return cases;
}

QClipboard::Mode ModeOf(Gesture gesture) {
    return gesture == Gesture::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
}

// Puts `source` on the clipboard or the selection; for "nothing" the program
// gives up what it owns, so that no one owns it.
void Offer(const Source& source, QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (source.make)
        clipboard->setMimeData(source.make(), mode);
    else
        clipboard->clear(mode);
    gui_testing::Settle();
}

// Picks the menu's "Einfügen" as soon as the context menu shows.
void PickPasteWhenTheMenuShows() {
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("Einf")) && action->isEnabled()) {
                action->trigger();
                break;
            }
        }
        menu->close();
    });
}

void PerformOn(QWidget& field, QWidget& area, Gesture gesture) {
    switch (gesture) {
        case Gesture::CtrlV:
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Gesture::ShiftInsert:
            QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Gesture::MiddleClick:
            QTest::mouseClick(&area, Qt::MiddleButton, {}, QPoint(area.width() - 4, 4));
            break;
        case Gesture::ContextMenu: {
            PickPasteWhenTheMenuShows();
            const QPoint at(area.width() / 2, area.height() / 2);
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, area.mapToGlobal(at));
            QApplication::sendEvent(&area, &event);
            break;
        }
    }
    gui_testing::Settle();
}

bool Unsupported(Gesture gesture) {
    return gesture == Gesture::MiddleClick && !QGuiApplication::clipboard()->supportsSelection();
}

class PasteIntoTheList : public gui_testing::RunControlTest,
                         public ::testing::WithParamInterface<PasteCase> {
  protected:
    vcl::MemoWidget& Memo() const { return *static_cast<vcl::MemoWidget*>(form->Memo1->Widget()); }
    // The memo's lines, without the breaks of wrapped ones (the lists here have none).
    std::string ShownText() const {
        QString shown = Memo().toPlainText();
        if (!Memo().HoldsExactText()) shown.remove(QLatin1Char('\n'));
        return shown.toStdString();
    }
    // A run to 30, over; the caret at the end of the list that has the focus.
    void ListAndFocus() {
        RangeTo(30);
        Click(form->BitBtn1);
        while (State() == RunState::Running)
            Tick();
        Memo().setFocus(Qt::TabFocusReason);
        Key(form->Memo1, Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(Memo().hasFocus());
    }
};

TEST_P(PasteIntoTheList, InsertsOnlyAText) {
    if (Unsupported(GetParam().gesture)) GTEST_SKIP() << "no selection to paste on this platform";
    ListAndFocus();
    const std::string before = form->Memo1->Text();
    Offer(*GetParam().source, ModeOf(GetParam().gesture));
    // The middle button pastes where it is pressed: at the end of the first line,
    // which here is the whole list.
    PerformOn(Memo(), *Memo().viewport(), GetParam().gesture);
    EXPECT_EQ(form->Memo1->Text(), before + GetParam().source->inserted);
    EXPECT_EQ(ShownText(), form->Memo1->Text());
    EXPECT_TRUE(gui_testing::ErrorBoxMessages().empty());
    // The run goes on from there as before.
    Click(form->BitBtn2);
    EXPECT_EQ(form->Memo1->Text(), "2 3 5 7 11 13 17 19 23 29 ");
}

INSTANTIATE_TEST_SUITE_P(Sources, PasteIntoTheList, ::testing::ValuesIn(AllCases()), CaseName);

TEST_F(PasteIntoTheList, TenMegabytesOfTextAreInsertedWhole) {
    ListAndFocus();
    const std::string before = form->Memo1->Text();
    QGuiApplication::clipboard()->setText(QString::fromStdString(TenMegabytes()));
    PerformOn(Memo(), *Memo().viewport(), Gesture::CtrlV);
    EXPECT_EQ(form->Memo1->Text().size(), before.size() + TenMegabytes().size());
    EXPECT_TRUE(gui_testing::ErrorBoxMessages().empty());
    Click(form->BitBtn2);  // Wiederholen writes the list anew
    EXPECT_EQ(form->Memo1->Text(), "2 3 5 7 11 13 17 19 23 29 ");
}

bool InsertedSomewhere(const std::string& before, const std::string& inserted,
                       const std::string& after) {
    for (std::size_t at = 0; at <= before.size(); ++at)
        if (after == before.substr(0, at) + inserted + before.substr(at)) return true;
    return false;
}

// A drag from another program over the list while it does not have the focus.
class DropOnTheList : public PasteIntoTheList {
  protected:
    void Drag(QMimeData& data, bool drop) {
        QWidget& area = *Memo().viewport();
        const QPointF at(area.width() - 4, 4);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&area, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&area, &move);
        if (drop) {
            QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&area, &event);
        } else {
            QDragLeaveEvent leave;
            QApplication::sendEvent(&area, &leave);
        }
        gui_testing::Settle();
    }
    void ListUnfocused() {
        RangeTo(2000);
        Click(form->BitBtn1);
        for (int i = 0; i < 40; ++i)
            Tick();
        Click(form->BitBtn4);  // STOP
        ASSERT_FALSE(Memo().hasFocus());
        ASSERT_FALSE(Memo().HoldsExactText());
    }
};

TEST_F(DropOnTheList, EachSourceInsertsOnlyAText) {
    ListUnfocused();
    for (const Source& source : kSources) {
        if (!source.make) continue;
        SCOPED_TRACE(source.name);
        const std::string before = form->Memo1->Text();
        const std::unique_ptr<QMimeData> data(source.make());
        Drag(*data, true);
        EXPECT_TRUE(InsertedSomewhere(before, source.inserted, form->Memo1->Text()));
        // What shows is the list as the program holds it, in its wrapped lines.
        EXPECT_FALSE(Memo().HoldsExactText());
        EXPECT_EQ(ShownText(), form->Memo1->Text());
    }
    EXPECT_TRUE(gui_testing::ErrorBoxMessages().empty());
}

TEST_F(DropOnTheList, ADragThatLeavesChangesNothing) {
    ListUnfocused();
    const std::string before = form->Memo1->Text();
    const std::unique_ptr<QMimeData> data(WithData("text/plain", "4711 "));
    Drag(*data, false);
    EXPECT_EQ(form->Memo1->Text(), before);
    EXPECT_FALSE(Memo().HoldsExactText());
}

// The same ways into a one-line field (the window's own is disabled).
class PasteIntoAnEdit
    : public gui_testing::WindowTest<gui_testing::TTestForm, ::testing::TestWithParam<PasteCase>> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Edit().setFocus(Qt::TabFocusReason);
        QTest::keyClick(&Edit(), Qt::Key_End);
        gui_testing::Settle();
        gui_testing::ErrorBoxMessages().clear();
    }
    QLineEdit& Edit() const { return *static_cast<QLineEdit*>(form->Edit1->Widget()); }
};

TEST_P(PasteIntoAnEdit, InsertsOnlyAText) {
    if (Unsupported(GetParam().gesture)) GTEST_SKIP() << "no selection to paste on this platform";
    Offer(*GetParam().source, ModeOf(GetParam().gesture));
    PerformOn(Edit(), Edit(), GetParam().gesture);
    EXPECT_EQ(Edit().text().toStdString(), "alt" + GetParam().source->inserted);
    EXPECT_EQ(form->Edit1->Text(), "alt" + GetParam().source->inserted);
    EXPECT_TRUE(gui_testing::ErrorBoxMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Sources, PasteIntoAnEdit, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
