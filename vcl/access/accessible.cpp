// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/accessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>
#include <vector>

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include "vcl/access/bus_guard.h"
#endif
#include "vcl/access/host_node.h"
#include "vcl/access/node.h"
#include "vcl/access/painted_nodes.h"
#include "vcl/access/tree.h"
#include "vcl/access/widget_node.h"
#include "vcl/core/control.h"
#include "vcl/core/form.h"

namespace vcl {

using namespace access;

namespace {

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
    // The form's window is a frame: screen readers look for one to read its
    // title, status bar and default button.
    if (dynamic_cast<TForm*>(control)) return new QAccessibleWidget(widget, QAccessible::Window);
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
    std::erase(Tables(), table);
    std::erase_if(CellPlaces(), [table](const auto& entry) { return entry.second.table == table; });
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
}

}  // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
    detail::controlWatch = {AnnounceChanges, ForgetAccessible};
    detail::flushWatch = Flushed;
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
    GuardAccessibilityBus();
#endif
}

void ReadAsTable(const std::vector<TControl*>& cells, int columns, const std::string& name) {
    if (cells.empty() || columns < 1) return;
    auto* table = new TableNode(cells, columns, FromStd(name));
    QAccessible::registerAccessibleInterface(table);
    Tables().push_back(table);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        DropNode(*cells[i]);  // a node made before is no cell's
        CellPlaces()[cells[i]] = {table, int(i)};
    }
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

void AnnounceToScreenReader(TForm& form, const std::string& text) {
    if (!QAccessible::isActive()) return;
    // What several handlers of one event say is heard once, the last of it.
    static QString pending;
    static QPointer<QWidget> pendingHost;
    const bool waiting = !pending.isEmpty();
    pending = FromStd(text);
    pendingHost = form.ClientWidget();
    if (waiting) return;
    QTimer::singleShot(0, [] {
        const QString said = std::exchange(pending, {});
        if (!pendingHost) return;
        if (auto* node =
                dynamic_cast<HostNode*>(QAccessible::queryAccessibleInterface(pendingHost)))
            node->NextAnnouncement()->Say(said);
    });
}

void AnnounceChanges(TControl& control) {
    if (!QAccessible::isActive()) return;
    if (const CellPlace* place = PlaceOf(control))
        return place->table->CellChanged(control, place->index);
    auto found = Nodes().find(&control);
    if (found != Nodes().end()) found->second->Announce();
}

void ForgetAccessible(const TControl& control) {
    if (const CellPlace* place = PlaceOf(control)) DissolveTable(place->table);
    DropNode(control);
}

}  // namespace vcl
