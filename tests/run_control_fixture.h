// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QToolButton>
#include <set>

#include "main_window_fixture.h"

namespace gui_testing {

enum class RunState { Idle, Running, Paused, Ended, Invalid };

class RunControlTest : public MainWindowTest {
  protected:
    // One tick, delivered as the timer would deliver it.
    void Tick() {
        vcl::Application->HandleEvent([this] { form->Timer1Timer(form->Timer1); });
        Settle();
    }
    // Moves the range slider with its keys.
    void RangeTo(int bound) {
        for (int position; (position = form->ScrollBar2->Position()) != bound;) {
            const int distance = bound - position;
            if (distance >= 400)
                Key(form->ScrollBar2, Qt::Key_PageDown);
            else if (distance <= -400)
                Key(form->ScrollBar2, Qt::Key_PageUp);
            else
                Key(form->ScrollBar2, distance > 0 ? Qt::Key_Right : Qt::Key_Left);
        }
    }
    void UpDownArrow(bool up) {
        auto* arrow = form->UpDown1->Widget()->findChild<QToolButton*>(up ? "up" : "down");
        QTest::mouseClick(arrow, Qt::LeftButton);
        Settle();
    }
    // The state of the run as the controls hold it.
    RunState State() const {
        const bool start = form->BitBtn1->Enabled();
        const bool stop = form->BitBtn4->Enabled();
        const bool timer = form->Timer1->Enabled();
        const bool cancelKind = form->BitBtn4->Kind() == vcl::TBitBtnKind::bkCancel;
        if (start && !stop && !timer) return RunState::Idle;
        if (!start && stop && timer) return RunState::Running;
        if (!start && stop && !timer) return cancelKind ? RunState::Ended : RunState::Paused;
        return RunState::Invalid;
    }
    // The numbers in the window whose cells show `colour`.
    std::set<int> CellsOf(vcl::TColor colour) const {
        std::set<int> numbers;
        const int first = form->ScrollBar1->Position() - 399;
        for (int k = 1; k <= 400; ++k) {
            if (ui::NumberGrid[k]->Color() == colour) numbers.insert(first + k - 1);
        }
        return numbers;
    }
    std::string Panel(int index) const { return form->StatusBar1->Panel(index).Text(); }
};

}  // namespace gui_testing
