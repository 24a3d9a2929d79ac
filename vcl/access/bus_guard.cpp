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
#include "vcl/access/bus_names.h"
#include "vcl/access/qt_side.h"

namespace vcl::access {

namespace {

// Checks each D-Bus call to the accessibility tree before it reaches Qt's own handler, and answers
// a bad one with an error reply. GuardAccessibilityBus starts it: once accessibility is active, a
// timer looks for Qt's object at the tree path and registers a BusGuard in its place, with Qt's
// object behind it. A call is first compared with two tables of known methods and properties, then
// with the node it names, since some arguments can only be judged against a live text or table. A
// Refusal with an empty name means "let it pass", and this holds through all the checks.
const QString kPropertiesInterface = QLatin1String(bus::kProperties);
const QString kEditableTextInterface = QLatin1String(bus::kEditableText);
const QString kTableInterface = QLatin1String(bus::kTable);
const QString kTextInterface = QLatin1String(bus::kText);
const QString kTreePath = QLatin1String(bus::kNodesPath);

// One row of the method table. The signature is in D-Bus letters, one per argument here: "isi" is
// an integer, a string and an integer, and "" takes nothing. It is compared as a whole string, so
// the order counts as well as the types.
struct Method {
    const char* interface;
    const char* member;
    const char* signature;
};

// Every method of the interfaces Qt's side answers, with the arguments it
// takes: what Qt reads of a request by position.
constexpr Method kMethods[] = {
    {bus::kAccessible, "GetChildAtIndex", "i"},
    {bus::kAccessible, "GetChildren", ""},
    {bus::kAccessible, "GetIndexInParent", ""},
    {bus::kAccessible, "GetRelationSet", ""},
    {bus::kAccessible, "GetRole", ""},
    {bus::kAccessible, "GetRoleName", ""},
    {bus::kAccessible, "GetLocalizedRoleName", ""},
    {bus::kAccessible, "GetState", ""},
    {bus::kAccessible, "GetAttributes", ""},
    {bus::kAccessible, "GetApplication", ""},
    {bus::kAccessible, "GetInterfaces", ""},
    {bus::kApplication, "GetLocale", "u"},
    {bus::kApplication, "GetApplicationBusAddress", ""},
    {bus::kComponent, "Contains", "iiu"},
    {bus::kComponent, "GetAccessibleAtPoint", "iiu"},
    {bus::kComponent, "GetExtents", "u"},
    {bus::kComponent, "GetPosition", "u"},
    {bus::kComponent, "GetSize", ""},
    {bus::kComponent, "GetLayer", ""},
    {bus::kComponent, "GetMDIZOrder", ""},
    {bus::kComponent, "GrabFocus", ""},
    {bus::kComponent, "GetAlpha", ""},
    {bus::kComponent, "SetExtents", "iiiiu"},
    {bus::kComponent, "SetPosition", "iiu"},
    {bus::kComponent, "SetSize", "ii"},
    {bus::kComponent, "ScrollTo", "u"},
    {bus::kComponent, "ScrollToPoint", "uii"},
    {bus::kAction, "GetDescription", "i"},
    {bus::kAction, "GetName", "i"},
    {bus::kAction, "GetLocalizedName", "i"},
    {bus::kAction, "GetKeyBinding", "i"},
    {bus::kAction, "GetActions", ""},
    {bus::kAction, "DoAction", "i"},
    {bus::kText, "GetStringAtOffset", "iu"},
    {bus::kText, "GetText", "ii"},
    {bus::kText, "SetCaretOffset", "i"},
    {bus::kText, "GetTextBeforeOffset", "iu"},
    {bus::kText, "GetTextAtOffset", "iu"},
    {bus::kText, "GetTextAfterOffset", "iu"},
    {bus::kText, "GetCharacterAtOffset", "i"},
    {bus::kText, "GetAttributeValue", "is"},
    {bus::kText, "GetAttributes", "i"},
    {bus::kText, "GetDefaultAttributes", ""},
    {bus::kText, "GetDefaultAttributeSet", ""},
    {bus::kText, "GetCharacterExtents", "iu"},
    {bus::kText, "GetOffsetAtPoint", "iiu"},
    {bus::kText, "GetNSelections", ""},
    {bus::kText, "GetSelection", "i"},
    {bus::kText, "AddSelection", "ii"},
    {bus::kText, "RemoveSelection", "i"},
    {bus::kText, "SetSelection", "iii"},
    {bus::kText, "GetRangeExtents", "iiu"},
    {bus::kText, "GetBoundedRanges", "iiiiuuu"},
    {bus::kText, "GetAttributeRun", "ib"},
    {bus::kText, "ScrollSubstringTo", "iiu"},
    {bus::kText, "ScrollSubstringToPoint", "iiuii"},
    {bus::kEditableText, "SetTextContents", "s"},
    {bus::kEditableText, "InsertText", "isi"},
    {bus::kEditableText, "CopyText", "ii"},
    {bus::kEditableText, "CutText", "ii"},
    {bus::kEditableText, "DeleteText", "ii"},
    {bus::kEditableText, "PasteText", "i"},
    {bus::kTable, "GetAccessibleAt", "ii"},
    {bus::kTable, "GetIndexAt", "ii"},
    {bus::kTable, "GetRowAtIndex", "i"},
    {bus::kTable, "GetColumnAtIndex", "i"},
    {bus::kTable, "GetRowDescription", "i"},
    {bus::kTable, "GetColumnDescription", "i"},
    {bus::kTable, "GetRowExtentAt", "ii"},
    {bus::kTable, "GetColumnExtentAt", "ii"},
    {bus::kTable, "GetRowHeader", "i"},
    {bus::kTable, "GetColumnHeader", "i"},
    {bus::kTable, "GetSelectedRows", ""},
    {bus::kTable, "GetSelectedColumns", ""},
    {bus::kTable, "IsRowSelected", "i"},
    {bus::kTable, "IsColumnSelected", "i"},
    {bus::kTable, "IsSelected", "ii"},
    {bus::kTable, "AddRowSelection", "i"},
    {bus::kTable, "AddColumnSelection", "i"},
    {bus::kTable, "RemoveRowSelection", "i"},
    {bus::kTable, "RemoveColumnSelection", "i"},
    {bus::kTable, "GetRowColumnExtentsAtIndex", "i"},
    {bus::kTableCell, "GetRowHeaderCells", ""},
    {bus::kTableCell, "GetColumnHeaderCells", ""},
    {bus::kTableCell, "GetRowColumnSpan", ""},
};

// One row of the property table. `writable` decides whether Set may pass; Get passes for every
// row.
struct Property {
    const char* interface;
    const char* name;
    bool writable;
};

// Their properties. Qt answers a property as the method named Get or Set and
// the property's name, so a name that is no property would reach a method.
constexpr Property kProperties[] = {
    {bus::kAccessible, "Name", false},
    {bus::kAccessible, "Description", false},
    {bus::kAccessible, "Parent", false},
    {bus::kAccessible, "ChildCount", false},
    {bus::kAccessible, "Locale", false},
    {bus::kAccessible, "AccessibleId", false},
    {bus::kAccessible, "HelpText", false},
    {bus::kApplication, "ToolkitName", false},
    {bus::kApplication, "Version", false},
    {bus::kApplication, "AtspiVersion", false},
    {bus::kApplication, "Id", true},
    {bus::kAction, "NActions", false},
    {bus::kText, "CharacterCount", false},
    {bus::kText, "CaretOffset", false},
    {bus::kValue, "MinimumValue", false},
    {bus::kValue, "MaximumValue", false},
    {bus::kValue, "MinimumIncrement", false},
    {bus::kValue, "CurrentValue", true},
    {bus::kValue, "Text", false},
    {bus::kTable, "NRows", false},
    {bus::kTable, "NColumns", false},
    {bus::kTable, "Caption", false},
    {bus::kTable, "Summary", false},
    {bus::kTable, "NSelectedRows", false},
    {bus::kTable, "NSelectedColumns", false},
    {bus::kTableCell, "ColumnSpan", false},
    {bus::kTableCell, "Position", false},
    {bus::kTableCell, "RowSpan", false},
    {bus::kTableCell, "Table", false},
};

// Looks in both tables, because an interface may stand in only one: kValue has properties but no
// methods here, kEditableText methods but no properties. An interface in neither is not judged by
// the tables, and its calls go on.
bool AnsweredByQt(const QString& interface) {
    return std::any_of(std::begin(kMethods), std::end(kMethods),
                       [&](const Method& m) { return interface == QLatin1String(m.interface); }) ||
           std::any_of(std::begin(kProperties), std::end(kProperties),
                       [&](const Property& p) { return interface == QLatin1String(p.interface); });
}

// Turns Qt's error type into the D-Bus error name that the reply carries. That name is not empty,
// which is what marks the result as a refusal.
Refusal Refuse(QDBusError::ErrorType type, const QString& message) {
    return {QDBusError::errorString(type), message};
}

// Checks a call on the standard properties interface, where the interface and property meant are
// the first two arguments, not the call's own interface and member.
Refusal RefusalOfProperty(const QString& member, const QString& signature,
                          const QVariantList& arguments) {
    // The condition is true when the call must be refused: Get with other than "ss", Set with
    // other than "ssv", or any other member. GetAll is therefore refused whatever its arguments.
    if (member == QLatin1String("Get")   ? signature != QLatin1String("ss")
        : member == QLatin1String("Set") ? signature != QLatin1String("ssv")
                                         : true)
        return Refuse(QDBusError::NotSupported,
                      QStringLiteral("Properties are read as Get (ss) and written as Set (ssv), "
                                     "one at a time"));
    // The signature check above has made sure of two leading strings, so at(0) and at(1) are
    // within the list.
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
    // Only Set needs this test. Setting CurrentValue passes, while setting CaretOffset is refused
    // as read-only.
    if (member == QLatin1String("Set") && !property->writable)
        return Refuse(QDBusError::PropertyReadOnly,
                      QStringLiteral("%1.%2 is read-only").arg(interface, name));
    return {};
}

// The node's own part of the checks: for a property the interface and the
// property's name it names, for a method its own.
Refusal RefusalAtNodeOf(const QDBusMessage& request) {
    // The lookup is done for each request, so that the checks see the node as it is now.
    QAccessibleInterface* node = NodeAtPath(request.path());
    if (!node || !node->isValid()) return {};  // Qt's side answers that itself
    // value() gives an empty variant for a missing argument, where at() would need it to be there.
    // A call on an interface outside the tables comes here with its argument count unchecked.
    const QVariantList arguments = request.arguments();
    // The property's name goes in the place of the member, with no arguments. No property shares a
    // name with a method RefusalAt looks for, so for a property only its test that the node is a
    // table can refuse.
    if (request.interface() == kPropertiesInterface)
        return RefusalAt(node, arguments.value(0).toString(), arguments.value(1).toString(), {});
    return RefusalAt(node, request.interface(), request.member(), arguments);
}

// Stands in front of Qt's side of the bus and lets through only what it can
// read safely.
class BusGuard final : public QDBusVirtualObject {
  public:
    // Qt's object is also the QObject parent, so the guard is deleted with it and does not outlive
    // the pointer it forwards to.
    explicit BusGuard(QDBusVirtualObject* qtSide) : QDBusVirtualObject(qtSide), qtSide_(qtSide) {}

    QString introspect(const QString& path) const override { return qtSide_->introspect(path); }

    // The order matters: refusals come first, then the layer's own answers, and only then Qt's
    // side. Returning true tells Qt D-Bus that the message is dealt with, so every early exit
    // sends its reply before it returns.
    bool handleMessage(const QDBusMessage& request, const QDBusConnection& bus) override {
        Refusal refusal;
        // Only method calls are checked against the tables and the node; another type of message
        // keeps the empty refusal and goes on.
        if (request.type() == QDBusMessage::MethodCallMessage) {
            refusal = RefusalOf(request.interface(), request.member(), request.signature(),
                                request.arguments());
            // The node is asked only after the tables have passed the call, so for a listed method
            // the arguments already have the right number and types.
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
        const bool handled = qtSide_->handleMessage(request, bus);
        // This runs whatever Qt's side returned, and its message goes out after Qt's handler is
        // done. The return value stays that of Qt's side.
        if (const std::optional<QDBusMessage> after = AnswerAfterQt(request)) bus.send(*after);
        return handled;
    }

  private:
    QDBusVirtualObject* qtSide_;
};

// Null when the bus is not connected, when nothing is registered at the tree path, or when what is
// there is no virtual object. Once the guard is in place, this returns the guard.
QDBusVirtualObject* RegisteredOn(const QDBusConnection& bus) {
    return bus.isConnected() ? qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kTreePath))
                             : nullptr;
}

// Qt's side is on a bus of its own; without one it falls back to the session's.
QDBusConnection QtSideBus() {
    // Asked anew on each call, so a retry notices when Qt's side has appeared on its own bus since
    // the last try.
    QDBusConnection own = QtSideConnection();
    return RegisteredOn(own) ? own : QDBusConnection::sessionBus();
}

// Whether the guard stands where Qt's side was registered, putting it there
// if it is not yet.
bool PutGuard(QDBusConnection bus) {
    QDBusVirtualObject* registered = RegisteredOn(bus);
    if (!registered) return false;
    // Makes repeated calls harmless: without this test a second call would wrap the guard in
    // another guard. BusGuard has no Q_OBJECT macro, so the test needs dynamic_cast and not
    // qobject_cast.
    if (dynamic_cast<BusGuard*>(registered)) return true;
    auto* guard = new BusGuard(registered);
    // The path must be free first, as registering on an occupied one fails. From here until the
    // next registration succeeds, nothing answers at the path.
    bus.unregisterObject(kTreePath, QDBusConnection::UnregisterTree);
    if (bus.registerVirtualObject(kTreePath, guard, QDBusConnection::SubPath)) return true;
    // The guard could not be registered, so Qt's object goes back to its path and screen readers
    // keep their answers. Returning false lets the caller try again.
    delete guard;
    bus.registerVirtualObject(kTreePath, registered, QDBusConnection::SubPath);
    return false;
}

// Qt's side registers itself right after accessibility turns on.
void GuardWhenThere(int triesLeft) {
    // Tries at once, then every 100 ms while tries are left. Started with 50, that makes at most
    // 51 attempts over about five seconds, after which it gives up until accessibility is next
    // activated.
    if (PutGuard(QtSideBus())) return;
    if (triesLeft > 0)
        QTimer::singleShot(100, qApp, [triesLeft] { GuardWhenThere(triesLeft - 1); });
}

void GuardSoon() {
    // Even a delay of 0 waits for the event loop, so the code that is just turning accessibility
    // on finishes first. With qApp as context, the call is dropped if the application object goes.
    QTimer::singleShot(0, qApp, [] { GuardWhenThere(50); });
}

// Starts the search each time accessibility turns on. Turning it off changes nothing here, and if
// the guard is still registered at the next activation, PutGuard finds it and stops.
class ActivationWatch final : public QAccessible::ActivationObserver {
    void accessibilityActiveChanged(bool active) override {
        if (active) GuardSoon();
    }
};

}  // namespace

// The part of the check that needs no node: names and signatures alone. A known interface with an
// unlisted member is refused, but an unlisted interface passes.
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

// Checks argument values against the node's present content. It expects a node that is not null,
// and arguments whose types RefusalOf has already compared.
Refusal RefusalAt(QAccessibleInterface* node, const QString& interface, const QString& member,
                  const QVariantList& arguments) {
    // A missing argument, or one that is no number, reads as 0. These two are used only in the
    // branches whose methods take integers there.
    const int first = arguments.value(0).toInt(), second = arguments.value(1).toInt();
    if (interface == kTextInterface && member == QLatin1String("GetRangeExtents")) {
        QAccessibleTextInterface* text = node->textInterface();
        if (!text) return {};
        const int count = text->characterCount();
        // An end of -1 stands for the end of the text. With 10 characters, 2 to -1 becomes 2 to 10
        // and passes, while 2 to 11 and -1 to 5 are refused.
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
        // For "abc" a length of 0 to 3 passes; 4 and -1 are refused. QString counts UTF-16 units,
        // so a character outside the basic plane counts as two.
        if (length < 0 || length > arguments.value(1).toString().size())
            return Refuse(QDBusError::InvalidArgs,
                          QStringLiteral("A length of %1 for a text of %2 characters")
                              .arg(length)
                              .arg(arguments.value(1).toString().size()));
        return {};
    }
    if (interface != kTableInterface) return {};
    QAccessibleTableInterface* table = node->tableInterface();
    // This comes before any look at the member, so reading a table property of a node that is no
    // table is refused here too.
    if (!table)
        return Refuse(QDBusError::UnknownInterface, QStringLiteral("This node is no table"));
    // A cell counts as there only if it also offers the table cell interface; a node without it is
    // treated like a missing one.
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
        // The index counts along the rows: with 3 columns, index 7 is row 2, column 1. The test
        // for columns comes first because an empty table would mean dividing by zero; there the
        // call goes on unchecked.
        if (columns > 0 && !cellThere(first / columns, first % columns))
            return noCell(first / columns, first % columns);
    } else if (member == QLatin1String("GetRowExtentAt") ||
               member == QLatin1String("GetColumnExtentAt") ||
               member == QLatin1String("IsSelected")) {
        if (!cellThere(first, second)) return noCell(first, second);
    } else if (member == QLatin1String("GetRowHeader")) {
        // The method names only a row, so the row's first cell stands for it.
        if (!cellThere(first, 0)) return noCell(first, 0);
    }
    return {};
}

// Lists both tables in one form, methods first. The fourth value tells a property from a method; a
// property has an empty signature and adds whether it can be written.
std::vector<BusMember> QtSideMembers() {
    std::vector<BusMember> members;
    for (const Method& method : kMethods)
        members.push_back({QLatin1String(method.interface), QLatin1String(method.member),
                           QLatin1String(method.signature), false});
    for (const Property& property : kProperties)
        members.push_back({QLatin1String(property.interface),
                           QLatin1String(property.name),
                           {},
                           true,
                           property.writable});
    return members;
}

void GuardAccessibilityBus() {
    // Qt keeps only a pointer to the observer, so it is static and outlives this call.
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    // The observer hears only of later changes. If accessibility is already on, the search has to
    // be started here.
    if (QAccessible::isActive()) GuardSoon();
}

bool AccessibilityBusGuarded() {
    // Looks at what is registered now and starts nothing. It is false while the search still runs,
    // and also when nothing is registered, since dynamic_cast of null gives null.
    return dynamic_cast<BusGuard*>(RegisteredOn(QtSideBus())) != nullptr;
}

}  // namespace vcl::access
