// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <string>
#include <vector>

#include "vcl/core/control.h"

// The screen reader's side of the layer, inside: the nodes it makes and
// what they share. Only vcl/access/ includes these headers.
namespace vcl::access {

inline QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// What a node says: now, or when a screen reader last heard of it.
struct Snapshot {
    QString name, description, value;
    bool enabled = true;
    bool isDefault = false;  // the button Enter clicks
    bool shown = true;       // on the screen (the grid's cursor only while in focus)

    bool operator==(const Snapshot&) const = default;
};

// Tells readers that `node` became, or stopped being, the button Enter
// clicks. Qt's side passes on no change of that state (QtFault::
// StatesNotPassedOn): a reader that keeps what it read held a disabled OK
// as the default.
void DefaultChanged(QAccessibleInterface* node, bool isDefault);
// Tells readers that `node` came onto the screen or left it (AT-SPI's
// showing and visible): Qt's side passes on no change of a node's
// invisible state (QtFault::StatesNotPassedOn), and a reader that keeps
// what it read held the grid's cursor shown after the focus had left the
// grid.
void ShownChanged(QAccessibleInterface* node, bool shown);

// A node the layer made, for the announcing of changes.
class LayerNode {
  public:
    virtual ~LayerNode() = default;
    virtual QAccessibleInterface* Interface() = 0;
    virtual Snapshot Now() const = 0;
    // The nodes below it that the layer made and Qt cannot see change.
    virtual std::vector<LayerNode*> Parts() { return {}; }
    Snapshot told;

    void Remember() { told = Now(); }
    void Announce() {
        const Snapshot now = Now();
        if (now.name != told.name && Renewed(told, now)) return;  // this node is gone
        QAccessibleInterface* node = Interface();
        const auto send = [node](QAccessible::Event type) {
            QAccessibleEvent event(node, type);
            QAccessible::updateAccessibility(&event);
        };
        if (now.name != told.name) send(QAccessible::NameChanged);
        if (now.description != told.description) send(QAccessible::DescriptionChanged);
        if (now.value != told.value) ValueChanged(told.value, now.value);
        if (now.enabled != told.enabled) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(node, changed);
            QAccessible::updateAccessibility(&event);
        }
        if (now.isDefault != told.isDefault) DefaultChanged(node, now.isDefault);
        if (now.shown != told.shown) ShownChanged(node, now.shown);
        told = now;
        for (LayerNode* part : Parts())
            part->Announce();
    }

  protected:
    // A node whose name is what it stands for (the cell a cursor stands on)
    // is replaced by a new one when the name changes from `before` to `now`,
    // rather than renamed: a reader speaks a new node in focus, where it may
    // ignore a renamed one. True where it was, and then this node is gone.
    virtual bool Renewed(const Snapshot& /*before*/, const Snapshot& /*now*/) { return false; }
    // Tells of a new value: as a value, or as a text where the node is one.
    virtual void ValueChanged(const QString& /*before*/, const QString& now) {
        QAccessibleValueChangeEvent event(Interface(), now);
        QAccessible::updateAccessibility(&event);
    }
};

// The node of a control: its widget's, or one of the layer's made on first
// use for a control its host paints; null before accessibility is installed.
QAccessibleInterface* NodeOf(TControl* control);

// Lets go of a control's node; a screen reader that asks again gets a new one.
void DropNode(const TControl& control);

// A node's relations to the nodes of the controls that label its control
// and of those its control labels, as QAccessibleInterface::relations gives
// them: the other node, and what it is to this one.
using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;
Relations RelationsOf(const TControl& control, QAccessible::Relation match);

// A control's role, name and description, as its node gives them.
QAccessible::Role RoleOf(const TControl& control);
QString TextOf(const TControl& control, QAccessible::Text type);
Snapshot SnapshotOf(const TControl& control);
QAccessible::State StateOf(const TControl& control);

// A node of the layer's with no object of Qt's behind it and no children.
class LeafNode : public QAccessibleInterface {
  public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

// A table that is only read: nothing in it is selected or selectable, and
// it has no caption, summary or descriptions. The grid, the status bar's
// fields.
class ReadOnlyTableInterface : public QAccessibleTableInterface {
  public:
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

}  // namespace vcl::access
