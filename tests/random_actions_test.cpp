// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdlib>
#include <random>

#include "run_control_fixture.h"
#include "sieve_testing.h"

namespace {

using gui_testing::RunControlTest;
using gui_testing::RunState;

// Drives the main window with a seeded random sequence of clicks, keys and timer ticks, and
// compares the window and the sieve state with a reference prime table after each action. One
// generator feeds the whole sequence, so the same seed gives the same choices, and the seed is put
// into the trace of a failure. Two fields carry history from the actions to the checks: whether
// the grid has been repainted, and the highest bound reached so far.
unsigned SeedFromEnvironment() {
    const char* text = std::getenv("PRIMZAHLSUCHE_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// Plays long sequences of user actions and after each one checks what must
// always hold. PRIMZAHLSUCHE_SEED=N replays a run.
class RandomActionsTest : public RunControlTest {
  protected:
    void Act(std::mt19937& random) {
        const Qt::Key sliderKeys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageUp,
                                      Qt::Key_Home};
        // Uniform from 0 to n - 1. Adding, removing or reordering a draw changes every later
        // action of a given seed.
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        switch (pick(12)) {
            case 0:
                Click(form->BitBtn1);
                break;
            case 1:
                Click(form->BitBtn4);
                break;
            case 2:
                Click(form->BitBtn2);
                repainted = true;
                break;
            case 3:
                Key(form->ScrollBar1, Qt::Key_Return);
                break;
            case 4:
                Key(form->ScrollBar1, Qt::Key_Escape);
                break;
            case 5: {
                const int before = form->ScrollBar1->Position();
                // End is drawn once in 40; the second draw happens only when the first is not 0.
                Key(form->ScrollBar1, pick(40) == 0 ? Qt::Key_End : sliderKeys[pick(5)]);
                repainted = repainted || before != form->ScrollBar1->Position();
                break;
            }
            case 6:
                Key(form->ScrollBar2, sliderKeys[pick(5)]);
                break;
            case 7:
                UpDownArrow(pick(2) == 0);
                break;
            // Values 8 to 11 land here, so a third of the draws are ticks, skipped while the timer
            // is off.
            default:
                if (form->Timer1->Enabled()) Tick();
                break;
        }
        // Keeps the maximum because the slider can move back down while flags from a larger range
        // may remain.
        highestBound = std::max(highestBound, form->ScrollBar2->Position());
    }

    void CheckEverything(const std::vector<bool>& isPrime) {
        ASSERT_NE(form->BitBtn1->Enabled(), form->BitBtn4->Enabled());
        ASSERT_NE(State(), RunState::Invalid);
        ASSERT_EQ(sieve_testing::InvariantViolation(ui::SieveState), "");
        ASSERT_EQ(form->Memo1->Text(), ui::SieveState.PrimeListText);
        // Only false claims fail: a number not yet decided may carry neither flag.
        for (int n = 2; n < highestBound; ++n) {
            ASSERT_FALSE(ui::SieveState.PrimeFlags[n] && !isPrime[n]) << n << " recorded as prime";
            ASSERT_FALSE(ui::SieveState.CompositeFlags[n] && isPrime[n]) << n << " marked";
        }
        // The scroll position is the last number shown: at 400 the cells run from 1 to 400.
        const int first = form->ScrollBar1->Position() - 399;
        for (int k = 1; k <= 400; ++k) {
            const int m = first + k - 1;
            const vcl::TColor colour = ui::NumberGrid[k]->Color();
            ASSERT_EQ(ui::NumberGrid[k]->Caption(), std::to_string(m));
            const bool allowed = (colour == vcl::clLime && ui::SieveState.PrimeFlags[m]) ||
                                 (colour == vcl::clSkyBlue && ui::SieveState.CompositeFlags[m]) ||
                                 (colour == vcl::clSilver && !ui::SieveState.OutsideSetFlags[m]) ||
                                 colour == vcl::clMenu || (colour == vcl::clBtnFace && !repainted);
            ASSERT_TRUE(allowed) << "cell of " << m << " coloured " << std::hex << colour;
        }
    }

    bool repainted = false;  // a scroll or a reset has painted every cell
    int highestBound = 10;
};

TEST_F(RandomActionsTest, EveryRuleHoldsAfterEveryAction) {
    const unsigned seed = SeedFromEnvironment();
    SCOPED_TRACE("PRIMZAHLSUCHE_SEED=" + std::to_string(seed));
    const auto isPrime = sieve_testing::ReferencePrimes();
    std::mt19937 random(seed);
    for (int action = 0; action < 1500; ++action) {
        Act(random);
        CheckEverything(isPrime);
        // A failed ASSERT leaves only CheckEverything, so the loop has to stop itself here.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "after action " << action;
            return;
        }
    }
}

}  // namespace
