// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/spoken.h"

#include "ui/Unit1.h"
#include "ui/interval_text.h"
#include "ui/number_grid.h"

namespace ui {

namespace {

// Whether the key would click `button` now, where the focus is.
bool KeyClicks(const TForm1& form, vcl::TDialogKey key, const vcl::TBitBtn* button) {
    return form.DialogKeyTarget(key) == button;
}

// No default case, so the compiler can warn when a RunState is added without words; the empty
// string after the switch serves a value outside the enum.
const char* StateWords(RunState state) {
    switch (state) {
        case RunState::NotStarted:
            return "nicht gestartet";
        case RunState::Running:
            return "Lauf läuft";
        case RunState::Paused:
            return "angehalten";
        case RunState::Ended:
            return "Lauf beendet";
    }
    return "";
}

}  // namespace

// Nothing stores the state; it is read off the controls, and the order of the tests matters. An
// enabled BitBtn1 wins over the timer, and BitBtn4's kind counts only once the timer is off. A
// handler that changes one of these three changes what is spoken.
RunState RunStateOf(const TForm1& form) {
    if (form.BitBtn1->Enabled()) return RunState::NotStarted;
    if (form.Timer1->Enabled()) return RunState::Running;
    if (form.BitBtn4->Kind() == vcl::TBitBtnKind::bkOK) return RunState::Paused;
    return RunState::Ended;
}

std::string StateWithWayOn(const TForm1& form) {
    using vcl::TDialogKey;
    const RunState state = RunStateOf(form);
    // Stays empty when no key leads on, so the state is then spoken alone; each hint brings its
    // own full stop and space.
    const char* wayOn = "";
    switch (state) {
        case RunState::NotStarted:
            // Starting has a fallback, the OK button by name, when Enter would go elsewhere. The
            // running and paused states drop their hint instead.
            wayOn = KeyClicks(form, TDialogKey::Enter, form.BitBtn1) ? ". Starten mit Enter"
                                                                     : ". Starten mit OK";
            break;
        case RunState::Running:
            if (KeyClicks(form, TDialogKey::Escape, form.BitBtn4)) wayOn = ". Anhalten mit Escape";
            break;
        case RunState::Paused:
            if (KeyClicks(form, TDialogKey::Enter, form.BitBtn4)) wayOn = ". Weiter mit Enter";
            break;
        case RunState::Ended:
            // Named without asking the form, unlike Enter and Escape, which depend on the focus.
            wayOn = ". Wiederholen mit Alt+W";
            break;
    }
    return std::string(StateWords(state)) + wayOn;
}

// Reads the upper limit from ScrollBar2 at the moment of the call, so it has to stand at the run's
// limit by then.
std::string StartedText(const TForm1& form) {
    return "Lauf gestartet bis " + std::to_string(form.ScrollBar2->Position()) +
           (KeyClicks(form, vcl::TDialogKey::Escape, form.BitBtn4) ? ". Anhalten mit Escape" : "");
}

std::string ResetText(const TForm1& form) {
    return KeyClicks(form, vcl::TDialogKey::Enter, form.BitBtn1)
               ? "zurückgesetzt. Starten mit Enter"
               : "zurückgesetzt. Starten mit OK";
}

std::string SieveSummary(const TForm1& form, const engine::SieveState& sieve) {
    int found = 0;
    // Walks the whole flag table, both ends included, on each call; a set flag adds one. The count
    // is therefore not cut off at the limit ScrollBar2 shows.
    for (engine::Number n = sieve.PrimeFlags.kFirst; n <= sieve.PrimeFlags.kLast; ++n)
        found += sieve.PrimeFlags[n];
    return std::string(StateWords(RunStateOf(form))) + ", Bereich bis " +
           std::to_string(form.ScrollBar2->Position()) + ", letzte Primzahl " +
           std::to_string(sieve.CurrentPrime) + ", " + std::to_string(found) + " gefunden, " +
           ShownNumbers(form.ScrollBar1->Position()) + ", " +
           SpokenSeconds(form.UpDown1->Position());
}

// Fixed text, not derived from the key handling: a changed shortcut must be changed here too.
std::string KeysSummary() {
    return "Tasten: Enter startet und setzt fort, Escape hält an, Alt+W wiederholt, "
           "Alt+C schließt, Strg+Plus und Strg+Minus ändern das Intervall, "
           "F6 führt ins Zahlenfeld, F1 sagt den Stand, Strg+T schaltet die Töne";
}

// The first number follows from the grid's size: a viewEnd of 800 gives 800 - 400 + 1 = 401.
std::string ShownNumbers(int viewEnd) {
    return "Anzeige " + std::to_string(viewEnd - NumberGridTable::kCells + 1) + " bis " +
           std::to_string(viewEnd);
}

std::string EdgeText(const std::string& number, vcl::TCellCursor::TEdge edge) {
    using Edge = vcl::TCellCursor::TEdge;
    switch (edge) {
        case Edge::FirstCell:
            return number + ", erste Zelle";
        case Edge::LastCell:
            return number + ", letzte Zelle";
        case Edge::FirstRow:
            return number + ", erste Zeile";
        case Edge::LastRow:
            return number + ", letzte Zeile";
        case Edge::RowStart:
            return number + ", Anfang der Zeile";
        case Edge::RowEnd:
            return number + ", Ende der Zeile";
    }
    // An edge without words of its own still gets its number spoken.
    return number;
}

}  // namespace ui
