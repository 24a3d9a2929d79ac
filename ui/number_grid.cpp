// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/number_grid.h"

#include <string>
#include <vector>

#include "engine/decimal_text.h"
#include "ui/Unit1.h"
#include "vcl/access/accessible.h"
#include "vcl/paint/caption_text.h"

namespace ui {

using engine::DecimalText;

vcl::TCellCursor* NumberGridCursor = nullptr;

namespace {

// The number cell k shows.
Number NumberOfCell(int k) {
    return Form1->ScrollBar1->Position() - NumberGridTable::kCells + k;
}

vcl::TFont CellFont() {
    vcl::TFont font;
    font.Name = "Courier New";
    font.Height = -11;  // 8 points
    font.Bold = true;
    font.Color = vcl::clNavy;
    return font;
}

// What a cell's colour means, for screen readers: the legend's words for its
// three colours. A cell in any other colour (the menu's grey, or the button
// face before the first run paints it) is outside the examined set, and
// always said so in the same words.
std::string CellMeaning(vcl::TColor colour) {
    using vcl::SpokenCaption;
    if (colour == vcl::clLime) return SpokenCaption(Form1->StaticText9->Caption());
    if (colour == vcl::clSkyBlue) return SpokenCaption(Form1->StaticText10->Caption());
    if (colour == vcl::clSilver) return SpokenCaption(Form1->StaticText11->Caption());
    return "außerhalb der zu untersuchenden Menge";
}

// The same in a word of those, for a row of twenty read as one line.
std::string CellMeaningInBrief(vcl::TColor colour) {
    if (colour == vcl::clLime) return "Primzahl";
    if (colour == vcl::clSkyBlue) return "Nicht-Primzahl";
    if (colour == vcl::clSilver) return "Element";
    return "außerhalb";
}

}  // namespace

void BuildGrid() {
    const vcl::TFont font = CellFont();
    std::vector<vcl::TControl*> cells;
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 20; ++c) {
            const int k = 20 * r + c + 1;
            auto* cell = new vcl::TPanel(Form1);
            cell->SetParent(Form1->GroupBox2);
            cell->SetBounds(21 + 37 * c, 20 + 29 * r, 33, 27);
            cell->SetFont(font);
            cell->SetCaption(DecimalText(k));
            cell->SetVisible(true);
            // Read as "17, sicher erkannte Primzahl" under the mouse: screen
            // readers speak a cell's name, and drop the description of a
            // text. A text, not a table cell, in the table: Orca reads a
            // table cell under the mouse with its whole row of twenty. In the
            // table's text, a line to a row, "17 Primzahl": two words to a
            // cell in a review.
            cell->SpokenRole = QAccessible::StaticText;
            cell->SpokenName = [cell] {
                return cell->Caption() + ", " + CellMeaning(cell->Color());
            };
            cell->SpokenBrief = [cell] {
                return cell->Caption() + " " + CellMeaningInBrief(cell->Color());
            };
            NumberGrid[k] = cell;
            cells.push_back(cell);
        }
    }
    // Walked by rows and columns with a screen reader's table commands.
    vcl::ReadAsTable(cells, 20, "Zahlenfeld");
    // And cell by cell from the keyboard, each cell heard alone.
    NumberGridCursor = new vcl::TCellCursor(Form1);
    NumberGridCursor->SetParent(Form1->GroupBox2);
    NumberGridCursor->Browse(cells, 20);
}

void PaintNumberCell(Number n, vcl::TColor colour) {
    const Number viewEnd = Form1->ScrollBar1->Position();
    if (n <= viewEnd - NumberGridTable::kCells || n > viewEnd) return;
    NumberGrid[n - viewEnd + NumberGridTable::kCells]->SetColor(colour);
}

void ScrollGrid() {
    Form1->Label1->SetCaption(DecimalText(Form1->ScrollBar1->Position()));
    for (int k = 1; k <= NumberGridTable::kCells; ++k) {
        const Number m = NumberOfCell(k);
        NumberGrid[k]->SetCaption(DecimalText(m));
        NumberGrid[k]->SetColor(SieveState.OutsideSetFlags[m] ? vcl::clMenu : vcl::clSilver);
    }
    for (int k = 1; k <= NumberGridTable::kCells; ++k) {
        if (SieveState.PrimeFlags[NumberOfCell(k)]) NumberGrid[k]->SetColor(vcl::clLime);
    }
}

void PaintGridForStart() {
    for (int k = 1; k <= NumberGridTable::kCells; ++k) {
        if (!SieveState.OutsideSetFlags[NumberOfCell(k)]) NumberGrid[k]->SetColor(vcl::clSilver);
    }
    for (int k = 1; k <= NumberGridTable::kCells; ++k) {
        const Number m = NumberOfCell(k);
        NumberGrid[k]->SetCaption(DecimalText(m));
        if (SieveState.PrimeFlags[m]) NumberGrid[k]->SetColor(vcl::clLime);
        if (SieveState.CompositeFlags[m]) NumberGrid[k]->SetColor(vcl::clSkyBlue);
    }
}

void PaintGridForReset() {
    for (int k = 1; k <= NumberGridTable::kCells; ++k)
        NumberGrid[k]->SetColor(vcl::clMenu);
}

}  // namespace ui
