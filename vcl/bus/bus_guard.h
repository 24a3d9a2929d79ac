// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QString>
#include <QVariantList>
#include <vector>

class QAccessibleInterface;

// Qt's side of the accessibility bus takes a request's arguments by position
// without looking at how many came: a Properties.GetAll, or any call with
// fewer arguments than its method has, reads past the end of the list and
// takes the program down. The guard stands in front of it and answers such a
// request with an error before Qt sees it.
namespace vcl::bus {

// Why a method call may not reach Qt's side (an error name and its message),
// or an empty name when it may: the call's interface and member, the D-Bus
// signature of its arguments and the arguments.
struct Refusal {
    QString name, message;
};
Refusal RefusalOf(const QString& interface, const QString& member, const QString& signature,
                  const QVariantList& arguments);

// What Qt's side takes as there without asking: any node for a table, a
// table's cell at a row and column or at an index, every character of a
// range of text, one by one, and as many characters of an inserted text as
// its length says. Why a call of `interface`'s
// method `member` (or the Get or Set of a property of it, `member` then
// naming the property and no arguments) may not reach `node`, or an empty
// name when it may. The arguments are the method's, as RefusalOf lets them
// through.
Refusal RefusalAt(QAccessibleInterface* node, const QString& interface, const QString& member,
                  const QVariantList& arguments);

// A method or property of the interfaces Qt's side answers: its interface,
// member and the D-Bus signature of its arguments (a property's none).
struct BusMember {
    QString interface, member, signature;
    bool property;
    bool writable = false;
};
std::vector<BusMember> QtSideMembers();

// While it lives, puts the guard in front of Qt's side of the bus as soon
// as that is there: now, and each time a screen reader turns accessibility on.
class GuardPlacement final : public QAccessible::ActivationObserver {
  public:
    GuardPlacement();
    ~GuardPlacement() override;
    GuardPlacement(const GuardPlacement&) = delete;
    GuardPlacement& operator=(const GuardPlacement&) = delete;

  private:
    void accessibilityActiveChanged(bool active) override;
};

// Whether the guard stands in front of Qt's side of the bus.
bool GuardStands();

}  // namespace vcl::bus
