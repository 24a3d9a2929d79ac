// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the layer paints: captions drawn as glyph runs look exactly as Qt's own
// text drawing, controls without a widget are painted by their host, and the
// memo repaints only what an appended text changed on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "gui_testing.h"
#include "test_form.h"
#include "vcl/controls/memo_widget.h"
#include "vcl/core/application.h"
#include "vcl/core/changes.h"
#include "vcl/paint/caption_text.h"
#include "vcl/paint/icon_file.h"
#include "wait.h"
#include "window_fixture.h"

namespace {

using gui_testing::Settle;
using gui_testing::TTestForm;
using gui_testing::WaitUntil;

// One caption to draw in both ways. `rect` has to lie within the 80 x 40 test images, or the part
// outside is not compared.
struct CaptionCase {
    // Becomes the end of the test's name, so it must be unique and consist of letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    const char* face;
    int pixels;
    bool bold;
    const char* text;
    QRect rect;
    // Alignment only; the test adds Qt::TextShowMnemonic for Qt's own drawing, while CaptionText
    // treats the ampersand that way by itself.
    int flags;
};

class CaptionTextLooksLikeDrawText : public ::testing::TestWithParam<CaptionCase> {};

// Draws the text once with QPainter::drawText and twice with one CaptionText, then compares the
// second of these with Qt's image. There is no tolerance: a glyph shifted by a fraction of a pixel
// changes its smoothed edges and fails the test.
TEST_P(CaptionTextLooksLikeDrawText, PixelForPixel) {
    const CaptionCase& c = GetParam();
    QFont font(QString::fromLatin1(c.face));
    font.setPixelSize(c.pixels);
    font.setBold(c.bold);
    const QColor ground(0xA6, 0xCA, 0xF0);
    const QColor ink(0, 0, 0x80);
    QImage expected(80, 40, QImage::Format_RGB32);
    QImage actual(80, 40, QImage::Format_RGB32);
    // Takes the first drawing, which makes the layout. It is neither filled nor compared; only the
    // drawing from the kept layout counts.
    QImage scratch(80, 40, QImage::Format_RGB32);
    expected.fill(ground);
    actual.fill(ground);
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // comparison.
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(ink);
        // An ampersand underlines the letter after it, as on every caption.
        painter.drawText(c.rect, c.flags | Qt::TextShowMnemonic, QString::fromLatin1(c.text));
    }
    vcl::CaptionText caption;
    for (QImage* image : {&scratch, &actual}) {  // laid out once, then drawn again
        QPainter painter(image);
        caption.Draw(painter, c.rect, c.flags, c.text, font, ink);
    }
    EXPECT_TRUE(actual == expected);
}

// The second and third case draw five digits in the same font, once in a cell 33 pixels wide and
// once in 26, where the ends have to be cut off exactly as Qt cuts them. The others cover kerning,
// the mnemonic underline and each alignment in use.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionTextLooksLikeDrawText,
    ::testing::Values(
        CaptionCase{
            "OneDigitInACell", "Liberation Mono", 11, true, "7", {3, 2, 33, 27}, Qt::AlignCenter},
        CaptionCase{"FiveDigitsFillTheCell",
                    "Liberation Mono",
                    11,
                    true,
                    "32368",
                    {3, 2, 33, 27},
                    Qt::AlignCenter},
        CaptionCase{"TooWideIsClipped",
                    "Liberation Mono",
                    11,
                    true,
                    "32767",
                    {5, 2, 26, 27},
                    Qt::AlignCenter},
        CaptionCase{"ALabelAtItsTopLeft",
                    "Liberation Mono",
                    19,
                    true,
                    "1999",
                    {1, 1, 60, 22},
                    Qt::AlignLeft | Qt::AlignTop},
        CaptionCase{"AProportionalFaceWithKerning",
                    "Liberation Sans",
                    11,
                    false,
                    "AVATAR Wa",
                    {1, 1, 70, 14},
                    Qt::AlignLeft | Qt::AlignTop},
        CaptionCase{"AnUnderlinedLetter",
                    "Liberation Mono",
                    11,
                    false,
                    "&Weiter",
                    {1, 1, 70, 14},
                    Qt::AlignLeft | Qt::AlignTop},
        CaptionCase{"AlignedRightFallsBackToDrawText",
                    "Liberation Mono",
                    11,
                    false,
                    "42",
                    {1, 1, 70, 14},
                    Qt::AlignRight | Qt::AlignVCenter}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the regions painted on one widget.
class PaintLog : public QObject {
  public:
    // Qt drops a destroyed filter object from the widget by itself, so a log on the stack may go
    // before the widget does. It must be created after earlier paints have run, or they are
    // recorded too.
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    // One entry for each paint event, in order of arrival and in the widget's own coordinates.
    std::vector<QRegion> regions;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Lets the event go on to the widget, which paints as usual.
        return false;
    }
};

class PaintingTest : public gui_testing::WindowTest<TTestForm> {
  protected:
};

// Label1 and Panel1 have no QWidget, so Qt knows nothing of their place. Surface() and
// SurfaceRect() say where the host paints them, and ControlAt has to find both kinds: Panel1 is
// the answer only where neither Label1 nor Edit1 covers it.
TEST_F(PaintingTest, ControlsWithoutAWidgetArePaintedByTheirHost) {
    EXPECT_EQ(form->Panel1->Widget(), nullptr);
    EXPECT_EQ(form->Label1->Widget(), nullptr);
    EXPECT_EQ(form->Label1->Surface(), form->ClientWidget());
    EXPECT_EQ(form->Label1->SurfaceRect().topLeft(), QPoint(10, 10));
    // A widget inside a container without one sits on the host, where the container puts it.
    EXPECT_EQ(form->Edit1->Widget()->parentWidget(), form->ClientWidget());
    EXPECT_EQ(form->Edit1->Widget()->pos(), QPoint(10, 30));
    EXPECT_EQ(form->ControlAt(QPoint(12, 12)), form->Label1);
    EXPECT_EQ(form->ControlAt(QPoint(12, 32)), form->Edit1);
    EXPECT_EQ(form->ControlAt(QPoint(200, 300)), form->Panel1);
}

TEST_F(PaintingTest, AHiddenControlsGroundIsPaintedAgain) {
    const QRect place = form->Label1->SurfaceRect();
    const QPoint inside = place.center();
    const auto pixel = [&] { return form->ClientWidget()->grab().toImage().pixel(inside); };
    const QRgb shown = pixel();
    // Starts after the first grab, because grabbing makes the widget paint and would itself be
    // recorded.
    PaintLog log(form->ClientWidget());
    vcl::Application->HandleEvent([this] { form->Label1->SetVisible(false); });
    // The repaint comes later, from the event loop. Without an entry, front() below would be
    // undefined, so the test ends here if none arrives.
    ASSERT_TRUE(WaitUntil([&] { return !log.regions.empty(); }));
    EXPECT_TRUE(log.regions.front().contains(place));
    const QImage ground = form->ClientWidget()->grab().toImage();
    // The reference is a pixel two to the left of the label, where the ground was never covered.
    EXPECT_EQ(ground.pixel(inside), ground.pixel(place.topLeft() + QPoint(-2, 0)));
    vcl::Application->HandleEvent([this] { form->Label1->SetVisible(true); });
    EXPECT_EQ(pixel(), shown);
}

// The cells are 18 wide and start 20 apart, so 2 pixels lie between neighbours. Painted exactly,
// they would make twelve rectangles; the test expects one, from 200 to 200 + 20 * 11 + 18 = 438,
// with the gaps included.
TEST_F(PaintingTest, ManyChangedCellsOfOneContainerArePaintedAsOneArea) {
    std::vector<vcl::TPanel*> cells;
    for (int i = 0; i < 12; ++i) {
        auto* cell = new vcl::TPanel(form);
        cell->SetParent(form->Panel1);
        cell->SetBounds(200 + 20 * i, 300, 18, 18);
        cells.push_back(cell);
    }
    // Lets the paints caused by creating the cells pass before the log starts, as only its first
    // entry is examined.
    gui_testing::RunPending();
    PaintLog log(form->ClientWidget());
    // All colours change within one HandleEvent call, which is what allows them to be painted
    // together.
    vcl::Application->HandleEvent([&] {
        for (vcl::TPanel* cell : cells)
            cell->SetColor(vcl::clLime);
    });
    ASSERT_TRUE(WaitUntil([&] { return !log.regions.empty(); }));
    EXPECT_EQ(log.regions.front().rectCount(), 1);
    EXPECT_EQ(log.regions.front().boundingRect(), QRect(200, 300, 20 * 11 + 18, 18));
}

class MemoPaintingTest : public PaintingTest {
  protected:
    void SetUp() override {
        PaintingTest::SetUp();
        // A focused text field repaints its blinking caret, which would put entries into the paint
        // logs that no text change caused.
        form->ScrollBar1->Widget()->setFocus();
        Settle();
    }
    // The cast is unchecked and relies on Memo1 having a MemoWidget as its widget.
    vcl::MemoWidget& Memo() const { return *static_cast<vcl::MemoWidget*>(form->Memo1->Widget()); }
    // Takes the whole text, also for an append: the memo has to find out by itself that the new
    // text begins with the old one.
    void Show(const std::string& text) {
        vcl::Application->HandleEvent([&] { form->Memo1->SetText(text); });
    }
    // Gives "1001 1002 ", five characters for each number as long as they have four digits, so
    // Numbers(400) is 2000 characters long and ends in "1400 ".
    static std::string Numbers(int count) {
        std::string text;
        for (int n = 1; n <= count; ++n)
            text += std::to_string(1000 + n) + " ";
        return text;
    }
};

TEST_F(MemoPaintingTest, AnAppendBelowTheVisibleLinesPaintsNothingButTheScrollRangeFollows) {
    std::string text = Numbers(400);
    Show(text);
    gui_testing::RunPending();
    const int range = Memo().verticalScrollBar()->maximum();
    // Proves that the text is longer than the view; otherwise the appended numbers would be
    // visible and would have to be painted.
    ASSERT_GT(range, 0);
    PaintLog log(Memo().viewport());
    for (int i = 0; i < 30; ++i) {
        text += "32749 ";
        Show(text);
    }
    gui_testing::RunPending();
    EXPECT_TRUE(log.regions.empty());
    EXPECT_GT(Memo().verticalScrollBar()->maximum(), range);
    EXPECT_EQ(Memo().verticalScrollBar()->value(), 0);
    // The widget's document holds line breaks that the text does not have, so they are removed
    // before comparing.
    EXPECT_EQ(Memo().toPlainText().remove(QLatin1Char('\n')).toStdString(), text);
}

TEST_F(MemoPaintingTest, AnAppendOnAVisibleLinePaintsOnlyThatLine) {
    std::string text = Numbers(3);
    Show(text);
    gui_testing::RunPending();
    PaintLog log(Memo().viewport());
    Show(text + "1004 ");
    gui_testing::RunPending();
    // Without any entry the loop below would pass without having checked anything.
    ASSERT_FALSE(log.regions.empty());
    // The limit leaves room for a neighbouring line and a small margin, but not for a repaint of
    // the whole view.
    const int lineHeight = QFontMetrics(Memo().font()).height();
    for (const QRegion& region : log.regions)
        EXPECT_LE(region.boundingRect().height(), 2 * lineHeight + 4);
}

// With the focus, before and after the user's first edit; the selection
// before the end of the text, and in its last line, which an append rewrites.
TEST_F(MemoPaintingTest, WithTheFocusAnAppendKeepsCaretSelectionAndView) {
    // All four rounds use the same memo; each sets the text anew and hands the focus back at its
    // end, so the next one starts unfocused.
    for (const bool edited : {false, true}) {
        for (const bool inLastLine : {false, true}) {
            SCOPED_TRACE(std::string(edited ? "edited" : "focused") +
                         (inLastLine ? ", selection in the last line" : ""));
            std::string text = Numbers(400);
            Show(text);
            Memo().setFocus();
            gui_testing::RunPending();
            // Replaces nothing with nothing: it counts as an edit and switches the memo to holding
            // the exact text, yet leaves every character in place.
            if (edited) Memo().ReplaceText(0, 0, {});
            ASSERT_EQ(Memo().HoldsExactText(), edited);
            // Offsets count in the program's text. Near the start, 10 to 14 selects "1003"; near
            // the end, 1992 to 1996 selects "99 1", across the last two numbers.
            const qsizetype anchor = inLastLine ? qsizetype(text.size()) - 8 : 10;
            const qsizetype caret = anchor + 4;
            QTextCursor selection = Memo().textCursor();
            // Line breaks in the document shift its positions against the text, so offsets are
            // converted here and converted back with TextOffset when checked.
            selection.setPosition(Memo().DocumentPosition(anchor));
            selection.setPosition(Memo().DocumentPosition(caret), QTextCursor::KeepAnchor);
            Memo().setTextCursor(selection);
            // Set after the selection, so that placing the caret cannot move the view again. In
            // the last line the caret is far below the view, and the append must not scroll to it.
            Memo().verticalScrollBar()->setValue(3);
            text += "32749 ";
            Show(text);
            gui_testing::RunPending();
            EXPECT_EQ(Memo().ExactText().toStdString(), text);
            if (edited) {
                // After an edit the document has no added line breaks, so it equals the text
                // without removing any.
                EXPECT_EQ(Memo().toPlainText().toStdString(), text);
            }
            EXPECT_EQ(Memo().TextOffset(Memo().textCursor().anchor()), anchor);
            EXPECT_EQ(Memo().TextOffset(Memo().textCursor().position()), caret);
            EXPECT_EQ(Memo().verticalScrollBar()->value(), 3);
            EXPECT_EQ(form->Memo1->Text(), text);  // the program's own change is no user edit
            form->ScrollBar1->Widget()->setFocus();
            gui_testing::RunPending();
        }
    }
}

struct IconCase {
    const char* name;
    std::vector<unsigned char> data;
    bool decodes;
    // Means nothing when `decodes` is false, since the test returns before reading it.
    int alpha;  // of the top left pixel
};

// An icon file of one 2 x 2 32-bit bitmap of red pixels with `alpha`, and a
// transparency mask whose rows are `maskRow` (a set bit is a clear pixel).
std::vector<unsigned char> TwoByTwoIcon(unsigned char alpha, unsigned char maskRow) {
    std::vector<unsigned char> body = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 32, 0};
    body.resize(40, 0);
    for (int i = 0; i < 4; ++i)
        body.insert(body.end(), {0, 0, 255, alpha});
    // Each mask row takes four bytes although two pixels need only two bits, the highest of the
    // first byte: 0xC0 clears both pixels, 0x00 neither.
    for (int row = 0; row < 2; ++row)
        body.insert(body.end(), {maskRow, 0, 0, 0});
    std::vector<unsigned char> file = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0};
    // The body has 40 + 16 + 8 = 64 bytes. The size is written into a single byte, so the body
    // must stay below 256. The 22 written after it is the number of bytes in front of the body, 14
    // + 8.
    const auto size = static_cast<unsigned char>(body.size());
    file.insert(file.end(), {size, 0, 0, 0, 22, 0, 0, 0});
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

class IconFile : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconFile, Decodes) {
    const QImage image = vcl::DecodeIconFile(GetParam().data);
    ASSERT_EQ(!image.isNull(), GetParam().decodes);
    if (!GetParam().decodes) return;
    EXPECT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), GetParam().alpha);
    // The colour of a fully transparent pixel is left open.
    if (GetParam().alpha > 0) {
        EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, GetParam().alpha));
    }
}

// The mask counts only when the pixels carry no alpha: with alpha 255 a clearing mask changes
// nothing, while with alpha 0 it decides between transparent and fully opaque.
INSTANTIATE_TEST_SUITE_P(
    Files, IconFile,
    ::testing::Values(IconCase{"AlphaRulesOverTheMask", TwoByTwoIcon(255, 0xC0), true, 255},
                      IconCase{"WithoutAlphaTheMaskClears", TwoByTwoIcon(0, 0xC0), true, 0},
                      IconCase{"WithoutAlphaTheMaskKeeps", TwoByTwoIcon(0, 0x00), true, 255},
                      IconCase{"Truncated",
                               [] {
                                   auto data = TwoByTwoIcon(255, 0);
                                   // Leaves 18 of the body's 64 bytes, so the stated size reaches
                                   // beyond the end of the data and the result has to be a null
                                   // image.
                                   data.resize(40);
                                   return data;
                               }(),
                               false, 0},
                      IconCase{"NotAnIcon", {'G', 'I', 'F', '8', '9', 'a'}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
