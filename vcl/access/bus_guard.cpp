// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/bus_guard.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "vcl/access/bus_answers.h"
#include "vcl/access/qt_side.h"

namespace vcl::access {

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kEditableTextInterface = QStringLiteral("org.a11y.atspi.EditableText");
const QString kTableInterface = QStringLiteral("org.a11y.atspi.Table");
const QString kTextInterface = QStringLiteral("org.a11y.atspi.Text");
const QString kTreePath = QLatin1String(kNodesPath);

struct Method {
    const char* interface;
    const char* member;
    const char* signature;
};

// Every method of the interfaces Qt's side answers, with the arguments it
// takes: what Qt reads of a request by position.
constexpr Method kMethods[] = {
    {"org.a11y.atspi.Accessible", "GetChildAtIndex", "i"},
    {"org.a11y.atspi.Accessible", "GetChildren", ""},
    {"org.a11y.atspi.Accessible", "GetIndexInParent", ""},
    {"org.a11y.atspi.Accessible", "GetRelationSet", ""},
    {"org.a11y.atspi.Accessible", "GetRole", ""},
    {"org.a11y.atspi.Accessible", "GetRoleName", ""},
    {"org.a11y.atspi.Accessible", "GetLocalizedRoleName", ""},
    {"org.a11y.atspi.Accessible", "GetState", ""},
    {"org.a11y.atspi.Accessible", "GetAttributes", ""},
    {"org.a11y.atspi.Accessible", "GetApplication", ""},
    {"org.a11y.atspi.Accessible", "GetInterfaces", ""},
    {"org.a11y.atspi.Application", "GetLocale", "u"},
    {"org.a11y.atspi.Application", "GetApplicationBusAddress", ""},
    {"org.a11y.atspi.Component", "Contains", "iiu"},
    {"org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu"},
    {"org.a11y.atspi.Component", "GetExtents", "u"},
    {"org.a11y.atspi.Component", "GetPosition", "u"},
    {"org.a11y.atspi.Component", "GetSize", ""},
    {"org.a11y.atspi.Component", "GetLayer", ""},
    {"org.a11y.atspi.Component", "GetMDIZOrder", ""},
    {"org.a11y.atspi.Component", "GrabFocus", ""},
    {"org.a11y.atspi.Component", "GetAlpha", ""},
    {"org.a11y.atspi.Component", "SetExtents", "iiiiu"},
    {"org.a11y.atspi.Component", "SetPosition", "iiu"},
    {"org.a11y.atspi.Component", "SetSize", "ii"},
    {"org.a11y.atspi.Component", "ScrollTo", "u"},
    {"org.a11y.atspi.Component", "ScrollToPoint", "uii"},
    {"org.a11y.atspi.Action", "GetDescription", "i"},
    {"org.a11y.atspi.Action", "GetName", "i"},
    {"org.a11y.atspi.Action", "GetLocalizedName", "i"},
    {"org.a11y.atspi.Action", "GetKeyBinding", "i"},
    {"org.a11y.atspi.Action", "GetActions", ""},
    {"org.a11y.atspi.Action", "DoAction", "i"},
    {"org.a11y.atspi.Text", "GetStringAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetText", "ii"},
    {"org.a11y.atspi.Text", "SetCaretOffset", "i"},
    {"org.a11y.atspi.Text", "GetTextBeforeOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAfterOffset", "iu"},
    {"org.a11y.atspi.Text", "GetCharacterAtOffset", "i"},
    {"org.a11y.atspi.Text", "GetAttributeValue", "is"},
    {"org.a11y.atspi.Text", "GetAttributes", "i"},
    {"org.a11y.atspi.Text", "GetDefaultAttributes", ""},
    {"org.a11y.atspi.Text", "GetDefaultAttributeSet", ""},
    {"org.a11y.atspi.Text", "GetCharacterExtents", "iu"},
    {"org.a11y.atspi.Text", "GetOffsetAtPoint", "iiu"},
    {"org.a11y.atspi.Text", "GetNSelections", ""},
    {"org.a11y.atspi.Text", "GetSelection", "i"},
    {"org.a11y.atspi.Text", "AddSelection", "ii"},
    {"org.a11y.atspi.Text", "RemoveSelection", "i"},
    {"org.a11y.atspi.Text", "SetSelection", "iii"},
    {"org.a11y.atspi.Text", "GetRangeExtents", "iiu"},
    {"org.a11y.atspi.Text", "GetBoundedRanges", "iiiiuuu"},
    {"org.a11y.atspi.Text", "GetAttributeRun", "ib"},
    {"org.a11y.atspi.Text", "ScrollSubstringTo", "iiu"},
    {"org.a11y.atspi.Text", "ScrollSubstringToPoint", "iiuii"},
    {"org.a11y.atspi.EditableText", "SetTextContents", "s"},
    {"org.a11y.atspi.EditableText", "InsertText", "isi"},
    {"org.a11y.atspi.EditableText", "CopyText", "ii"},
    {"org.a11y.atspi.EditableText", "CutText", "ii"},
    {"org.a11y.atspi.EditableText", "DeleteText", "ii"},
    {"org.a11y.atspi.EditableText", "PasteText", "i"},
    {"org.a11y.atspi.Table", "GetAccessibleAt", "ii"},
    {"org.a11y.atspi.Table", "GetIndexAt", "ii"},
    {"org.a11y.atspi.Table", "GetRowAtIndex", "i"},
    {"org.a11y.atspi.Table", "GetColumnAtIndex", "i"},
    {"org.a11y.atspi.Table", "GetRowDescription", "i"},
    {"org.a11y.atspi.Table", "GetColumnDescription", "i"},
    {"org.a11y.atspi.Table", "GetRowExtentAt", "ii"},
    {"org.a11y.atspi.Table", "GetColumnExtentAt", "ii"},
    {"org.a11y.atspi.Table", "GetRowHeader", "i"},
    {"org.a11y.atspi.Table", "GetColumnHeader", "i"},
    {"org.a11y.atspi.Table", "GetSelectedRows", ""},
    {"org.a11y.atspi.Table", "GetSelectedColumns", ""},
    {"org.a11y.atspi.Table", "IsRowSelected", "i"},
    {"org.a11y.atspi.Table", "IsColumnSelected", "i"},
    {"org.a11y.atspi.Table", "IsSelected", "ii"},
    {"org.a11y.atspi.Table", "AddRowSelection", "i"},
    {"org.a11y.atspi.Table", "AddColumnSelection", "i"},
    {"org.a11y.atspi.Table", "RemoveRowSelection", "i"},
    {"org.a11y.atspi.Table", "RemoveColumnSelection", "i"},
    {"org.a11y.atspi.Table", "GetRowColumnExtentsAtIndex", "i"},
    {"org.a11y.atspi.TableCell", "GetRowHeaderCells", ""},
    {"org.a11y.atspi.TableCell", "GetColumnHeaderCells", ""},
    {"org.a11y.atspi.TableCell", "GetRowColumnSpan", ""},
};

struct Property {
    const char* interface;
    const char* name;
    bool writable;
};

// Their properties. Qt answers a property as the method named Get or Set and
// the property's name, so a name that is no property would reach a method.
constexpr Property kProperties[] = {
    {"org.a11y.atspi.Accessible", "Name", false},
    {"org.a11y.atspi.Accessible", "Description", false},
    {"org.a11y.atspi.Accessible", "Parent", false},
    {"org.a11y.atspi.Accessible", "ChildCount", false},
    {"org.a11y.atspi.Accessible", "Locale", false},
    {"org.a11y.atspi.Accessible", "AccessibleId", false},
    {"org.a11y.atspi.Accessible", "HelpText", false},
    {"org.a11y.atspi.Application", "ToolkitName", false},
    {"org.a11y.atspi.Application", "Version", false},
    {"org.a11y.atspi.Application", "AtspiVersion", false},
    {"org.a11y.atspi.Application", "Id", true},
    {"org.a11y.atspi.Action", "NActions", false},
    {"org.a11y.atspi.Text", "CharacterCount", false},
    {"org.a11y.atspi.Text", "CaretOffset", false},
    {"org.a11y.atspi.Value", "MinimumValue", false},
    {"org.a11y.atspi.Value", "MaximumValue", false},
    {"org.a11y.atspi.Value", "MinimumIncrement", false},
    {"org.a11y.atspi.Value", "CurrentValue", true},
    {"org.a11y.atspi.Value", "Text", false},
    {"org.a11y.atspi.Table", "NRows", false},
    {"org.a11y.atspi.Table", "NColumns", false},
    {"org.a11y.atspi.Table", "Caption", false},
    {"org.a11y.atspi.Table", "Summary", false},
    {"org.a11y.atspi.Table", "NSelectedRows", false},
    {"org.a11y.atspi.Table", "NSelectedColumns", false},
    {"org.a11y.atspi.TableCell", "ColumnSpan", false},
    {"org.a11y.atspi.TableCell", "Position", false},
    {"org.a11y.atspi.TableCell", "RowSpan", false},
    {"org.a11y.atspi.TableCell", "Table", false},
};

bool AnsweredByQt(const QString& interface) {
    return std::any_of(std::begin(kMethods), std::end(kMethods),
                       [&](const Method& m) { return interface == QLatin1String(m.interface); }) ||
           std::any_of(std::begin(kProperties), std::end(kProperties),
                       [&](const Property& p) { return interface == QLatin1String(p.interface); });
}

Refusal Refuse(QDBusError::ErrorType type, const QString& message) {
    return {QDBusError::errorString(type), message};
}

Refusal RefusalOfProperty(const QString& member, const QString& signature,
                          const QVariantList& arguments) {
    if (member == QLatin1String("Get")   ? signature != QLatin1String("ss")
        : member == QLatin1String("Set") ? signature != QLatin1String("ssv")
                                         : true)
        return Refuse(QDBusError::NotSupported,
                      QStringLiteral("Properties are read as Get (ss) and written as Set (ssv), "
                                     "one at a time"));
    const QString interface = arguments.at(0).toString();
    if (!AnsweredByQt(interface)) return {};
    const QString name = arguments.at(1).toString();
    const auto* property =
        std::find_if(std::begin(kProperties), std::end(kProperties), [&](const Property& p) {
            return interface == QLatin1String(p.interface) && name == QLatin1String(p.name);
        });
    if (property == std::end(kProperties))
        return Refuse(QDBusError::UnknownProperty,
                      QStringLiteral("%1.%2 is no property").arg(interface, name));
    if (member == QLatin1String("Set") && !property->writable)
        return Refuse(QDBusError::PropertyReadOnly,
                      QStringLiteral("%1.%2 is read-only").arg(interface, name));
    return {};
}

// The node's own part of the checks: for a property the interface and the
// property's name it names, for a method its own.
Refusal RefusalAtNodeOf(const QDBusMessage& request) {
    QAccessibleInterface* node = NodeAtPath(request.path());
    if (!node || !node->isValid()) return {};  // Qt's side answers that itself
    const QVariantList arguments = request.arguments();
    if (request.interface() == kPropertiesInterface)
        return RefusalAt(node, arguments.value(0).toString(), arguments.value(1).toString(), {});
    return RefusalAt(node, request.interface(), request.member(), arguments);
}

// Stands in front of Qt's side of the bus and lets through only what it can
// read safely.
class BusGuard final : public QDBusVirtualObject {
  public:
    explicit BusGuard(QDBusVirtualObject* qtSide) : QDBusVirtualObject(qtSide), qtSide_(qtSide) {}

    QString introspect(const QString& path) const override { return qtSide_->introspect(path); }

    bool handleMessage(const QDBusMessage& request, const QDBusConnection& bus) override {
        Refusal refusal;
        if (request.type() == QDBusMessage::MethodCallMessage) {
            refusal = RefusalOf(request.interface(), request.member(), request.signature(),
                                request.arguments());
            if (refusal.name.isEmpty()) refusal = RefusalAtNodeOf(request);
        }
        if (!refusal.name.isEmpty()) {
            bus.send(request.createErrorReply(refusal.name, refusal.message));
            return true;
        }
        if (const std::optional<QDBusMessage> answer = OwnAnswer(request)) {
            bus.send(*answer);
            return true;
        }
        return qtSide_->handleMessage(request, bus);
    }

  private:
    QDBusVirtualObject* qtSide_;
};

QDBusVirtualObject* RegisteredOn(const QDBusConnection& bus) {
    return bus.isConnected() ? qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kTreePath))
                             : nullptr;
}

// Qt's side is on a bus of its own; without one it falls back to the session's.
QDBusConnection QtSideBus() {
    QDBusConnection own = QtSideConnection();
    return RegisteredOn(own) ? own : QDBusConnection::sessionBus();
}

// Whether the guard stands where Qt's side was registered, putting it there
// if it is not yet.
bool PutGuard(QDBusConnection bus) {
    QDBusVirtualObject* registered = RegisteredOn(bus);
    if (!registered) return false;
    if (dynamic_cast<BusGuard*>(registered)) return true;
    auto* guard = new BusGuard(registered);
    bus.unregisterObject(kTreePath, QDBusConnection::UnregisterTree);
    if (bus.registerVirtualObject(kTreePath, guard, QDBusConnection::SubPath)) return true;
    delete guard;
    bus.registerVirtualObject(kTreePath, registered, QDBusConnection::SubPath);
    return false;
}

// Qt's side registers itself right after accessibility turns on.
void GuardWhenThere(int triesLeft) {
    if (PutGuard(QtSideBus())) return;
    if (triesLeft > 0)
        QTimer::singleShot(100, qApp, [triesLeft] { GuardWhenThere(triesLeft - 1); });
}

void GuardSoon() {
    QTimer::singleShot(0, qApp, [] { GuardWhenThere(50); });
}

class ActivationWatch final : public QAccessible::ActivationObserver {
    void accessibilityActiveChanged(bool active) override {
        if (active) GuardSoon();
    }
};

}  // namespace

Refusal RefusalOf(const QString& interface, const QString& member, const QString& signature,
                  const QVariantList& arguments) {
    if (interface == kPropertiesInterface) return RefusalOfProperty(member, signature, arguments);
    if (!AnsweredByQt(interface)) return {};
    const auto* method =
        std::find_if(std::begin(kMethods), std::end(kMethods), [&](const Method& m) {
            return interface == QLatin1String(m.interface) && member == QLatin1String(m.member);
        });
    if (method == std::end(kMethods))
        return Refuse(QDBusError::UnknownMethod,
                      QStringLiteral("%1.%2 is no method").arg(interface, member));
    if (signature != QLatin1String(method->signature))
        return Refuse(QDBusError::InvalidArgs,
                      QStringLiteral("%1.%2 takes (%3), not (%4)")
                          .arg(interface, member, QLatin1String(method->signature), signature));
    return {};
}

Refusal RefusalAt(QAccessibleInterface* node, const QString& interface, const QString& member,
                  const QVariantList& arguments) {
    const int first = arguments.value(0).toInt(), second = arguments.value(1).toInt();
    if (interface == kTextInterface && member == QLatin1String("GetRangeExtents")) {
        QAccessibleTextInterface* text = node->textInterface();
        if (!text) return {};
        const int count = text->characterCount();
        const int end = second == -1 ? count : second;
        if (first < 0 || end > count)
            return Refuse(
                QDBusError::InvalidArgs,
                QStringLiteral("The range %1 to %2 lies outside the text of %3 characters")
                    .arg(first)
                    .arg(second)
                    .arg(count));
        return {};
    }
    if (interface == kEditableTextInterface && member == QLatin1String("InsertText")) {
        // Qt's side cuts the text to the length given or fills it up with
        // whatever lies in memory beyond it.
        const int length = arguments.value(2).toInt();
        if (length < 0 || length > arguments.value(1).toString().size())
            return Refuse(QDBusError::InvalidArgs,
                          QStringLiteral("A length of %1 for a text of %2 characters")
                              .arg(length)
                              .arg(arguments.value(1).toString().size()));
        return {};
    }
    if (interface != kTableInterface) return {};
    QAccessibleTableInterface* table = node->tableInterface();
    if (!table)
        return Refuse(QDBusError::UnknownInterface, QStringLiteral("This node is no table"));
    const auto cellThere = [table](int row, int column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        return cell && cell->tableCellInterface();
    };
    const auto noCell = [](int row, int column) {
        return Refuse(QDBusError::InvalidArgs,
                      QStringLiteral("No cell at row %1, column %2").arg(row).arg(column));
    };
    if (member == QLatin1String("GetRowColumnExtentsAtIndex")) {
        const int columns = table->columnCount();
        if (columns > 0 && !cellThere(first / columns, first % columns))
            return noCell(first / columns, first % columns);
    } else if (member == QLatin1String("GetRowExtentAt") ||
               member == QLatin1String("GetColumnExtentAt") ||
               member == QLatin1String("IsSelected")) {
        if (!cellThere(first, second)) return noCell(first, second);
    } else if (member == QLatin1String("GetRowHeader")) {
        if (!cellThere(first, 0)) return noCell(first, 0);
    }
    return {};
}

std::vector<BusMember> QtSideMembers() {
    std::vector<BusMember> members;
    for (const Method& method : kMethods)
        members.push_back({QLatin1String(method.interface), QLatin1String(method.member),
                           QLatin1String(method.signature), false});
    for (const Property& property : kProperties)
        members.push_back(
            {QLatin1String(property.interface), QLatin1String(property.name), {}, true});
    return members;
}

void GuardAccessibilityBus() {
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive()) GuardSoon();
}

bool AccessibilityBusGuarded() {
    return dynamic_cast<BusGuard*>(RegisteredOn(QtSideBus())) != nullptr;
}

}  // namespace vcl::access
