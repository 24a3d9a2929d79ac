// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/accessible.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/access/announcements.h"
#include "vcl/access/node.h"
#include "vcl/access/range_nodes.h"
#include "vcl/access/simple_nodes.h"
#include "vcl/access/speech_pace.h"
#include "vcl/access/state.h"
#include "vcl/access/table_nodes.h"
#include "vcl/access/text_nodes.h"
#include "vcl/access/tree.h"
#include "vcl/bus/bus.h"
#include "vcl/core/application.h"
#include "vcl/core/control.h"
#include "vcl/core/form.h"

namespace vcl {

using namespace access;

namespace {

// What a screen reader may have cached of a window's tree no longer holds.
void Moved(const TControl&) {
    bus::TreeChanged();
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (TWinControl* form = HostOfWidget(widget)) return new HostNode(widget, form);
    // The form's scroll area is its host: Qt's node of a scroll area, which
    // takes any child index on trust (on 6.4.2 one past its children
    // crashes), is never made for it.
    TControl* control = ControlOfWidget(widget);
    if (!control) return nullptr;
    for (auto* nodeOf : {SimpleNodeOf, RangeNodeOf, TextNodeOf, TableNodeOf})
        if (QAccessibleInterface* node = nodeOf(widget, control)) return node;
    return nullptr;  // Qt's own, named by the layer through the widget
}

void Flushed() {
    State* state = TheState();
    if (!state || !QAccessible::isActive()) return;
    for (TableNode* table : state->tables)
        table->TellChanges();
}

// The table goes with any of its cells; the others are read as plain
// children, with nodes anew.
void DissolveTable(State& state, TableNode* table) {
    for (TControl* cell : table->Cells())
        DropNode(*cell);
    table->DropText();
    std::erase(state.tables, table);
    std::erase_if(state.cellPlaces,
                  [table](const auto& entry) { return entry.second.table == table; });
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
}

// Where a form's announcements are heard: in its status bar, else on the
// node that holds its controls.
QWidget* AnnouncingWidget(TForm& form) {
    for (TComponent* component : form.Components())
        if (auto* control = dynamic_cast<TControl*>(component);
            control && control->AccessibleRole() == QAccessible::StatusBar && control->Widget())
            return control->Widget();
    return form.NodeWidget();
}

// Sends the waiting announcement once the last has been spoken, never
// earlier than the end of the event that said it: what several handlers of
// one event say is heard once, the last of it.
void SendWhenDue(State& state) {
    if (!state.pace.Waiting()) return;
    // An answer is due at once, though the timer waits for a prime.
    const auto now = SpeechPace::Clock::now();
    const auto due = std::chrono::ceil<std::chrono::milliseconds>(state.pace.Due(now) - now);
    QTimer* timer = state.announcing;
    if (!timer->isActive() || due < std::chrono::milliseconds(timer->remainingTime()))
        timer->start(due);
}

// All that is due now (an answer and the events it released), then the
// timer waits for the next; what a window that is gone would have said is
// passed over.
void SendDue(State& state) {
    while (const std::optional<std::string> said = state.pace.Take(SpeechPace::Clock::now())) {
        auto* host = state.announcingHost
                         ? dynamic_cast<AnnouncementHost*>(
                               QAccessible::queryAccessibleInterface(state.announcingHost))
                         : nullptr;
        if (host) host->Spoken().Say(FromStd(*said));
    }
    SendWhenDue(state);
}

void Announce(TForm& form, const std::string& text, SpeechPace::Kind kind) {
    State* state = TheState();
    if (!state || !QAccessible::isActive()) return;
    state->pace.Offer(text, kind);
    state->announcingHost = AnnouncingWidget(form);
    SendWhenDue(*state);
}

// A control its host paints: read as a cell where it is one.
LayerNode* MakePaintedNode(TControl* control) {
    const CellPlace* place = PlaceOf(*control);
    return place ? MakeCellNode(control, *place) : new PaintedNode(control);
}

}  // namespace

void InstallAccessibility() {
    auto* state = new State(MakePaintedNode);
    QObject::connect(state->announcing, &QTimer::timeout, state, [state] { SendDue(*state); });
    QAccessible::installFactory(Factory);
    detail::controlWatch = {AnnounceChanges, ForgetAccessible, Moved};
    detail::flushWatch = Flushed;
    // Announcements come and go as they are said: their hosts' children
    // are not for a cache to count.
    bus::Install(
        {[](QAccessibleInterface* node) { return !dynamic_cast<AnnouncementHost*>(node); }});
}

namespace {
// Screen readers are told of every window from the start.
const AtQtStart kInstallAtStart{InstallAccessibility};
}  // namespace

void ReadAsTable(const std::vector<TControl*>& cells, int columns, const std::string& name) {
    State* state = TheState();
    if (!state || cells.empty() || columns < 1) return;
    auto* table = new TableNode(cells, columns, FromStd(name));
    QAccessible::registerAccessibleInterface(table);
    state->tables.push_back(table);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        DropNode(*cells[i]);  // a node made before is no cell's
        state->cellPlaces[cells[i]] = {table, table, int(i)};
    }
    bus::TreeChanged();
}

QAccessibleInterface* AccessibleOf(TControl* control) {
    return NodeOf(control);
}

void AnnounceAnswer(TForm& form, const std::string& text) {
    Announce(form, text, SpeechPace::Kind::Answer);
}

void AnnounceEvent(TForm& form, const std::string& text) {
    Announce(form, text, SpeechPace::Kind::Event);
}

void AnnounceProgress(TForm& form, const std::string& text) {
    Announce(form, text, SpeechPace::Kind::Progress);
}

bool AnnouncementsSpoken() {
    State* state = TheState();
    return !state || state->pace.Quiet(SpeechPace::Clock::now());
}

void AnnounceChanges(TControl& control) {
    // A table's text follows its cells even while no reader listens, for
    // the reader that comes.
    if (const CellPlace* place = PlaceOf(control)) {
        place->table->CellChanged(control, place->index);
        if (QAccessible::isActive()) TellCursorsOn(control);
        return;
    }
    State* state = TheState();
    if (!state || !QAccessible::isActive()) return;
    auto found = state->nodes.find(&control);
    if (found != state->nodes.end()) found->second->Announce();
}

void ForgetAccessible(const TControl& control) {
    State* state = TheState();
    if (!state) return;
    if (const CellPlace* place = PlaceOf(control)) DissolveTable(*state, place->table);
    DropNode(control);
    bus::TreeChanged();
}

}  // namespace vcl
