// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/dialog_key.h"

namespace vcl {

// Compares a key press with the form's dialog keys by key and exact modifiers, after dropping the
// keypad flag, so that Enter and minus on the number pad count like those on the main block. A
// press that fits no rule gives nullopt.
std::optional<TDialogKey> DialogKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        return TDialogKey::Enter;
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) return TDialogKey::Escape;
    // Qt's codes for these keys are those of the characters, 0x30 for 0 up to 0x5A for Z, so
    // DialogKey can make the letter straight from the code.
    if (modifiers == Qt::AltModifier && key >= Qt::Key_0 && key <= Qt::Key_Z)
        return TDialogKey::Accelerator;
    // Plus takes Shift on some layouts, minus on none.
    if ((modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier && key == Qt::Key_Plus)
        return TDialogKey::StepUp;
    if (modifiers == Qt::ControlModifier && key == Qt::Key_Minus) return TDialogKey::StepDown;
    if (key == Qt::Key_F6 && modifiers == Qt::NoModifier) return TDialogKey::NextPane;
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) return TDialogKey::Help;
    return std::nullopt;
}

}  // namespace vcl
