// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>
#include <vector>

#include "bench/peer/cell_grid.h"
#include "engine/sieve_state.h"

namespace peer {

enum class GridKind { Labels, Painted };

// The program's window written the ordinary way in Qt Widgets, for measuring
// against it: the same texts, faces, colours and places, a QLabel for each
// text, QPushButton, QScrollBar, QPlainTextEdit and QStatusBar, and the grid
// of either kind. Its tick runs the same sieve step and shows its reports as
// they come, the list set whole at each prime.
class PeerWindow final : public QWidget {
  public:
    explicit PeerWindow(GridKind kind);

    // Shows a run in `state` as it stands before its next tick.
    void ShowState(const engine::SieveState& state);
    // One step of the run to 32767.
    void Tick();

    QScrollBar* ViewSlider() const { return viewSlider_; }
    QPlainTextEdit* List() const { return list_; }

  private:
    friend class PeerReports;
    void ShowView();  // the cells for the slider's position
    void ShowNumberColour(engine::Number n, const QColor& colour);
    engine::Number FirstShown() const;

    engine::SieveState state_;
    CellGrid* grid_ = nullptr;
    QScrollBar* viewSlider_ = nullptr;
    QLabel* viewEnd_ = nullptr;
    QLabel* examined_ = nullptr;
    QPlainTextEdit* list_ = nullptr;
    std::vector<QLabel*> statusPanels_;
};

}  // namespace peer
