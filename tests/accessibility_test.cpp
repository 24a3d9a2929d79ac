// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader reads it through Qt's accessibility API.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QTextCursor>
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif
#include <chrono>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "accessibility_events.h"
#include "gui_testing.h"
#include "run_control_fixture.h"
#include "ui/Unit1.h"
#include "ui/number_grid.h"
#include "vcl/access/accessible.h"
#include "vcl/access/speech_pace.h"
#include "vcl/bus/bus.h"
#include "vcl/controls/memo_widget.h"
#include "wait.h"

namespace {

using gui_testing::RunState;

std::string Text(QAccessibleInterface* node, QAccessible::Text type) {
    return node->text(type).toStdString();
}

class AccessibilityTest : public gui_testing::RunControlTest {
  protected:
    QAccessibleInterface* Node(const std::string& name) const {
        auto* control = dynamic_cast<vcl::TControl*>(form->FindComponent(name));
        return control ? vcl::AccessibleOf(control) : nullptr;
    }
    QAccessibleInterface* Cell(int number) const {
        return vcl::AccessibleOf(ui::NumberGrid[number - form->ScrollBar1->Position() + 400]);
    }
    // Every node below `node`, each checked to name `node` its parent; a
    // table's cells too, which are found by row and column.
    static void Collect(QAccessibleInterface* node, std::set<QAccessibleInterface*>& all) {
        all.insert(node);
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->parent(), node) << Text(child, QAccessible::Name);
            EXPECT_EQ(node->indexOfChild(child), i);
            Collect(child, all);
        }
        if (QAccessibleTableInterface* table = node->tableInterface()) {
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    QAccessibleInterface* cell = table->cellAt(row, column);
                    ASSERT_NE(cell, nullptr);
                    EXPECT_EQ(cell->parent(), node) << Text(cell, QAccessible::Name);
                    Collect(cell, all);
                }
            }
        }
    }
    // The grid's text, as a reader reads it now.
    std::string GridText() const {
        QAccessibleTextInterface* text = Cell(1)->parent()->child(0)->textInterface();
        return text->text(0, text->characterCount()).toStdString();
    }
    void RunToTen() {
        Click(form->BitBtn1);
        while (State() == RunState::Running)
            Tick();
    }
};

struct NodeCase {
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* valueOrDescription;  // nullptr: not checked
};

class AtStart : public AccessibilityTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(AtStart, ReadsAsShown) {
    QAccessibleInterface* node = Node(GetParam().control);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), GetParam().role);
    EXPECT_EQ(Text(node, QAccessible::Name), GetParam().name);
    if (const char* expected = GetParam().valueOrDescription) {
        const std::string value = Text(node, QAccessible::Value);
        EXPECT_EQ(value.empty() ? Text(node, QAccessible::Description) : value, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AtStart,
    ::testing::Values(
        NodeCase{"Panel1", QAccessible::Pane, "", nullptr},
        NodeCase{"GroupBox2", QAccessible::Grouping, "das Sieb des Eratosthenes", nullptr},
        NodeCase{"GroupBox3", QAccessible::Grouping, "Steuer-Elemente", nullptr},
        // Heard without the dots that lead into a text or the colon that leads on.
        NodeCase{"StaticText8", QAccessible::StaticText, "bisher erkannte Primzahlen", nullptr},
        NodeCase{"Label4", QAccessible::StaticText, "2", nullptr},
        // A swatch is named by its colour; the text beside it says what it means.
        NodeCase{"Shape1", QAccessible::Graphic, "hellgrün", nullptr},
        NodeCase{"Shape3", QAccessible::Graphic, "silbergrau", nullptr},
        NodeCase{"StaticText9", QAccessible::StaticText, "sicher erkannte Primzahl", nullptr},
        NodeCase{"BitBtn1", QAccessible::Button, "OK", nullptr},
        NodeCase{"BitBtn2", QAccessible::Button, "Wiederholen", nullptr},
        NodeCase{"BitBtn3", QAccessible::Button, "Schließen", nullptr},
        NodeCase{"BitBtn4", QAccessible::Button, "STOP", nullptr},
        NodeCase{"ScrollBar1", QAccessible::ScrollBar, "aktuelle Anzeige", "400"},
        NodeCase{"ScrollBar2", QAccessible::ScrollBar, "Untersuchungsbereich", "10"},
        // Named by both texts that label it, as a reader joins them.
        NodeCase{"UpDown1", QAccessible::SpinBox,
                 "Analysezeit für eine weitere Primzahl in Sekunden", "100"},
        NodeCase{"Edit1", QAccessible::EditableText,
                 "Analysezeit für eine weitere Primzahl in Sekunden", "0,1"},
        // A figure keeps its own text; its label is a relation.
        NodeCase{"Label2", QAccessible::StaticText, "10", nullptr},
        NodeCase{"Memo1", QAccessible::EditableText, "bisher erkannte Primzahlen", nullptr},
        NodeCase{"StatusBar1", QAccessible::StatusBar, "", nullptr}),
    [](const ::testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.control); });

// Every node, painted or a widget, cell or not, has the role of its kind of
// control. A cell is read as a text: as a table cell Orca would read its
// whole row of twenty under the mouse.
TEST_F(AccessibilityTest, EveryNodeHasTheRoleOfItsKind) {
    std::set<vcl::TControl*> cells;
    for (int k = 1; k <= ui::NumberGridTable::kCells; ++k)
        cells.insert(ui::NumberGrid[k]);
    const auto roleOf = [&](vcl::TControl* control) {
        if (cells.count(control)) return QAccessible::StaticText;
        if (dynamic_cast<vcl::TBitBtn*>(control)) return QAccessible::Button;
        if (dynamic_cast<vcl::TCellCursor*>(control)) return QAccessible::StaticText;
        if (dynamic_cast<vcl::TCustomEdit*>(control)) return QAccessible::EditableText;
        if (dynamic_cast<vcl::TGroupBox*>(control)) return QAccessible::Grouping;
        if (dynamic_cast<vcl::TLabel*>(control)) return QAccessible::StaticText;
        if (dynamic_cast<vcl::TPanel*>(control)) return QAccessible::Pane;
        if (dynamic_cast<vcl::TScrollBar*>(control)) return QAccessible::ScrollBar;
        if (dynamic_cast<vcl::TShape*>(control)) return QAccessible::Graphic;
        if (dynamic_cast<vcl::TStatusBar*>(control)) return QAccessible::StatusBar;
        if (dynamic_cast<vcl::TUpDown*>(control)) return QAccessible::SpinBox;
        return QAccessible::NoRole;
    };
    int controls = 0;
    for (vcl::TComponent* component : form->Components()) {
        auto* control = dynamic_cast<vcl::TControl*>(component);
        if (!control) continue;
        ++controls;
        QAccessibleInterface* node = vcl::AccessibleOf(control);
        ASSERT_NE(node, nullptr) << control->Name();
        EXPECT_EQ(node->role(), roleOf(control)) << control->Name();
    }
    EXPECT_GT(controls, 400);  // the cells among them
}

// Entering a group, a reader reads out every shown text of three words or
// more in it that has no relation to anything (Orca's "unrelated labels", 43
// and 48 alike): each such text of the window labels what it names, and each
// label is told from both ends.
TEST_F(AccessibilityTest, EveryTextOfSeveralWordsLabelsWhatItNames) {
    std::set<QAccessibleInterface*> all;
    Collect(QAccessible::queryAccessibleInterface(form->Window()), all);
    for (QAccessibleInterface* node : all) {
        if (node->role() != QAccessible::StaticText || node->state().invisible) continue;
        const QString name = node->text(QAccessible::Name);
        if (name.split(u' ', Qt::SkipEmptyParts).size() < 3) continue;
        if (node->parent() && node->parent()->tableInterface()) continue;  // a cell
        EXPECT_FALSE(node->relations().isEmpty()) << name.toStdString();
    }
    const auto related = [](QAccessibleInterface* node, QAccessibleInterface* other,
                            QAccessible::Relation relation) {
        for (const auto& [to, how] : node->relations(relation))
            if (to == other && how == relation) return true;
        return false;
    };
    for (const auto& [control, label] :
         {std::pair{"Edit1", "Label3"}, std::pair{"Edit1", "StaticText7"},
          std::pair{"Label4", "StaticText12"}, std::pair{"Shape2", "StaticText10"},
          std::pair{"Memo1", "StaticText8"}}) {
        EXPECT_TRUE(related(Node(control), Node(label), QAccessible::Label)) << control;
        EXPECT_TRUE(related(Node(label), Node(control), QAccessible::Labelled)) << label;
    }
}

TEST_F(AccessibilityTest, EveryControlIsInTheWindowsTree) {
    std::set<QAccessibleInterface*> all;
    Collect(QAccessible::queryAccessibleInterface(form->Window()), all);
    for (vcl::TComponent* component : form->Components()) {
        auto* control = dynamic_cast<vcl::TControl*>(component);
        if (!control) continue;
        EXPECT_TRUE(all.contains(vcl::AccessibleOf(control))) << control->Name();
    }
    // A control hangs under its group, painted or not, so that entering the
    // group is heard.
    for (const auto& [control, group] :
         {std::pair{"BitBtn1", "GroupBox3"}, std::pair{"ScrollBar1", "GroupBox1"},
          std::pair{"Memo1", "GroupBox2"}, std::pair{"Shape1", "GroupBox4"}})
        EXPECT_EQ(Node(control)->parent(), Node(group)) << control;
    // The list holds its scroll bars' frames, not the empty view its text
    // shows in.
    QAccessibleInterface* list = Node("Memo1");
    const QWidget* view = static_cast<QAbstractScrollArea*>(form->Memo1->Widget())->viewport();
    EXPECT_GE(list->childCount(), 1);
    for (int i = 0; i < list->childCount(); ++i)
        EXPECT_NE(list->child(i)->object(), view) << i;
    // The cells: a table of 20 rows of 20 in the grid's group, row by row.
    QAccessibleInterface* table = Cell(1)->parent();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->parent(), Node("GroupBox2"));
    QAccessibleTableInterface* rows = table->tableInterface();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->rowCount(), 20);
    EXPECT_EQ(rows->columnCount(), 20);
    EXPECT_EQ(Text(rows->cellAt(0, 1), QAccessible::Name), "2, sicher erkannte Primzahl");
    EXPECT_EQ(Text(rows->cellAt(1, 0), QAccessible::Name),
              "21, außerhalb der zu untersuchenden Menge");
    EXPECT_EQ(rows->cellAt(20, 0), nullptr);
    QAccessibleTableCellInterface* cell = Cell(37)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowIndex(), 1);
    EXPECT_EQ(cell->columnIndex(), 16);
    EXPECT_EQ(cell->table(), table);
    // Its one child is its text, a line to a row of what its cells say in
    // brief, so that a review reads one node, not four hundred; the point
    // under the mouse leads through the text to the cell, and a character
    // lies where its cell does.
    ASSERT_EQ(table->childCount(), 1);
    QAccessibleInterface* rowsText = table->child(0);
    EXPECT_EQ(rowsText->role(), QAccessible::StaticText);
    EXPECT_EQ(rowsText->childCount(), 0);
    EXPECT_EQ(table->indexOfChild(rowsText), 0);
    QAccessibleTextInterface* lines = rowsText->textInterface();
    ASSERT_NE(lines, nullptr);
    const QString whole = lines->text(0, lines->characterCount());
    const int row2 = int(whole.indexOf(QStringLiteral("\n21 "))) + 1;
    ASSERT_GT(row2, 0);
    int start = 0, end = 0;
    const std::string line =
        lines->textAtOffset(row2, QAccessible::LineBoundary, &start, &end).toStdString();
    EXPECT_EQ(start, row2);
    EXPECT_TRUE(line.starts_with("21 außerhalb, 22 außerhalb, 23 außerhalb")) << line;
    EXPECT_TRUE(line.ends_with(", 40 außerhalb\n")) << line;
    EXPECT_TRUE(whole.startsWith(QStringLiteral("1 außerhalb, 2 Primzahl, 3 ")))
        << whole.toStdString();
    const int at37 = int(whole.indexOf(QStringLiteral(", 37 "))) + 2;
    EXPECT_EQ(lines->characterRect(at37), Cell(37)->rect());
    EXPECT_EQ(lines->characterRect(at37 + 3), Cell(37)->rect());  // "außerhalb"
    const QPoint centre = Cell(37)->rect().center();
    EXPECT_EQ(lines->offsetAtPoint(centre), at37);
    EXPECT_EQ(table->childAt(centre.x(), centre.y()), rowsText);
    EXPECT_EQ(rowsText->childAt(centre.x(), centre.y()), Cell(37));
    EXPECT_EQ(table->indexOfChild(Cell(37)), -1);
}

// A cell is read with its number and what the sieve found.
TEST_F(AccessibilityTest, CellsStatusPanelsAndButtonsAfterARunToTen) {
    EXPECT_EQ(Text(Cell(5), QAccessible::Name), "5, außerhalb der zu untersuchenden Menge");
    // Read before the run, whether a reader listens or not: the text follows.
    EXPECT_EQ(GridText().find("4 Nicht-Primzahl"), std::string::npos);
    RunToTen();
    for (int prime : {2, 3, 5, 7})
        EXPECT_EQ(Text(Cell(prime), QAccessible::Name),
                  std::to_string(prime) + ", sicher erkannte Primzahl");
    for (int composite : {4, 6, 8, 9})
        EXPECT_EQ(Text(Cell(composite), QAccessible::Name),
                  std::to_string(composite) + ", sicher erkannte Nicht-Primzahl");
    EXPECT_EQ(Text(Cell(10), QAccessible::Name), "10, Element der zu untersuchenden Menge");
    EXPECT_EQ(Text(Cell(11), QAccessible::Name), "11, außerhalb der zu untersuchenden Menge");
    // The table's text says the same in a word a cell.
    const std::string line = GridText();
    EXPECT_NE(
        line.find("2 Primzahl, 3 Primzahl, 4 Nicht-Primzahl, 5 Primzahl, 6 Nicht-Primzahl, "
                  "7 Primzahl, 8 Nicht-Primzahl, 9 Nicht-Primzahl, 10 Element, 11 außerhalb, "),
        std::string::npos)
        << line;
    EXPECT_EQ(Text(Node("Label4"), QAccessible::Name), "9");
    EXPECT_EQ(Text(Node("Memo1"), QAccessible::Value), form->Memo1->Text());

    // The status bar's fields are one line of text, then come what the run
    // said; a field under the mouse is read alone.
    QAccessibleInterface* bar = Node("StatusBar1");
    ASSERT_GE(bar->childCount(), 1);
    QAccessibleInterface* fields = bar->child(0);
    QAccessibleTextInterface* status = fields->textInterface();
    ASSERT_NE(status, nullptr);
    const QString shown = status->text(0, status->characterCount());
    EXPECT_EQ(shown.toStdString(),
              "Status: Inaktiv zuletzterkannte Primzahl: 7 Untersuchungstiefe: 10 "
              "Intervallzeit: 100 Millisekunden");
    const int seven = int(shown.indexOf(u'7'));
    int lineStart = -1, lineEnd = -1;
    EXPECT_EQ(status->textAtOffset(seven, QAccessible::LineBoundary, &lineStart, &lineEnd), shown)
        << "a review asks three questions more of each line";
    const QPoint onSeven = status->characterRect(seven).center();
    EXPECT_EQ(status->offsetAtPoint(onSeven), seven);
    EXPECT_EQ(bar->childAt(onSeven.x(), onSeven.y()), fields);
    QAccessibleInterface* field = fields->childAt(onSeven.x(), onSeven.y());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Text(field, QAccessible::Name), "7");
    EXPECT_EQ(fields->indexOfChild(field), -1);

    EXPECT_TRUE(Node("BitBtn1")->state().disabled);
    EXPECT_FALSE(Node("BitBtn4")->state().disabled);
    EXPECT_FALSE(Node("BitBtn2")->state().disabled);

    Click(form->BitBtn2);  // Wiederholen
    EXPECT_EQ(Text(Cell(11), QAccessible::Name), "11, außerhalb der zu untersuchenden Menge");
}

TEST_F(AccessibilityTest, PressingAButtonDoesWhatAClickDoes) {
    const auto press = [this](const char* button) {
        Node(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        gui_testing::Settle();
    };
    EXPECT_TRUE(Node("BitBtn1")->state().defaultButton);
    EXPECT_EQ(Node("BitBtn2")->actionInterface()->keyBindingsForAction(
                  QAccessibleActionInterface::pressAction()),
              QStringList{"Alt+W"});
    press("BitBtn1");
    EXPECT_EQ(State(), RunState::Running);
    press("BitBtn4");
    EXPECT_EQ(State(), RunState::Paused);
    EXPECT_EQ(Text(Node("BitBtn4"), QAccessible::Name), "Weiter");
    press("BitBtn4");
    EXPECT_EQ(State(), RunState::Running);
    press("BitBtn2");
    EXPECT_EQ(State(), RunState::Idle);
    press("BitBtn4");  // disabled: nothing
    EXPECT_EQ(State(), RunState::Idle);

    QAccessibleInterface* upDown = Node("UpDown1");
    upDown->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    gui_testing::Settle();
    EXPECT_EQ(form->Edit1->Text(), "0,2");
    EXPECT_EQ(upDown->valueInterface()->currentValue().toInt(), 200);

    press("BitBtn3");
    EXPECT_TRUE(vcl::Application->Terminated());
}

// Every key a pupil presses is answered in words, also where it does
// nothing: at an edge of the grid or a slider, Enter or Esc with no button
// to click, F1 for the state of the sieve. Only where a screen reader
// listens: the test command runs this suite on an accessibility bus too.
struct KeyStep {
    const char* focus;  // the control given the focus first, or "" for where it is
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int times = 1;
};

struct AnswerCase {
    const char* name;
    std::vector<const char*> clicks;  // buttons clicked first, in turn
    bool toTheEnd;                    // then ticks until the run ends
    std::vector<KeyStep> keys;
    const char* answer;  // what is said
};

class KeyAnswer : public AccessibilityTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(KeyAnswer, IsSaidInWords) {
    gui_testing::WaitUntil([] { return QAccessible::isActive(); }, 1000);
    if (!QAccessible::isActive()) GTEST_SKIP() << "no screen reader listens here";
    for (const char* button : GetParam().clicks)
        Click(dynamic_cast<vcl::TBitBtn*>(form->FindComponent(button)));
    while (GetParam().toTheEnd && State() == RunState::Running)
        Tick();
    gui_testing::AccessibilityEvents events;
    for (const KeyStep& step : GetParam().keys) {
        if (*step.focus) {
            dynamic_cast<vcl::TControl*>(form->FindComponent(step.focus))->Widget()->setFocus();
            gui_testing::Settle();
        }
        for (int i = 0; i < step.times; ++i) {
            QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
            gui_testing::Settle();
        }
    }
    // Said after the keys; what the setup said may still follow (the run's end).
    const auto answered = [&events] {
        for (const auto& said : events.Said())
            if (said.said == GetParam().answer) return true;
        return false;
    };
    EXPECT_TRUE(gui_testing::WaitUntil(answered, 1000)) << events.SaidLines();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAnswer,
    ::testing::Values(AnswerCase{"EscapeBeforeAnyRun",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_Escape}},
                                 "nicht gestartet. Starten mit Enter"},
                      AnswerCase{"EscapeWhilePaused",
                                 {"BitBtn1", "BitBtn4"},
                                 false,
                                 {{"ScrollBar1", Qt::Key_Escape}},
                                 "angehalten. Weiter mit Enter"},
                      AnswerCase{"EnterWhileRunning",
                                 {"BitBtn1"},
                                 false,
                                 {{"ScrollBar1", Qt::Key_Return}},
                                 "Lauf läuft. Anhalten mit Escape"},
                      AnswerCase{"EnterAfterTheRunEnded",
                                 {"BitBtn1"},
                                 true,
                                 {{"ScrollBar1", Qt::Key_Return}},
                                 "Lauf beendet. Wiederholen mit Alt+W"},
                      AnswerCase{"AResetSaysHowToStartAgain",
                                 {"BitBtn1"},
                                 false,
                                 {{"BitBtn4", Qt::Key_W, Qt::AltModifier}},
                                 "zurückgesetzt. Starten mit Enter"},
                      // Enter on the focused Wiederholen would reset again: OK starts.
                      AnswerCase{"AResetByItsFocusedButton",
                                 {"BitBtn1"},
                                 false,
                                 {{"BitBtn2", Qt::Key_Return}},
                                 "zurückgesetzt. Starten mit OK"},
                      AnswerCase{"PausingWithTheFocusOnClose",
                                 {"BitBtn1"},
                                 false,
                                 {{"BitBtn3", Qt::Key_Escape}},
                                 "angehalten"},
                      AnswerCase{"F1BeforeAnyRun",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F1}},
                                 "nicht gestartet, Bereich bis 10, letzte Primzahl 2, 1 gefunden, "
                                 "Anzeige 1 bis 400, 0,1 Sekunden"},
                      AnswerCase{"F1AfterARunToTen",
                                 {"BitBtn1"},
                                 true,
                                 {{"Memo1", Qt::Key_F1}},
                                 "Lauf beendet, Bereich bis 10, letzte Primzahl 7, 4 gefunden, "
                                 "Anzeige 1 bis 400, 0,1 Sekunden"},
                      AnswerCase{"F1WhilePausedInTheGrid",
                                 {"BitBtn1", "BitBtn4"},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_F1}},
                                 "angehalten, Bereich bis 10, letzte Primzahl 2, 1 gefunden, "
                                 "Anzeige 1 bis 400, 0,1 Sekunden"},
                      AnswerCase{
                          "F1TwiceListsTheKeys",
                          {},
                          false,
                          {{"ScrollBar1", Qt::Key_F1, {}, 2}},
                          "Tasten: Enter startet und setzt fort, Escape hält an, Alt+W wiederholt, "
                          "Alt+C schließt, Strg+Plus und Strg+Minus ändern das Intervall, "
                          "F6 führt ins Zahlenfeld, F1 sagt den Stand, Strg+T schaltet die Töne"},
                      AnswerCase{"LeftOnTheFirstCell",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_Left}},
                                 "1, erste Zelle"},
                      AnswerCase{"UpOnTheTopRow",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_Up}},
                                 "1, erste Zeile"},
                      AnswerCase{"HomeAtTheStartOfARow",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_Home}},
                                 "1, Anfang der Zeile"},
                      AnswerCase{"DownOnTheBottomRow",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_Down, {}, 20}},
                                 "381, letzte Zeile"},
                      AnswerCase{"RightOnTheLastCell",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6},
                                  {"", Qt::Key_Down, {}, 19},
                                  {"", Qt::Key_End},
                                  {"", Qt::Key_Right}},
                                 "400, letzte Zelle"},
                      AnswerCase{"EndAtTheEndOfARow",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_End, {}, 2}},
                                 "20, Ende der Zeile"},
                      AnswerCase{"PageDownInTheGrid",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_PageDown}},
                                 "Anzeige 401 bis 800"},
                      AnswerCase{"PageUpInTheGridAtTheStart",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_F6}, {"", Qt::Key_PageUp}},
                                 "Anzeige 1 bis 400, Anfang"},
                      AnswerCase{"TheRangeAtItsLeast",
                                 {},
                                 false,
                                 {{"ScrollBar2", Qt::Key_Left}},
                                 "10, kleinster Bereich"},
                      AnswerCase{"TheWindowAtItsEnd",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_End}, {"", Qt::Key_Right}},
                                 "Anzeige 32368 bis 32767, Ende"},
                      AnswerCase{"TheIntervalInPlainDecimals",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_Plus, Qt::ControlModifier, 10}},
                                 "1,1 Sekunden"},
                      AnswerCase{"CtrlTTurnsTheTonesOn",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_T, Qt::ControlModifier}},
                                 "Töne an"},
                      AnswerCase{"CtrlTTwiceTurnsThemOff",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_T, Qt::ControlModifier, 2}},
                                 "Töne aus"},
                      AnswerCase{"TheIntervalAtItsLeast",
                                 {},
                                 false,
                                 {{"ScrollBar1", Qt::Key_Minus, Qt::ControlModifier}},
                                 "0,1 Sekunden, kürzestes Intervall"}),
    [](const auto& info) { return std::string(info.param.name); });

// An answer to a key goes out at once, though what was said before would
// still be spoken: the key has cut it short. And no later word replaces it.
TEST_F(AccessibilityTest, AnAnswerIsSaidAtOnceAndNeverReplaced) {
    gui_testing::WaitUntil([] { return QAccessible::isActive(); }, 1000);
    if (!QAccessible::isActive()) GTEST_SKIP() << "no screen reader listens here";
    using Clock = gui_testing::AccessibilityEvents::Clock;
    ASSERT_TRUE(gui_testing::WaitUntil(vcl::AnnouncementsSpoken, 10000));
    gui_testing::AccessibilityEvents events;
    form->ScrollBar1->Widget()->setFocus();
    const auto press = [](Qt::Key key) {
        const Clock::time_point pressed = Clock::now();
        QTest::keyClick(QApplication::focusWidget(), key);
        gui_testing::Settle();
        return pressed;
    };
    RangeTo(100);
    const auto saidWithin = [&events](const std::string& text, Clock::time_point from) {
        gui_testing::WaitUntil(
            [&] {
                for (const auto& one : events.Said())
                    if (one.said == text && one.when >= from) return true;
                return false;
            },
            1000);
        for (const auto& one : events.Said())
            if (one.said == text && one.when >= from) return one.when - from;
        return Clock::duration::max();
    };
    const auto started = press(Qt::Key_Return);
    EXPECT_LT(saidWithin("Lauf gestartet bis 100. Anhalten mit Escape", started),
              std::chrono::milliseconds(200));
    // Escape while the start would still be spoken, Enter within half a second.
    const auto paused = press(Qt::Key_Escape);
    EXPECT_LT(saidWithin("angehalten. Weiter mit Enter", paused), std::chrono::milliseconds(200))
        << events.SaidLines();
    const auto resumed = press(Qt::Key_Return);
    EXPECT_LT(saidWithin("fortgesetzt. Anhalten mit Escape", resumed),
              std::chrono::milliseconds(200))
        << events.SaidLines();
    // The run's end comes while the answer would still be spoken: it is
    // heard after it, in its turn.
    ASSERT_TRUE(gui_testing::WaitUntil([this] { return State() == RunState::Ended; }, 10000));
    EXPECT_TRUE(gui_testing::WaitUntil(
        [&events] { return events.LastSaid() == "Lauf beendet. Wiederholen mit Alt+W"; }, 5000))
        << events.SaidLines();
}

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
// The run is heard while the desktop says a screen reader runs, until the
// pupil chooses with Ctrl+T: then their choice holds.
TEST_F(AccessibilityTest, TheTonesFollowTheScreenReaderUntilThePupilChooses) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) GTEST_SKIP() << "no session bus here";
    const auto setRunning = [&bus](bool running) {
        QDBusMessage set = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
            << QVariant::fromValue(QDBusVariant(running));
        return bus.call(set).type() == QDBusMessage::ReplyMessage;
    };
    if (!setRunning(true)) GTEST_SKIP() << "no accessibility status on this bus";
    EXPECT_TRUE(gui_testing::WaitUntil([] { return ui::RunTones->Enabled(); }, 2000));
    ASSERT_TRUE(setRunning(false));
    EXPECT_TRUE(gui_testing::WaitUntil([] { return !ui::RunTones->Enabled(); }, 2000));
    gui_testing::AccessibilityEvents events;
    Key(form->ScrollBar1, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(ui::RunTones->Enabled());
    if (QAccessible::isActive()) {
        EXPECT_TRUE(
            gui_testing::WaitUntil([&events] { return events.LastSaid() == "Töne an"; }, 1000));
    }
    // A watch of the test's own hears the status change: the window's has too.
    QObject context;
    std::vector<bool> seen;
    vcl::bus::WatchScreenReader(&context, [&seen](bool running) { seen.push_back(running); });
    ASSERT_TRUE(gui_testing::WaitUntil([&seen] { return !seen.empty(); }, 2000));
    ASSERT_TRUE(setRunning(true));
    ASSERT_TRUE(setRunning(false));
    ASSERT_TRUE(gui_testing::WaitUntil(
        [&seen] { return seen.size() >= 3 && seen[seen.size() - 2] && !seen.back(); }, 2000));
    EXPECT_TRUE(ui::RunTones->Enabled()) << "the pupil's choice holds";
}
#endif

// A disabled button offers nothing to press; the bare window, which holds
// the focus for a moment when the focused button is disabled, says it can.
TEST_F(AccessibilityTest, NoNodeOffersWhatItCannotDo) {
    const auto actions = [this](const char* button) {
        return Node(button)->actionInterface()->actionNames();
    };
    EXPECT_TRUE(actions("BitBtn4").isEmpty());
    EXPECT_TRUE(actions("BitBtn1").contains(QAccessibleActionInterface::pressAction()));
    Click(form->BitBtn1);
    EXPECT_TRUE(actions("BitBtn1").isEmpty());
    EXPECT_TRUE(actions("BitBtn4").contains(QAccessibleActionInterface::pressAction()));
    form->Window()->setFocus();
    const QAccessible::State frame = QAccessible::queryAccessibleInterface(form->Window())->state();
    EXPECT_TRUE(!frame.focused || frame.focusable);
}

// Whatever the state of a run, one button at most says it is the default.
TEST_F(AccessibilityTest, OneDefaultButtonInEveryStateOfARun) {
    const auto defaults = [this] {
        std::vector<std::string> named;
        for (const char* button : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
            if (Node(button)->state().defaultButton) named.push_back(button);
        return named;
    };
    const std::vector<std::string> ok{"BitBtn1"}, weiter{"BitBtn4"}, none{};
    EXPECT_EQ(defaults(), ok);
    Click(form->BitBtn1);
    EXPECT_EQ(defaults(), none);  // STOP is the cancel button
    Click(form->BitBtn4);
    EXPECT_EQ(defaults(), weiter);  // paused: OK is disabled
    Click(form->BitBtn2);
    EXPECT_EQ(defaults(), ok);  // the focused Wiederholen takes Enter, but is no default
}

// What a run says comes from the status bar, where a screen reader speaks it
// without calling it a notification, and never faster than it is spoken:
// a newer word replaces one that waits, and the end is heard at once.
TEST_F(AccessibilityTest, ARunIsHeardFromTheStatusBarAtThePaceOfSpeech) {
    gui_testing::WaitUntil([] { return QAccessible::isActive(); }, 1000);
    if (!QAccessible::isActive()) GTEST_SKIP() << "no screen reader listens here";
    using Clock = gui_testing::AccessibilityEvents::Clock;
    // What an earlier test said has been spoken: the run's first word goes out at once.
    ASSERT_TRUE(gui_testing::WaitUntil(vcl::AnnouncementsSpoken, 10000));
    gui_testing::AccessibilityEvents events;
    RangeTo(100);
    Click(form->BitBtn1);  // 25 primes at a tenth of a second each
    ASSERT_TRUE(gui_testing::WaitUntil([this] { return State() == RunState::Ended; }, 10000));
    const Clock::time_point ended = Clock::now();
    const bool heardEnd = gui_testing::WaitUntil(
        [&events] { return events.LastSaid() == "Lauf beendet. Wiederholen mit Alt+W"; }, 5000);
    const std::vector<gui_testing::AccessibilityEvents::Event> said = events.Said();
    ASSERT_TRUE(heardEnd) << events.SaidLines();
    EXPECT_EQ(said.front().said, "Lauf gestartet bis 100. Anhalten mit Escape")
        << events.SaidLines();
    EXPECT_LT(said.size(), 12u) << "most primes are passed over at this pace";
    std::set<QAccessible::Id> nodes;  // a reader keeps what it read of a node: never reused
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(said[i].from, Node("StatusBar1")) << said[i].said;
        if (said[i].type == QAccessible::ObjectShow) {
            EXPECT_TRUE(nodes.insert(said[i].id).second) << said[i].said;
        }
        if (i == 0) continue;
        const auto gap = said[i].when - said[i - 1].when;
        EXPECT_GE(gap + std::chrono::milliseconds(20),
                  vcl::access::SpeechPace::SpeakingTime(said[i - 1].said))
            << said[i - 1].said << " then " << said[i].said;
    }
    EXPECT_LT(said.back().when - ended, std::chrono::milliseconds(2500));
}

// A reader ignores a label renamed in focus, and keeps what it read of a
// node: each step of the grid's cursor is a node of its own in focus, named
// by the cell it reached.
TEST_F(AccessibilityTest, EachStepInTheGridIsANewNodeInFocus) {
    gui_testing::WaitUntil([] { return QAccessible::isActive(); }, 1000);
    if (!QAccessible::isActive()) GTEST_SKIP() << "no screen reader listens here";
    std::vector<std::pair<QAccessible::Id, std::string>> focused;
    {
        gui_testing::AccessibilityEvents events;
        form->ScrollBar2->Widget()->setFocus();
        gui_testing::Settle();
        for (Qt::Key key : {Qt::Key_F6, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            gui_testing::Settle();
        }
        for (const auto& event : events.All())
            if (event.type == QAccessible::Focus) focused.emplace_back(event.id, event.name);
    }
    ASSERT_GE(focused.size(), 4u);
    const std::vector<std::pair<QAccessible::Id, std::string>> last(focused.end() - 4,
                                                                    focused.end());
    EXPECT_EQ(last[0].second, "1, außerhalb der zu untersuchenden Menge");
    EXPECT_EQ(last[1].second, "2, sicher erkannte Primzahl");
    EXPECT_EQ(last[2].second, "3, außerhalb der zu untersuchenden Menge");
    EXPECT_EQ(last[3].second, "23, außerhalb der zu untersuchenden Menge");
    std::set<QAccessible::Id> nodes;
    for (const auto& [id, name] : last)
        EXPECT_TRUE(nodes.insert(id).second) << name << " in a node read before";
}

TEST_F(AccessibilityTest, OneTickSendsOneEventPerChangedControl) {
    gui_testing::WaitUntil([] { return QAccessible::isActive(); }, 1000);
    if (!QAccessible::isActive()) GTEST_SKIP() << "no screen reader listens here";
    RangeTo(30);
    Click(form->BitBtn1);
    // The reader has read the window once; then the first tick comes, which
    // sets Label4's caption for each of the 28 numbers it examines.
    std::vector<QAccessible::Id> idsBefore;
    for (int k = 1; k <= 400; ++k)
        idsBefore.push_back(QAccessible::uniqueId(vcl::AccessibleOf(ui::NumberGrid[k])));
    QAccessibleInterface* table = Cell(1)->parent();
    const QAccessible::Id textBefore = QAccessible::uniqueId(table->child(0));
    vcl::AccessibleOf(form->Label4);
    QAccessibleInterface* statusText = Node("StatusBar1")->child(0);
    const std::string label4Before = form->Label4->Caption();
    std::vector<vcl::TColor> colours;
    for (int k = 1; k <= 400; ++k)
        colours.push_back(ui::NumberGrid[k]->Color());

    std::map<QAccessibleInterface*, int> descriptions, names, tableChanges, texts;
    {
        gui_testing::AccessibilityEvents events;
        Tick();
        for (const auto& event : events.All()) {
            if (event.type == QAccessible::DescriptionChanged) ++descriptions[event.node];
            if (event.type == QAccessible::NameChanged) ++names[event.node];
            if (event.type == QAccessible::TableModelChanged) ++tableChanges[event.node];
            if (event.type == QAccessible::TextUpdated) ++texts[event.node];
        }
    }
    // The cells that changed colour are told as one change of the table, and
    // each has a node anew, which says what it now means; no cell is renamed.
    EXPECT_EQ(tableChanges, (std::map<QAccessibleInterface*, int>{{table, 1}}));
    int renewed = 0;
    for (int k = 1; k <= 400; ++k) {
        QAccessibleInterface* cell = vcl::AccessibleOf(ui::NumberGrid[k]);
        EXPECT_FALSE(names.contains(cell));
        const bool changed = ui::NumberGrid[k]->Color() != colours[k - 1];
        EXPECT_EQ(QAccessible::uniqueId(cell) != idsBefore[k - 1], changed) << k;
        renewed += changed;
        EXPECT_EQ(cell->parent(), table);
    }
    EXPECT_GT(renewed, 0);
    // So has the table's text.
    EXPECT_NE(QAccessible::uniqueId(table->child(0)), textBefore);
    EXPECT_EQ(table->child(0)->parent(), table);
    EXPECT_TRUE(descriptions.empty());
    ASSERT_NE(form->Label4->Caption(), label4Before);
    EXPECT_EQ(names[vcl::AccessibleOf(form->Label4)], 1);
    EXPECT_EQ(texts, (std::map<QAccessibleInterface*, int>{{statusText, 1}}));  // the prime
}

// The list a screen reader reads is the list itself, not its wrapped lines.
TEST_F(AccessibilityTest, TheMemoReadsAsItsTextWithAndWithoutTheFocus) {
    RangeTo(32767);
    Click(form->BitBtn1);
    for (int i = 0; i < 700; ++i)
        Tick();
    Click(form->BitBtn4);  // STOP
    QAccessibleInterface* memo = Node("Memo1");
    ASSERT_NE(memo, nullptr);
    QAccessibleTextInterface* text = memo->textInterface();
    ASSERT_NE(text, nullptr);
    auto* widget = static_cast<vcl::MemoWidget*>(form->Memo1->Widget());
    const QString list = QString::fromStdString(form->Memo1->Text());
    ASSERT_GT(list.size(), 3000);

    // Not focused, focused, and once an edit turned the lines into the exact text.
    for (const char* state : {"not focused", "focused", "edited"}) {
        SCOPED_TRACE(state);
        if (state == std::string("focused")) {
            widget->setFocus(Qt::TabFocusReason);
            gui_testing::Settle();
        }
        if (state == std::string("edited")) widget->ReplaceText(0, 0, {});
        ASSERT_EQ(widget->HoldsExactText(), state == std::string("edited"));
        EXPECT_EQ(text->characterCount(), list.size());
        EXPECT_EQ(text->text(0, -1), list);
        EXPECT_EQ(memo->text(QAccessible::Value), list);
        // Offsets are the text's own: a word read at one is the number there.
        const int at = int(list.indexOf(QStringLiteral(" 4001 "))) + 1;
        ASSERT_GT(at, 0);
        int start = 0, end = 0;
        EXPECT_EQ(text->textAtOffset(at + 2, QAccessible::WordBoundary, &start, &end).trimmed(),
                  QStringLiteral("4001"));
        EXPECT_EQ(start, at);
        // A line is one line as shown, not the whole list.
        const QString line = text->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
        QTextCursor shown(widget->document());
        shown.setPosition(widget->DocumentPosition(at));
        shown.movePosition(QTextCursor::StartOfLine);
        shown.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        EXPECT_EQ(line.trimmed(), shown.selectedText().trimmed());
        EXPECT_TRUE(line.contains(QStringLiteral("4001")));
        EXPECT_LT(line.size(), 60);
        text->setSelection(0, at, at + 4);
        EXPECT_EQ(widget->textCursor().selectedText(), QStringLiteral("4001"));
        text->selection(0, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(at, at + 4));
    }
}

// A screen reader may edit the list as the user would, focused or not.
TEST_F(AccessibilityTest, TheMemoTakesEditsAtTheTextsOffsets) {
    RangeTo(2000);
    Click(form->BitBtn1);
    for (int i = 0; i < 100; ++i)
        Tick();
    Click(form->BitBtn4);
    auto* editable = Node("Memo1")->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    std::string expected = form->Memo1->Text();
    const std::size_t at = expected.find("101 ");
    editable->replaceText(int(at), int(at) + 3, QStringLiteral("hundertundeins"));
    gui_testing::Settle();
    expected.replace(at, 3, "hundertundeins");
    EXPECT_EQ(form->Memo1->Text(), expected);
    EXPECT_EQ(Node("Memo1")->textInterface()->text(0, -1).toStdString(), expected);
}

// What a screen reader asks outside every range: children past the end,
// offsets before, at and past a text's ends with every boundary, selections
// and values beyond the limits. Each answer comes, none is a node that is
// not there, nothing is printed, and a value is held to the control's
// limits. The window is asked small, where its scroll area shows its bars,
// and again at full size, where they are gone.
TEST_F(AccessibilityTest, EveryNodeAnswersRequestsOutsideItsRanges) {
    const gui_testing::PrintedByQt printed;
    const QSize full = form->Window()->size();
    for (const QSize size : {QSize(600, 400), full}) {
        SCOPED_TRACE(size.width());
        form->Window()->resize(size);
        gui_testing::Settle();
        std::set<QAccessibleInterface*> all;
        Collect(QAccessible::queryAccessibleInterface(form->Window()), all);
        ASSERT_GT(all.size(), 400u);
        for (QAccessibleInterface* node : all) {
            SCOPED_TRACE(Text(node, QAccessible::Name));
            for (const int index :
                 {-1, node->childCount(), node->childCount() + 1, INT_MAX, INT_MIN})
                EXPECT_EQ(node->child(index), nullptr) << index;
            QAccessibleTextInterface* text = node->textInterface();
            if (!text) continue;
            const int count = text->characterCount();
            for (const int offset :
                 {INT_MIN, -2, -1, 0, 1, 3, count - 1, count, count + 1, INT_MAX}) {
                for (const auto boundary :
                     {QAccessible::CharBoundary, QAccessible::WordBoundary,
                      QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                      QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                    int start = 0, end = 0;
                    text->textBeforeOffset(offset, boundary, &start, &end);
                    text->textAtOffset(offset, boundary, &start, &end);
                    text->textAfterOffset(offset, boundary, &start, &end);
                    EXPECT_TRUE((start == -1 && end == -1) ||
                                (0 <= start && start < end && end <= count))
                        << offset << " " << boundary << ": " << start << ", " << end;
                }
                text->characterRect(offset);
                text->setCursorPosition(offset);
                text->setSelection(0, offset, count + 5);
                text->addSelection(offset / -2, offset);  // -offset would overflow at INT_MIN
                text->scrollToSubstring(offset, offset > INT_MAX - 2 ? INT_MAX : offset + 2);
                EXPECT_LE(text->cursorPosition(), count);
                EXPECT_GE(text->cursorPosition(), 0);
            }
            text->offsetAtPoint(QPoint(INT_MAX, INT_MIN));
        }
    }
    EXPECT_TRUE(printed.lines.isEmpty()) << printed.Text();
}

struct ValueCase {
    const char* name;
    const char* control;
    double value;
    int expected;  // -1: as before
};

class ValueSetByAScreenReader : public AccessibilityTest,
                                public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueSetByAScreenReader, IsHeldToTheControlsLimits) {
    QAccessibleValueInterface* value = Node(GetParam().control)->valueInterface();
    ASSERT_NE(value, nullptr);
    const int before = value->currentValue().toInt();
    value->setCurrentValue(GetParam().value);
    gui_testing::Settle();
    EXPECT_EQ(value->currentValue().toInt(),
              GetParam().expected == -1 ? before : GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ValueSetByAScreenReader,
    ::testing::Values(ValueCase{"TheRangeFarAboveItsGreatest", "ScrollBar2", 1e12, 32767},
                      ValueCase{"TheRangeFarBelowItsLeast", "ScrollBar2", -1e12, 10},
                      ValueCase{"TheRangeToNoNumber", "ScrollBar2", std::nan(""), -1},
                      ValueCase{"TheRangeToAFraction", "ScrollBar2", 2000.4, 2000},
                      ValueCase{"TheWindowFarAboveItsGreatest", "ScrollBar1", 1e12, 32767},
                      ValueCase{"TheWindowFarBelowItsLeast", "ScrollBar1", -1e12, 400},
                      ValueCase{"TheIntervalFarAboveItsGreatest", "UpDown1", 1e12, 5000},
                      ValueCase{"TheIntervalFarBelowItsLeast", "UpDown1", -1e12, 100},
                      ValueCase{"TheIntervalToNoNumber", "UpDown1", std::nan(""), -1}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

}  // namespace
