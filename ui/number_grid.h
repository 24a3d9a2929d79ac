// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include "engine/sieve_state.h"
#include "vcl/controls/cell_cursor.h"
#include "vcl/controls/panel.h"

namespace ui {

using engine::Number;

// The 400 cells of the grid, addressed by index 1 ... 400.
class NumberGridTable {
  public:
    static constexpr int kCells = 400;
    vcl::TPanel*& operator[](int k) { return cells_[static_cast<std::size_t>(k - 1)]; }

  private:
    std::array<vcl::TPanel*, kCells> cells_{};
};

// The keyboard's way through the cells (F6, then the arrows).
extern vcl::TCellCursor* NumberGridCursor;

// Creates the cells in GroupBox2, 20 rows of 20, showing 1 ... 400, and the
// cursor over them.
void BuildGrid();
// Colours the cell showing n; nothing when n lies outside the window.
void PaintNumberCell(Number n, vcl::TColor colour);
// Shows the window that ends at ViewEnd, coloured from the flags, never sky blue.
void ScrollGrid();
// After Start: members silver, then primes lime and non-primes sky blue.
void PaintGridForStart();
// After Wiederholen: every cell in the menu colour.
void PaintGridForReset();

}  // namespace ui
