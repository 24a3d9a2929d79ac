// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "engine/sieve_state.h"
#include "ui/Unit1.h"
#include "ui/number_grid.h"
#include "vcl/core/application.h"
#include "vcl/core/changes.h"

namespace bench {

// One tick of the program's timer, as the application delivers it.
inline void Tick() {
    vcl::Application->HandleEvent([] { ui::Form1->Timer1Timer(ui::Form1->Timer1); });
}

// Puts the program's window back as it stood before a tick of a run in
// `state`: the state, the list, the labels and the cells; the timer off, so
// that ticks come from the bench alone.
inline void ShowState(const engine::SieveState& state) {
    ui::SieveState = state;
    ui::Form1->Timer1->SetEnabled(false);
    ui::Form1->Memo1->SetText(state.PrimeListText);
    ui::Form1->Label4->SetCaption(std::to_string(state.CurrentPrime));
    ui::Form1->StatusBar1->Panel(3).SetText(std::to_string(state.CurrentPrime));
    ui::PaintGridForStart();
    vcl::FlushChanges();
}

}  // namespace bench
