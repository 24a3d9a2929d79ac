// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "engine/sieve_state.h"
#include "vcl/controls/cell_cursor.h"

namespace ui {

class TForm1;

// What a pupil who cannot see the window hears beyond what its controls say
// of themselves: where the run stands and the key that leads on, a summary
// of the sieve, the keys. Short, in the window's and the legend's words.

// The state of a run, as the buttons and the timer hold it.
enum class RunState { NotStarted, Running, Paused, Ended };
RunState RunStateOf(const TForm1& form);

// The state with the key that leads on from it, where one does:
// "Lauf beendet. Wiederholen mit Alt+W".
std::string StateWithWayOn(const TForm1& form);
// Answers to the run's buttons, with the key that leads on.
std::string StartedText(const TForm1& form);
std::string ResetText(const TForm1& form);

// Everything at once, in about a hundred characters: the state, the range,
// the last prime, how many were found (2 among them), the numbers shown and
// the interval.
std::string SieveSummary(const TForm1& form, const engine::SieveState& sieve);
// The keys that do something wherever the focus is.
std::string KeysSummary();

// The numbers the grid shows when the window slider stands at `viewEnd`:
// "Anzeige 401 bis 800".
std::string ShownNumbers(int viewEnd);
// Where a key in the grid stopped, at the cell showing `number`: "1, erste Zelle".
std::string EdgeText(const std::string& number, vcl::TCellCursor::TEdge edge);

}  // namespace ui
