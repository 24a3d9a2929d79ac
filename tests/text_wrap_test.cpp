// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "gui_testing.h"
#include "test_form.h"
#include "vcl/controls/memo_widget.h"
#include "vcl/core/application.h"
#include "vcl/core/changes.h"
#include "vcl/paint/text_wrap.h"
#include "window_fixture.h"

namespace {

// Compares the line breaks of vcl::WrapText with those of a QTextLayout, and then drives a memo
// that shows its text in wrapped lines. The texts are odd numbers with a blank after each, so
// every place to break is known and a hard line break occurs only where a test adds one. The memo
// tests set a text, flush it to the widget and then read it in two ways: ShownLines gives what is
// seen, TextOffset and ExactText lead back to the text itself. Which form the memo holds depends
// on the focus and on edits, so the tests move the focus to the scroll bar and back and let the
// events settle before they look.
QString PrimeLikeList(int characters) {
    QString text;
    for (int n = 3; text.size() < characters; n += 2)
        text += QString::number(n) + QLatin1Char(' ');
    return text;
}

// The lines Qt's own layout makes of each paragraph, as start offsets in the text.
std::vector<qsizetype> QtLineStarts(const QString& text, const QFont& font, qreal width) {
    std::vector<qsizetype> starts;
    // Qt's layout counts from the start of its own paragraph; this is what turns its offsets into
    // offsets in the whole text.
    qsizetype paragraphStart = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // Breaks between words, and inside a word only when the word alone is wider than the line,
        // as the 19 digits among the cases are.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // An empty paragraph still yields one valid line, so a blank line between two breaks gets
        // a start of its own.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the next createLine, because the next line begins where
            // this one ends.
            line.setLineWidth(width);
            starts.push_back(paragraphStart + line.textStart());
        }
        layout.endLayout();
        // The added 1 is the line break that split removed. For "3 5 7\n\n11" the paragraphs start
        // at 0, at 5 + 1 = 6 and at 6 + 0 + 1 = 7.
        paragraphStart += paragraph.size() + 1;
    }
    return starts;
}

struct WrapCase {
    const char* what;
    QString text;
    qreal width;
};

TEST(WrapText, BreaksWhereQtsLayoutBreaks) {
    QFont mono(QStringLiteral("Liberation Mono"));
    // A size in pixels keeps the glyph widths independent of the screen's resolution, so the pixel
    // widths of the cases mean the same everywhere. Both sides measure with this one font.
    mono.setPixelSize(19);
    mono.setBold(true);
    const std::vector<WrapCase> cases{
        {"the list at the memo's width", PrimeLikeList(20000), 370},
        {"a narrow memo", PrimeLikeList(3000), 97},
        {"lines of their own", QStringLiteral("3 5 7\n\n11 13 17 19 23 29 31 37 41\n43 "), 120},
        {"a word longer than a line", QStringLiteral("1 22 1234567890123456789 5"), 80},
        {"blanks beyond the edge", QStringLiteral("12345 67890      1"), 70},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = vcl::WrapText(c.text, QFontMetricsF(mono), c.width);
        std::vector<qsizetype> starts;
        starts.reserve(lines.size());
        for (const auto& line : lines)
            starts.push_back(line.start);
        EXPECT_EQ(starts, QtLineStarts(c.text, mono, c.width));
        // Written as i + 1 < size because size() - 1 would wrap around for an empty result. The
        // last line has no successor and its soft flag is not compared.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const qsizetype end = lines[i].start + lines[i].length;
            // A soft line ends exactly where the next one starts, trailing blanks included. A hard
            // break leaves a gap of one character: in "3 5 7\n\n11" the first line ends at 5 and
            // the next starts at 6, so soft has to be false.
            EXPECT_EQ(lines[i].soft, end == lines[i + 1].start) << i;
        }
    }
}

// Starts each test with the focus on the scroll bar, so that the memo begins in the state it has
// while nobody edits it.
class MemoLayoutTest : public gui_testing::WindowTest<gui_testing::TTestForm> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->ScrollBar1->Widget()->setFocus();
        gui_testing::Settle();
    }
    // The cast is unchecked and relies on Memo1 being built on a MemoWidget.
    vcl::MemoWidget& Memo() const { return *static_cast<vcl::MemoWidget*>(form->Memo1->Widget()); }
};

// The visual lines of the text, whichever way the widget holds it.
std::vector<QString> ShownLines(const QPlainTextEdit& edit) {
    std::vector<QString> lines;
    for (QTextBlock block = edit.document()->firstBlock(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        // A block that has not been laid out yet has no lines. Asking for its rectangle makes the
        // document layout produce them; without this such a block would silently be left out of
        // the result.
        if (layout->lineCount() == 0) edit.document()->documentLayout()->blockBoundingRect(block);
        // In the wrapped form a block is one line already, in the exact form a whole paragraph is
        // one block with many lines. Walking both levels gives the same list for both.
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

TEST_F(MemoLayoutTest, WrappedAndExactTextShowTheSameLines) {
    const std::string text = PrimeLikeList(4000).toStdString() + "\nEnde";
    form->Memo1->SetText(text);
    vcl::FlushChanges();
    ASSERT_FALSE(Memo().HoldsExactText());
    const std::vector<QString> wrapped = ShownLines(Memo());
    // Guards the comparisons below: about 4000 characters in more than 100 lines means that the
    // text really was wrapped.
    EXPECT_GT(wrapped.size(), 100u);

    // The focus alone keeps the lines; the first edit turns them into the text.
    Memo().setFocus();
    gui_testing::Settle();
    ASSERT_FALSE(Memo().HoldsExactText());
    // Replaces nothing with nothing at offset 0. That counts as an edit and switches the memo to
    // the exact text without changing a character.
    Memo().ReplaceText(0, 0, {});
    ASSERT_TRUE(Memo().HoldsExactText());
    EXPECT_EQ(Memo().toPlainText().toStdString(), text);
    EXPECT_EQ(ShownLines(Memo()), wrapped);

    form->ScrollBar1->Widget()->setFocus();
    gui_testing::Settle();
    EXPECT_FALSE(Memo().HoldsExactText());
    EXPECT_EQ(form->Memo1->Text(), text);
    EXPECT_EQ(ShownLines(Memo()), wrapped);
}

// In the wrapped lines and, after an edit, in the exact text.
TEST_F(MemoLayoutTest, AGrowingTextAppendsItsTailAndKeepsTheLines) {
    for (const bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "exact text" : "wrapped lines");
        std::string text = PrimeLikeList(2000).toStdString();
        form->Memo1->SetText(text);
        vcl::FlushChanges();
        if (exact) {
            Memo().setFocus();
            Memo().ReplaceText(0, 0, {});
            ASSERT_TRUE(Memo().HoldsExactText());
        }
        // Fifty flushes, each adding one number of five digits and a blank, so the text grows by
        // 300 characters and its last line fills up and overflows several times.
        for (int q = 40001; q < 40100; q += 2) {
            text += std::to_string(q) + " ";
            form->Memo1->SetText(text);
            vcl::FlushChanges();
        }
        const std::vector<QString> appended = ShownLines(Memo());
        EXPECT_EQ(Memo().ExactText().toStdString(), text);
        // Emptying the memo first, with a flush of its own, makes the next text arrive as a new
        // one and not as a longer tail. The lines built up piece by piece are then compared with
        // lines wrapped in one go.
        form->Memo1->SetText("");
        vcl::FlushChanges();
        form->Memo1->SetText(text);
        vcl::FlushChanges();
        EXPECT_EQ(ShownLines(Memo()), appended);
        EXPECT_EQ(Memo().ExactText().toStdString(), text);
        if (exact) {
            EXPECT_EQ(Memo().toPlainText().toStdString(), text);
        }
        // Takes the focus away again so that the second pass starts from the same state as the
        // first.
        form->ScrollBar1->Widget()->setFocus();
        gui_testing::Settle();
    }
}

// Keys that read, move and copy leave the wrapped lines; they work as in the
// text itself.
TEST_F(MemoLayoutTest, ReadingKeysKeepTheLines) {
    const QString text = PrimeLikeList(3000);
    form->Memo1->SetText(text.toStdString());
    vcl::FlushChanges();
    Memo().setFocus();
    gui_testing::Settle();
    // The list holds no line break, so more than one block can only come from wrapping.
    ASSERT_GT(Memo().document()->blockCount(), 2);
    // The caret at the end of the first line, which is wrapped.
    QTextCursor cursor = Memo().textCursor();
    // A block's length includes its separator, so length() - 1 is the place behind its last
    // character.
    cursor.setPosition(Memo().document()->firstBlock().length() - 1);
    Memo().setTextCursor(cursor);
    const qsizetype lineEnd = Memo().TextOffset(cursor.position());

    // One step right passes into the next line, one left back again.
    QTest::keyClick(&Memo(), Qt::Key_Right);
    // The end of this line and the start of the next are two positions in the document but one
    // offset in the text. The step must not stop at the second of them, hence + 1 after a single
    // key.
    EXPECT_EQ(Memo().TextOffset(Memo().textCursor().position()), lineEnd + 1);
    QTest::keyClick(&Memo(), Qt::Key_Left);
    QTest::keyClick(&Memo(), Qt::Key_Left);
    EXPECT_EQ(Memo().TextOffset(Memo().textCursor().position()), lineEnd - 1);

    // A selection across the line's end copies the text, without a line break.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&Memo(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&Memo(), Qt::Key_C, Qt::ControlModifier);
    // The selection starts one character before the line's end and takes six, so five of them come
    // from the next line.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(lineEnd - 1, 6));
    EXPECT_FALSE(Memo().HoldsExactText());
}

// Word by word the caret passes every word once, across the lines' ends
// too, which lie between two words of the text; and back again.
TEST_F(MemoLayoutTest, WordStepsPassEachWordOnce) {
    const QString text = PrimeLikeList(3000);
    form->Memo1->SetText(text.toStdString());
    vcl::FlushChanges();
    Memo().setFocus();
    gui_testing::Settle();
    ASSERT_GT(Memo().document()->blockCount(), 3);
    Memo().moveCursor(QTextCursor::Start);
    // The start of the fourth line, so the walk crosses three line ends.
    const qsizetype end = Memo().TextOffset(Memo().document()->findBlockByNumber(3).position());
    std::vector<qsizetype> forward{0};
    while (forward.back() < end) {
        QTest::keyClick(&Memo(), Qt::Key_Right, Qt::ControlModifier);
        const qsizetype offset = Memo().TextOffset(Memo().textCursor().position());
        // An assertion and not an expectation, since a caret that stays where it is would keep the
        // loop running forever.
        ASSERT_GT(offset, forward.back()) << "after " << forward.size() << " steps";
        EXPECT_TRUE(text.at(offset - 1).isSpace()) << offset;
        forward.push_back(offset);
    }
    std::vector<qsizetype> backward{forward.back()};
    while (backward.back() > 0) {
        QTest::keyClick(&Memo(), Qt::Key_Left, Qt::ControlModifier);
        const qsizetype offset = Memo().TextOffset(Memo().textCursor().position());
        ASSERT_LT(offset, backward.back()) << "after " << backward.size() << " steps";
        backward.push_back(offset);
    }
    std::reverse(backward.begin(), backward.end());
    // For "3 5 7 9 11 " the stops forward would be 0, 2, 4, 6, 8 and 11; going back has to visit
    // the same ones in reverse.
    EXPECT_EQ(backward, forward);
    EXPECT_FALSE(Memo().HoldsExactText());
}

struct EditCase {
    const char* name;
    int line;  // the caret at the end of this wrapped line, or at its start:
    bool atStart;
    int selectBack;  // characters selected before the caret
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* clipboard;  // for a paste
    // The edit on the text, with the caret at offset `at` and the selection
    // from `from`: the text after it and the caret's offset.
    using Edit =
        std::function<std::pair<QString, qsizetype>(const QString&, qsizetype at, qsizetype from)>;
    // Works out the expected text and caret from the plain text alone, so the wrapping cannot
    // influence what is expected.
    Edit edit;
};

// MemoLayoutTest is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EditInTheLines : public MemoLayoutTest, public ::testing::WithParamInterface<EditCase> {};

// Typing, deleting, a new line and pasting change the text where the caret
// is and leave the lines wrapped exactly as the new text wraps from scratch.
TEST_P(EditInTheLines, LandsInTheTextAndWrapsAsTheNewText) {
    const QString text = PrimeLikeList(3000) + QStringLiteral("\nEnde der Liste");
    form->Memo1->SetText(text.toStdString());
    vcl::FlushChanges();
    Memo().setFocus();
    gui_testing::Settle();
    const EditCase& edit = GetParam();
    QTextBlock block = Memo().document()->findBlockByNumber(edit.line);
    ASSERT_TRUE(block.isValid());
    QTextCursor cursor = Memo().textCursor();
    const int position = edit.atStart ? block.position() : block.position() + block.length() - 1;
    cursor.setPosition(position - edit.selectBack);
    // The anchor goes first and the caret last, so the caret stands at the end of the selection.
    // With selectBack 0 both coincide and nothing is selected.
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    Memo().setTextCursor(cursor);
    // Both offsets are read before the key is sent, because the edit changes how positions map to
    // the text.
    const qsizetype at = Memo().TextOffset(position);
    const qsizetype from = Memo().TextOffset(position - edit.selectBack);
    if (edit.clipboard) QGuiApplication::clipboard()->setText(QString::fromUtf8(edit.clipboard));

    const gui_testing::PrintedByQt printed;
    QTest::keyClick(&Memo(), edit.key, edit.modifiers);
    gui_testing::Settle();
    EXPECT_TRUE(printed.lines.isEmpty()) << printed.Text();

    const auto [expected, caret] = edit.edit(text, at, from);
    EXPECT_EQ(QString::fromStdString(form->Memo1->Text()), expected);
    EXPECT_EQ(Memo().ExactText(), expected);
    EXPECT_FALSE(Memo().HoldsExactText());
    EXPECT_EQ(Memo().TextOffset(Memo().textCursor().position()), caret);
    // Taken before ShowText wraps the text anew, so that the lines left by the edit can be
    // compared with fresh ones.
    const std::vector<QString> edited = ShownLines(Memo());
    Memo().ShowText(Memo().ExactText(), true);
    EXPECT_EQ(edited, ShownLines(Memo()));
}

// The edits on the text: what replaces the selection (or the caret's place),
// and a character deleted before or after the caret.
EditCase::Edit Typing(const char* typed) {
    // With "3 5 7", from 2 and at 4, typing "9" gives "3 " + "9" + "7" and the caret at 3. Only
    // the pointer is captured, so the characters must live as long as the test program, as
    // literals and kPasted do.
    return [typed](const QString& text, qsizetype at, qsizetype from) {
        const QString inserted = QString::fromUtf8(typed);
        return std::pair{text.left(from) + inserted + text.mid(at), from + inserted.size()};
    };
}
EditCase::Edit Deleting(int before, int after) {
    // With "3 5 7" and the caret at 2, Deleting(1, 0) gives "35 7" and caret 1, Deleting(0, 1)
    // gives "3  7" and caret 2. The selection is ignored, so this fits only cases that select
    // nothing.
    return [before, after](const QString& text, qsizetype at, qsizetype) {
        return std::pair{text.left(at - before) + text.mid(at + after), at - before};
    };
}

// Serves both as the clipboard and as the expected insertion, so the two cannot drift apart. The
// line break inside it also splits a paragraph.
const char kPasted[] =
    "101 103 107 109 113 127 131 137 139 149 151 157 163 167 173 179 181 191 193 197 199 "
    "211 223 227 229 233 239 241 251 257 263 269 271 277 281\nneu ";

// Lines count from 0 in the wrapped display. The names become part of the test names, so they must
// be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditInTheLines,
    ::testing::Values(
        // name, line, at its start, selected back, key, modifiers, clipboard, edit
        EditCase{"TypedAtTheEndOfAWrappedLine", 3, false, 0, Qt::Key_7, {}, nullptr, Typing("7")},
        EditCase{"TypedAtTheStartOfALine", 5, true, 0, Qt::Key_1, {}, nullptr, Typing("1")},
        EditCase{
            "AWordTypedThatPushesTheLineOver", 2, false, 0, Qt::Key_A, {}, nullptr, Typing("a")},
        EditCase{"BackspaceAtTheStartOfAWrappedLine",
                 4,
                 true,
                 0,
                 Qt::Key_Backspace,
                 {},
                 nullptr,
                 Deleting(1, 0)},
        EditCase{"DeleteAtTheEndOfAWrappedLine",
                 4,
                 false,
                 0,
                 Qt::Key_Delete,
                 {},
                 nullptr,
                 Deleting(0, 1)},
        EditCase{
            "ReturnInTheMiddleOfTheText", 6, false, 3, Qt::Key_Return, {}, nullptr, Typing("\n")},
        EditCase{
            "ASelectionAcrossLinesTypedOver", 8, false, 90, Qt::Key_9, {}, nullptr, Typing("9")},
        EditCase{
            "ReturnAtTheStartOfTheText", 0, true, 0, Qt::Key_Return, {}, nullptr, Typing("\n")},
        EditCase{"TypedAtTheStartOfTheText", 0, true, 0, Qt::Key_5, {}, nullptr, Typing("5")},
        EditCase{"ReturnAtTheStartOfALine", 3, true, 0, Qt::Key_Return, {}, nullptr, Typing("\n")},
        EditCase{"ALongTextOfManyLinesPasted", 1, false, 0, Qt::Key_V, Qt::ControlModifier, kPasted,
                 Typing(kPasted)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoLayoutTest, TheCaretKeepsItsPlaceInTheTextAcrossTheFocus) {
    form->Memo1->SetText(PrimeLikeList(3000).toStdString());
    vcl::FlushChanges();
    Memo().setFocus();
    gui_testing::Settle();
    QTextCursor caret = Memo().textCursor();
    // A position in the wrapped document, line breaks included. It can be compared directly at the
    // end because no edit comes between and the lines stay the same.
    caret.setPosition(1234);
    Memo().setTextCursor(caret);
    form->ScrollBar1->Widget()->setFocus();
    gui_testing::Settle();
    Memo().setFocus();
    gui_testing::Settle();
    EXPECT_EQ(Memo().textCursor().position(), 1234);
}

}  // namespace
