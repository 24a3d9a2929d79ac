// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/accessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include "vcl/access/bus_guard.h"
#include "vcl/access/key_relay.h"
#include "vcl/access/reader_cache.h"
#include "vcl/access/registry_watch.h"
#endif
#include "vcl/access/announcements.h"
#include "vcl/access/host_node.h"
#include "vcl/access/node.h"
#include "vcl/access/painted_nodes.h"
#include "vcl/access/speech_pace.h"
#include "vcl/access/table_node.h"
#include "vcl/access/tree.h"
#include "vcl/access/widget_node.h"
#include "vcl/core/application.h"
#include "vcl/core/control.h"
#include "vcl/core/form.h"

namespace vcl {

using namespace access;

namespace {

// What a screen reader may have cached of a window's tree no longer holds.
void TreeMayHaveChanged() {
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
    TreeChanged();
#endif
}

void Moved(const TControl&) {
    TreeMayHaveChanged();
}

// The form's window is a frame: screen readers look for one to read its
// title, status bar and default button. While the window itself holds the
// focus (for a moment, until the button that leads on takes it), it says
// that it can take it: a client holds a focused node that cannot be
// focused for a fault.
class FrameNode : public QAccessibleWidget {
  public:
    explicit FrameNode(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (state.focused) state.focusable = true;
        return state;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (TWinControl* form = HostOfWidget(widget)) return new HostNode(widget, form);
    TControl* control = ControlOfWidget(widget);
    // Qt 6.4's node of a scroll area (the form's) takes any child index on
    // trust, and one past its children crashes the program; the plain widget
    // node checks it, and lists the area's view and its scroll bars' frames.
    if (!control && qobject_cast<QAbstractScrollArea*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Client);
    if (!control) return nullptr;
    if (QAccessibleInterface* node = WidgetNodeOf(widget, control)) return node;
    if (dynamic_cast<TForm*>(control)) return new FrameNode(widget);
    return nullptr;  // Qt's own, named by the layer through the widget
}

std::vector<TableNode*>& Tables() {
    static std::vector<TableNode*> tables;
    return tables;
}

void Flushed() {
    if (!QAccessible::isActive()) return;
    for (TableNode* table : Tables())
        table->TellChanges();
}

// The table goes with any of its cells; the others are read as plain
// children, with nodes anew.
void DissolveTable(TableNode* table) {
    for (TControl* cell : table->Cells())
        DropNode(*cell);
    table->DropText();
    std::erase(Tables(), table);
    std::erase_if(CellPlaces(), [table](const auto& entry) { return entry.second.table == table; });
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
}

SpeechPace& Pace() {
    static SpeechPace pace;
    return pace;
}

QPointer<QWidget>& PendingHost() {
    static QPointer<QWidget> host;
    return host;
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
void SendWhenDue() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            // All that is due now (an answer and the events it released),
            // then the timer waits for the next; what a window that is gone
            // would have said is passed over.
            while (const std::optional<std::string> said = Pace().Take(SpeechPace::Clock::now())) {
                auto* host = PendingHost()
                                 ? dynamic_cast<AnnouncementHost*>(
                                       QAccessible::queryAccessibleInterface(PendingHost()))
                                 : nullptr;
                if (host) host->Spoken().Say(FromStd(*said));
            }
            SendWhenDue();
        });
    }
    if (!Pace().Waiting()) return;
    // An answer is due at once, though the timer waits for a prime.
    const auto now = SpeechPace::Clock::now();
    const auto due = std::chrono::ceil<std::chrono::milliseconds>(Pace().Due(now) - now);
    if (!timer->isActive() || due < std::chrono::milliseconds(timer->remainingTime()))
        timer->start(due);
}

void Announce(TForm& form, const std::string& text, SpeechPace::Kind kind) {
    if (!QAccessible::isActive()) return;
    Pace().Offer(text, kind);
    PendingHost() = AnnouncingWidget(form);
    SendWhenDue();
}

}  // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
    detail::controlWatch = {AnnounceChanges, ForgetAccessible, Moved};
    detail::flushWatch = Flushed;
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
    GuardAccessibilityBus();
    InstallKeyRelay();
    InstallReaderCache();
    InstallRegistryWatch();
#endif
}

namespace {
// Screen readers are told of every window from the start.
const AtQtStart kInstallAtStart{InstallAccessibility};
}  // namespace

void ReadAsTable(const std::vector<TControl*>& cells, int columns, const std::string& name) {
    if (cells.empty() || columns < 1) return;
    auto* table = new TableNode(cells, columns, FromStd(name));
    QAccessible::registerAccessibleInterface(table);
    Tables().push_back(table);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        DropNode(*cells[i]);  // a node made before is no cell's
        CellPlaces()[cells[i]] = {table, int(i)};
    }
    TreeMayHaveChanged();
}

QAccessibleInterface* AccessibleOf(TControl* control) {
    if (control->Widget()) return QAccessible::queryAccessibleInterface(control->Widget());
    auto found = Nodes().find(control);
    if (found != Nodes().end()) return found->second->Interface();
    const CellPlace* place = PlaceOf(*control);
    PaintedNode* node = place ? new CellNode(control, *place) : new PaintedNode(control);
    node->Remember();
    Nodes()[control] = node;
    QAccessible::registerAccessibleInterface(node);
    return node;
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
    return Pace().Quiet(SpeechPace::Clock::now());
}

void AnnounceChanges(TControl& control) {
    // A table's text follows its cells even while no reader listens, for
    // the reader that comes.
    if (const CellPlace* place = PlaceOf(control)) {
        place->table->CellChanged(control, place->index);
        if (QAccessible::isActive()) TellCursorsOn(control);
        return;
    }
    if (!QAccessible::isActive()) return;
    auto found = Nodes().find(&control);
    if (found != Nodes().end()) found->second->Announce();
}

void ForgetAccessible(const TControl& control) {
    if (const CellPlace* place = PlaceOf(control)) DissolveTable(place->table);
    DropNode(control);
    TreeMayHaveChanged();
}

}  // namespace vcl
