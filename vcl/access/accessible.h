// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <vector>

class QAccessibleInterface;
class QObject;

namespace vcl {

class TControl;
class TForm;

// What screen readers see of the controls. A control with a widget of its
// own is the widget's accessible node, one of the layer's for buttons,
// up-downs, the memo, the status bar, scroll bars and edits. A control
// without a widget gets a node of the layer's, a child of its parent's node,
// though its host paints it.
void InstallAccessibility();

// The node of a control, made on first use.
QAccessibleInterface* AccessibleOf(TControl* control);

// After a control showed its changes: tells the screen reader what changed
// since it last heard, once per flush. Nothing while no screen reader listens,
// nor for a control it has not looked at yet.
void AnnounceChanges(TControl& control);

// Says `text` to a screen reader from wherever the focus is, as a
// notification in the form's status bar (or of the form, where it has
// none), at the pace of speech (access/speech_pace.h):
// - an answer to the user's own key or click goes out at once, once the
//   handler has returned; of what one handler answers, the last is heard;
void AnnounceAnswer(TForm& form, const std::string& text);
// - an event of the program's own waits until what was said before is
//   spoken, and is heard in its turn, never dropped;
void AnnounceEvent(TForm& form, const std::string& text);
// - a step of progress waits likewise, but a newer step replaces it, and an
//   answer or event drops it.
void AnnounceProgress(TForm& form, const std::string& text);

// Whether every announcement has gone out and been spoken, at that pace.
bool AnnouncementsSpoken();

// `cells`, controls of one container, are read as one table named `name`,
// `columns` cells to a row in their order: each row one line of what its
// cells say in brief, each cell under the mouse by its name. A flush that
// changes many of them tells a screen reader in one event.
void ReadAsTable(const std::vector<TControl*>& cells, int columns, const std::string& name);

// The control is going: its node goes with it.
void ForgetAccessible(const TControl& control);

}  // namespace vcl
