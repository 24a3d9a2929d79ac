// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <climits>

#include "main_window_fixture.h"
#include "ui/Unit1_icon.h"
#include "ui/number_grid.h"

#include <set>

namespace {

using gui_testing::InWindow;
using gui_testing::MainWindowTest;
using ui::NumberGrid;

// Nothing is pressed before these checks, so each value is what opening the form alone leaves
// behind. The other tests build on this state: position 400, BitBtn4 disabled, the timer off.
TEST_F(MainWindowTest, ShowsTheStartState) {
    EXPECT_EQ(form->Window()->windowTitle(), "Primzahlsuche nach dem Sieb des Eratosthenes");
    EXPECT_EQ(form->Window()->pos(), QPoint(254, 62));
    EXPECT_EQ(gui_testing::FocusedName(*form), "ScrollBar1");
    // The grid is indexed from 1. Cell k shows the number Position - 400 + k, so at position 400
    // cell and number are the same. The cells still have clBtnFace here; the painting functions
    // use clMenu instead, which tells an untouched grid from a repainted one.
    for (int k = 1; k <= 400; ++k) {
        EXPECT_EQ(NumberGrid[k]->Caption(), std::to_string(k));
        EXPECT_EQ(NumberGrid[k]->Color(), k == 2 ? vcl::clLime : vcl::clBtnFace) << k;
    }
    EXPECT_EQ(form->ScrollBar1->Position(), 400);
    EXPECT_EQ(form->Label1->Caption(), "400");
    EXPECT_EQ(form->ScrollBar2->Position(), 10);
    EXPECT_EQ(form->Label2->Caption(), "10");
    EXPECT_EQ(form->UpDown1->Position(), 100);
    EXPECT_EQ(form->Edit1->Text(), "0,1");
    EXPECT_FALSE(form->Edit1->Enabled());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 100);
    EXPECT_EQ(form->Label4->Caption(), "2");
    EXPECT_EQ(form->Label5->Caption(), "3");
    EXPECT_EQ(form->Memo1->Text(), "");
    EXPECT_TRUE(form->BitBtn1->Enabled());
    EXPECT_EQ(form->BitBtn1->Caption(), "OK");
    EXPECT_FALSE(form->BitBtn4->Enabled());
    EXPECT_EQ(form->BitBtn4->Caption(), "STOP");
    EXPECT_EQ(form->BitBtn4->Kind(), vcl::TBitBtnKind::bkCancel);
    EXPECT_TRUE(form->BitBtn2->Enabled());
    EXPECT_EQ(form->BitBtn2->Caption(), "&Wiederholen");
    EXPECT_TRUE(form->BitBtn3->Enabled());
    EXPECT_EQ(form->BitBtn3->Caption(), "S&chließen");
    const std::vector<std::string> panels{"Status:",
                                          "Inaktiv",
                                          "zuletzterkannte Primzahl:",
                                          "2",
                                          "Untersuchungstiefe:",
                                          "10",
                                          "Intervallzeit:",
                                          "100",
                                          "Millisekunden"};
    // An assertion that ends the test, because the loop below reads panels 0 to 8 and needs all of
    // them to exist.
    ASSERT_EQ(form->StatusBar1->PanelCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(form->StatusBar1->Panel(i).Text(), panels[i]);
    EXPECT_EQ(form->StaticText2->Caption(), "32.767");
    EXPECT_EQ(form->StaticText5->Caption(), "32767");
    EXPECT_EQ(form->StaticText14->Caption(), "07.01.2017");
    EXPECT_EQ(form->StaticText15->Caption(), "28.2.2021");
    EXPECT_EQ(form->Shape2->BrushColor(), vcl::clSkyBlue);
}

TEST(Icon, IsOneIconFileOfThreeColouredDigits) {
    ASSERT_EQ(ui::Unit1Icon.size(), 4286u);
    // ICO is named as the format, so the bytes must decode as that and nothing else. The
    // conversion to ARGB32 gives each pixel an alpha byte, which the loop depends on.
    const QImage image = QImage::fromData(ui::Unit1Icon.data(), int(ui::Unit1Icon.size()), "ICO")
                             .convertToFormat(QImage::Format_ARGB32);
    // Bytes that fail to decode give a null image of size 0 x 0, so the test stops here before it
    // reads pixels that do not exist.
    ASSERT_EQ(image.size(), QSize(32, 32));
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Half-transparent edge pixels would bring blended colours into the set, so only fully
            // clear or fully opaque ones may occur.
            ASSERT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
            // The mask drops the alpha byte: opaque red 0xFFFF0000 is stored as 0xFF0000, the form
            // the expected set uses. Transparent pixels are left out, since their colour is never
            // seen.
            if (qAlpha(pixel) == 255) colours.insert(pixel & 0xFFFFFF);
        }
    }
    EXPECT_EQ(colours, (std::set<QRgb>{0x808080, 0xFF0000, 0x00A000}));
}

TEST_F(MainWindowTest, IconOnTheWindowOnly) {
    const QIcon icon = form->Window()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0);  // transparent ground
    // Two null icons have equal cache keys, so this holds only while the application has no icon.
    // It also gives the checks above their meaning: a window without an icon of its own would
    // report the application's.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), QIcon().cacheKey());
}

TEST_F(MainWindowTest, ControlsStandWhereTheDescriptionPutsThem) {
    EXPECT_EQ(form->ClientWidth(), 1226);
    EXPECT_EQ(form->ClientHeight(), 898);
    EXPECT_EQ(InWindow(*form->BitBtn4), QPoint(32, 760));
    EXPECT_EQ(form->BitBtn4->Widget()->size(), QSize(137, 25));
    EXPECT_EQ(InWindow(*form->Memo1), QPoint(800, 48));
    EXPECT_EQ(InWindow(*NumberGrid[1]), QPoint(37, 28));
    EXPECT_EQ(InWindow(*NumberGrid[400]), QPoint(740, 579));
    EXPECT_EQ(NumberGrid[400]->SurfaceRect().size(), QSize(33, 27));
    EXPECT_EQ(InWindow(*form->StaticText13), QPoint(840, 832));
    EXPECT_EQ(InWindow(*form->StaticText15), QPoint(1112, 832));
    const QRect bar(InWindow(*form->StatusBar1), form->StatusBar1->Widget()->size());
    // The bar ends flush with the client area: 879 + 19 = 898.
    EXPECT_EQ(bar, QRect(0, 879, 1226, 19));
    // Panel 7 ends at 660 + 50 = 710, where panel 8 starts; the last panel takes the rest of the
    // width, 1226 - 710 = 516.
    EXPECT_EQ(form->StatusBar1->PanelRect(7), QRect(660, 0, 50, 19));
    EXPECT_EQ(form->StatusBar1->PanelRect(8), QRect(710, 0, 1226 - 710, 19));
    // Texts keep clear of the numbers that follow them.
    for (const auto& [text, number] :
         {std::pair{form->StaticText12, form->Label4}, std::pair{form->StaticText17, form->Label5}})
        EXPECT_LE(InWindow(*text).x() + text->Width(), InWindow(*number).x()) << text->Name();
    // The work date lies above Panel1 and GroupBox3.
    const QPoint insideDate = InWindow(*form->StaticText15) + QPoint(5, 5);
    // InWindow gives window coordinates while ControlAt expects those of the client widget, hence
    // the mapping. The offset of 5 puts the point inside the label rather than on its edge.
    EXPECT_EQ(form->ControlAt(form->ClientWidget()->mapFrom(form->Window(), insideDate)),
              form->StaticText15);
}

TEST_F(MainWindowTest, TabVisitsTheControlsInTabOrder) {
    std::vector<std::string> visited{gui_testing::FocusedName(*form)};
    for (int i = 0; i < 6; ++i) {
        // The focus widget is asked for anew on each pass, because every Tab has to go to the
        // control that the previous one reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(gui_testing::FocusedName(*form));
    }
    // Six steps lead once round and back to the start. BitBtn4 is missing because it is disabled
    // until a run starts.
    EXPECT_EQ(visited, (std::vector<std::string>{"ScrollBar1", "BitBtn1", "BitBtn2", "BitBtn3",
                                                 "ScrollBar2", "Memo1", "ScrollBar1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(gui_testing::FocusedName(*form), "Memo1");

    Click(form->BitBtn1);  // Start enables BitBtn4 and disables BitBtn1
    // The focus is set by hand so that the count of Tabs below starts from a known control.
    form->ScrollBar2->Widget()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(gui_testing::FocusedName(*form), "BitBtn4");
    // Three steps from BitBtn4: Memo1, ScrollBar1, then BitBtn2, as BitBtn1 is now disabled and
    // passed over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(gui_testing::FocusedName(*form), "BitBtn2");
}

// Both keys go to the scroll bar, which has the focus at the start, so the form itself must pass
// them on to its buttons. Esc comes first, while BitBtn4, the bkCancel button, is still disabled
// and there is nothing to stop.
TEST_F(MainWindowTest, EnterAtStartStartsAndEscDoesNothing) {
    Key(form->ScrollBar1, Qt::Key_Escape);
    EXPECT_TRUE(form->BitBtn1->Enabled());
    EXPECT_FALSE(form->Timer1->Enabled());
    Key(form->ScrollBar1, Qt::Key_Return);
    EXPECT_FALSE(form->BitBtn1->Enabled());
    EXPECT_TRUE(form->BitBtn4->Enabled());
    EXPECT_TRUE(form->Timer1->Enabled());
}

TEST_F(MainWindowTest, AltCEndsTheProgram) {
    // Alt+C is the mnemonic in the caption "S&chließen" of BitBtn3; it must work although the
    // focus is on the scroll bar.
    Key(form->ScrollBar1, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(form->Showing());
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(MainWindowTest, TheCloseBoxEndsTheProgramAlsoDuringARun) {
    Click(form->BitBtn1);
    form->Window()->close();
    EXPECT_FALSE(form->Showing());
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(MainWindowTest, ASmallWindowScrollsAndKeepsTheStatusBarAtTheBottom) {
    form->Window()->resize(700, 500);
    // The new layout has to be in place before scroll bars and positions are measured.
    gui_testing::Settle();
    auto* scroll = form->Window()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    const QRect bar(InWindow(*form->StatusBar1), form->StatusBar1->Widget()->size());
    // The bar follows the window, not the 1226 pixel wide content: it lies at y = 481 and is 700
    // wide.
    EXPECT_EQ(bar, QRect(0, 500 - 19, 700, 19));
    for (vcl::TControl* far : {static_cast<vcl::TControl*>(form->StaticText15),
                               static_cast<vcl::TControl*>(form->BitBtn3)}) {
        const QRect place = far->SurfaceRect();
        // The place within the whole content, which does not depend on how far the area is
        // scrolled at the moment.
        const QRect inContent(far->Surface()->mapTo(scroll->widget(), place.topLeft()),
                              place.size());
        // ensureVisible takes a point and margins round it, so the centre with half the size on
        // either side covers the whole control. The added 1 makes up for the rounding down: a
        // width of 33 gives 16 + 1 = 17.
        scroll->ensureVisible(inContent.center().x(), inContent.center().y(), place.width() / 2 + 1,
                              place.height() / 2 + 1);
        // Mapped to the viewport only after scrolling, since this position changes with it.
        const QRect shown(far->Surface()->mapTo(scroll->viewport(), place.topLeft()), place.size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << far->Name();
    }
}

TEST_F(MainWindowTest, WindowSliderMovesTheGrid) {
    // One step to 401 moves the window to the numbers 2 ... 401, so the prime 2 is now in cell 1.
    // No run has marked other primes, so the remaining cells get the plain colour.
    Key(form->ScrollBar1, Qt::Key_Right);
    EXPECT_EQ(form->Label1->Caption(), "401");
    EXPECT_EQ(NumberGrid[1]->Caption(), "2");
    EXPECT_EQ(NumberGrid[1]->Color(), vcl::clLime);
    for (int k = 2; k <= 400; ++k)
        EXPECT_EQ(NumberGrid[k]->Color(), vcl::clMenu) << k;

    Key(form->ScrollBar1, Qt::Key_Left);               // a scroll before any run, back at 400
    EXPECT_EQ(NumberGrid[1]->Color(), vcl::clSilver);  // 1 is in the set from the start
    EXPECT_EQ(NumberGrid[2]->Color(), vcl::clLime);
    for (int k = 3; k <= 400; ++k)
        EXPECT_EQ(NumberGrid[k]->Color(), vcl::clMenu) << k;

    Key(form->ScrollBar1, Qt::Key_End);
    EXPECT_EQ(form->Label1->Caption(), "32767");
    // The first number shown at the end is 32767 - 400 + 1 = 32368.
    EXPECT_EQ(NumberGrid[1]->Caption(), "32368");
    EXPECT_EQ(NumberGrid[400]->Caption(), "32767");
}

TEST_F(MainWindowTest, PaintNumberCellIgnoresNumbersOutsideTheWindow) {
    Key(form->ScrollBar1, Qt::Key_PageDown);  // 401 ... 800
    // 400 and 801 are the direct neighbours of the window. INT_MIN and INT_MAX are there for the
    // arithmetic: an index computed as in CellColor, n - 800 + 400, would overflow for INT_MIN
    // before any range check on the result.
    for (int n : {0, -5, 1, 400, 801, 32767, INT_MIN, INT_MAX})
        ui::PaintNumberCell(n, vcl::clRed);
    for (int k = 1; k <= 400; ++k)
        EXPECT_NE(NumberGrid[k]->Color(), vcl::clRed) << k;
    // The two ends of the window belong to it: 401 is cell 1 and 800 is cell 400.
    ui::PaintNumberCell(401, vcl::clRed);
    ui::PaintNumberCell(800, vcl::clRed);
    EXPECT_EQ(NumberGrid[1]->Color(), vcl::clRed);
    EXPECT_EQ(NumberGrid[400]->Color(), vcl::clRed);
}

// The three painting rules, each over cells whose numbers carry every mix of flags.
struct FlagCase {
    int n;
    bool prime, composite, member;
    // The expected colour after each of the three operations, for the same flags.
    vcl::TColor afterScroll, afterStart, afterReset;
};

TEST_F(MainWindowTest, EachPaintingOperationKeepsItsOwnRule) {
    constexpr vcl::TColor kept = vcl::clRed;  // a colour no rule gives
    // The rows show which flag wins. After a scroll prime comes before member, and composite has
    // no effect: 15 turns silver. For a start composite comes before member, so 15 turns sky blue,
    // and a number without flags, such as 10, is not painted at all. A reset ignores the flags. No
    // row is both prime and composite.
    const std::vector<FlagCase> cases{
        {10, false, false, false, vcl::clMenu, kept, vcl::clMenu},
        {11, false, false, true, vcl::clSilver, vcl::clSilver, vcl::clMenu},
        {12, true, false, false, vcl::clLime, vcl::clLime, vcl::clMenu},
        {13, true, false, true, vcl::clLime, vcl::clLime, vcl::clMenu},
        {14, false, true, false, vcl::clMenu, vcl::clSkyBlue, vcl::clMenu},
        {15, false, true, true, vcl::clSilver, vcl::clSkyBlue, vcl::clMenu},
    };
    // Called before every operation, because the one before has overwritten colours and captions.
    auto setUp = [&] {
        for (const FlagCase& c : cases) {
            ui::SieveState.PrimeFlags[c.n] = c.prime;
            ui::SieveState.CompositeFlags[c.n] = c.composite;
            // The sieve stores the opposite of membership, so the flag is negated.
            ui::SieveState.OutsideSetFlags[c.n] = !c.member;
            ui::PaintNumberCell(c.n, kept);
            // A caption no number has, so that a rewritten caption can be told from one left
            // alone.
            NumberGrid[c.n]->SetCaption("?");
        }
    };
    using ExpectedColor = vcl::TColor FlagCase::*;
    const struct {
        const char* name;
        void (*paint)();
        // A pointer to the FlagCase field that holds this operation's result; one loop can then
        // check all three.
        ExpectedColor expected;
        bool rewritesCaptions;
    } operations[] = {{"ScrollGrid", ui::ScrollGrid, &FlagCase::afterScroll, true},
                      {"PaintGridForStart", ui::PaintGridForStart, &FlagCase::afterStart, true},
                      {"PaintGridForReset", ui::PaintGridForReset, &FlagCase::afterReset, false}};
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.name);
        setUp();
        operation.paint();
        for (const FlagCase& c : cases) {
            // The member access binds first: operation.expected picks the field, which is then
            // read from c.
            EXPECT_EQ(CellColor(c.n), c.*operation.expected) << c.n;
            // The cell can be indexed by the number itself, because the scroll bar stays at 400
            // throughout this test.
            EXPECT_EQ(NumberGrid[c.n]->Caption(),
                      operation.rewritesCaptions ? std::to_string(c.n) : "?");
        }
    }
}

}  // namespace
