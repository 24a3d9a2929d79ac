// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/bus/bus_guard.h"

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

#include "vcl/bus/bus_answers.h"
#include "vcl/bus/bus_names.h"
#include "vcl/bus/qt_side.h"
#include "vcl/platform/qt_faults.h"

namespace vcl::bus {

namespace {

// Screens calls arriving on the accessibility bus before Qt's side reads them, and answers the
// ones that don't fit with a D-Bus error. A request is first held against the two tables, by
// interface, member and signature, and then against the state of the node it is sent to. An empty
// refusal name lets it go on: to an answer of the layer's own if there is one, otherwise to Qt's
// side. The guard takes over the path where Qt's side registered itself and forwards to it, so
// placement waits, by timer, until that registration is there.
const QString kPropertiesInterface = QLatin1String(names::kProperties);
const QString kEditableTextInterface = QLatin1String(names::kEditableText);
const QString kTableInterface = QLatin1String(names::kTable);
const QString kTextInterface = QLatin1String(names::kText);
const QString kTreePath = QLatin1String(names::kNodesPath);

// Plain pointers to literals keep the table constexpr. The lookup stops at the first entry with
// the same interface and member, so a method must stand here once, with one signature.
struct Method {
    const char* interface;
    const char* member;
    // D-Bus type codes in argument order, compared as a whole string: "iiu" is two signed 32-bit
    // integers and then an unsigned one, and "iui" would not match it.
    const char* signature;
};

// Every method of the interfaces Qt's side answers, with the arguments it
// takes: what Qt reads of a request by position.
constexpr Method kMethods[] = {
    {names::kAccessible, "GetChildAtIndex", "i"},
    {names::kAccessible, "GetChildren", ""},
    {names::kAccessible, "GetIndexInParent", ""},
    {names::kAccessible, "GetRelationSet", ""},
    {names::kAccessible, "GetRole", ""},
    {names::kAccessible, "GetRoleName", ""},
    {names::kAccessible, "GetLocalizedRoleName", ""},
    {names::kAccessible, "GetState", ""},
    {names::kAccessible, "GetAttributes", ""},
    {names::kAccessible, "GetApplication", ""},
    {names::kAccessible, "GetInterfaces", ""},
    {names::kApplication, "GetLocale", "u"},
    {names::kApplication, "GetApplicationBusAddress", ""},
    {names::kComponent, "Contains", "iiu"},
    {names::kComponent, "GetAccessibleAtPoint", "iiu"},
    {names::kComponent, "GetExtents", "u"},
    {names::kComponent, "GetPosition", "u"},
    {names::kComponent, "GetSize", ""},
    {names::kComponent, "GetLayer", ""},
    {names::kComponent, "GetMDIZOrder", ""},
    {names::kComponent, "GrabFocus", ""},
    {names::kComponent, "GetAlpha", ""},
    {names::kComponent, "SetExtents", "iiiiu"},
    {names::kComponent, "SetPosition", "iiu"},
    {names::kComponent, "SetSize", "ii"},
    {names::kComponent, "ScrollTo", "u"},
    {names::kComponent, "ScrollToPoint", "uii"},
    {names::kAction, "GetDescription", "i"},
    {names::kAction, "GetName", "i"},
    {names::kAction, "GetLocalizedName", "i"},
    {names::kAction, "GetKeyBinding", "i"},
    {names::kAction, "GetActions", ""},
    {names::kAction, "DoAction", "i"},
    {names::kText, "GetStringAtOffset", "iu"},
    {names::kText, "GetText", "ii"},
    {names::kText, "SetCaretOffset", "i"},
    {names::kText, "GetTextBeforeOffset", "iu"},
    {names::kText, "GetTextAtOffset", "iu"},
    {names::kText, "GetTextAfterOffset", "iu"},
    {names::kText, "GetCharacterAtOffset", "i"},
    {names::kText, "GetAttributeValue", "is"},
    {names::kText, "GetAttributes", "i"},
    {names::kText, "GetDefaultAttributes", ""},
    {names::kText, "GetDefaultAttributeSet", ""},
    {names::kText, "GetCharacterExtents", "iu"},
    {names::kText, "GetOffsetAtPoint", "iiu"},
    {names::kText, "GetNSelections", ""},
    {names::kText, "GetSelection", "i"},
    {names::kText, "AddSelection", "ii"},
    {names::kText, "RemoveSelection", "i"},
    {names::kText, "SetSelection", "iii"},
    {names::kText, "GetRangeExtents", "iiu"},
    {names::kText, "GetBoundedRanges", "iiiiuuu"},
    {names::kText, "GetAttributeRun", "ib"},
    {names::kText, "ScrollSubstringTo", "iiu"},
    {names::kText, "ScrollSubstringToPoint", "iiuii"},
    {names::kEditableText, "SetTextContents", "s"},
    {names::kEditableText, "InsertText", "isi"},
    {names::kEditableText, "CopyText", "ii"},
    {names::kEditableText, "CutText", "ii"},
    {names::kEditableText, "DeleteText", "ii"},
    {names::kEditableText, "PasteText", "i"},
    {names::kTable, "GetAccessibleAt", "ii"},
    {names::kTable, "GetIndexAt", "ii"},
    {names::kTable, "GetRowAtIndex", "i"},
    {names::kTable, "GetColumnAtIndex", "i"},
    {names::kTable, "GetRowDescription", "i"},
    {names::kTable, "GetColumnDescription", "i"},
    {names::kTable, "GetRowExtentAt", "ii"},
    {names::kTable, "GetColumnExtentAt", "ii"},
    {names::kTable, "GetRowHeader", "i"},
    {names::kTable, "GetColumnHeader", "i"},
    {names::kTable, "GetSelectedRows", ""},
    {names::kTable, "GetSelectedColumns", ""},
    {names::kTable, "IsRowSelected", "i"},
    {names::kTable, "IsColumnSelected", "i"},
    {names::kTable, "IsSelected", "ii"},
    {names::kTable, "AddRowSelection", "i"},
    {names::kTable, "AddColumnSelection", "i"},
    {names::kTable, "RemoveRowSelection", "i"},
    {names::kTable, "RemoveColumnSelection", "i"},
    {names::kTable, "GetRowColumnExtentsAtIndex", "i"},
    {names::kTableCell, "GetRowHeaderCells", ""},
    {names::kTableCell, "GetColumnHeaderCells", ""},
    {names::kTableCell, "GetRowColumnSpan", ""},
};

// Found by interface and name together, because the same name may belong to several interfaces.
struct Property {
    const char* interface;
    const char* name;
    // Read for a Set only. The application's Id and the value's CurrentValue are the two entries
    // that have it.
    bool writable;
};

// Their properties. Qt answers a property as the method named Get or Set and
// the property's name, so a name that is no property would reach a method.
constexpr Property kProperties[] = {
    {names::kAccessible, "Name", false},
    {names::kAccessible, "Description", false},
    {names::kAccessible, "Parent", false},
    {names::kAccessible, "ChildCount", false},
    {names::kAccessible, "Locale", false},
    {names::kAccessible, "AccessibleId", false},
    {names::kAccessible, "HelpText", false},
    {names::kApplication, "ToolkitName", false},
    {names::kApplication, "Version", false},
    {names::kApplication, "AtspiVersion", false},
    {names::kApplication, "Id", true},
    {names::kAction, "NActions", false},
    {names::kText, "CharacterCount", false},
    {names::kText, "CaretOffset", false},
    {names::kValue, "MinimumValue", false},
    {names::kValue, "MaximumValue", false},
    {names::kValue, "MinimumIncrement", false},
    {names::kValue, "CurrentValue", true},
    {names::kValue, "Text", false},
    {names::kTable, "NRows", false},
    {names::kTable, "NColumns", false},
    {names::kTable, "Caption", false},
    {names::kTable, "Summary", false},
    {names::kTable, "NSelectedRows", false},
    {names::kTable, "NSelectedColumns", false},
    {names::kTableCell, "ColumnSpan", false},
    {names::kTableCell, "Position", false},
    {names::kTableCell, "RowSpan", false},
    {names::kTableCell, "Table", false},
};

// Both tables are searched because an interface may stand in just one: Value has properties but no
// methods here, Component methods but no properties. A call of some method on Value is therefore
// known by its interface and then refused as an unknown method, not let through.
bool AnsweredByQt(const QString& interface) {
    return std::any_of(std::begin(kMethods), std::end(kMethods),
                       [&](const Method& m) { return interface == QLatin1String(m.interface); }) ||
           std::any_of(std::begin(kProperties), std::end(kProperties),
                       [&](const Property& p) { return interface == QLatin1String(p.interface); });
}

// Turns the enum into the dotted error name that goes over the bus, such as
// org.freedesktop.DBus.Error.InvalidArgs. That name is not empty, which is what marks the result
// as a refusal.
Refusal Refuse(QDBusError::ErrorType type, const QString& message) {
    return {QDBusError::errorString(type), message};
}

// Checks the call's shape first, then whether the property is known, then whether it may be
// written. Each step relies on the one before it.
Refusal RefusalOfProperty(const QString& member, const QString& signature,
                          const QVariantList& arguments) {
    // The condition is true when the call must be refused. A Get with "ss" gives false and goes
    // on, a Get with "s" gives true, and GetAll falls to the last branch, which is true whatever
    // its signature.
    if (member == QLatin1String("Get")   ? signature != QLatin1String("ss")
        : member == QLatin1String("Set") ? signature != QLatin1String("ssv")
                                         : true)
        return Refuse(QDBusError::NotSupported,
                      QStringLiteral("Properties are read as Get (ss) and written as Set (ssv), "
                                     "one at a time"));
    // at() needs the index to exist. Both signatures let through above begin with two strings, so
    // this must stay below that test.
    const QString interface = arguments.at(0).toString();
    // An interface in neither table is not judged here; the request goes on with an empty refusal.
    if (!AnsweredByQt(interface)) return {};
    const QString name = arguments.at(1).toString();
    const auto* property =
        std::find_if(std::begin(kProperties), std::end(kProperties), [&](const Property& p) {
            return interface == QLatin1String(p.interface) && name == QLatin1String(p.name);
        });
    // Asking for a property "Selection" of Text ends here. Passed on, it would be taken for the
    // method GetSelection, with the arguments of a property call.
    if (property == std::end(kProperties))
        return Refuse(QDBusError::UnknownProperty,
                      QStringLiteral("%1.%2 is no property").arg(interface, name));
    // Setting Value.CurrentValue passes, setting Accessible.Name is refused, and a Get of either
    // passes.
    if (member == QLatin1String("Set") && !property->writable)
        return Refuse(QDBusError::PropertyReadOnly,
                      QStringLiteral("%1.%2 is read-only").arg(interface, name));
    return {};
}

// The node's own part of the checks: for a property the interface and the
// property's name it names, for a method its own.
Refusal RefusalAtNodeOf(const QDBusMessage& request) {
    // Runs after RefusalOf has let the request through, so the arguments already have the types
    // the method asks for.
    QAccessibleInterface* node = NodeAtPath(request.path());
    if (!node || !node->isValid()) return {};  // Qt's side answers that itself
    const QVariantList arguments = request.arguments();
    // The empty argument list keeps a property's value from being read as a method's arguments.
    // For a property of Table what remains is the test that the node is a table at all.
    if (request.interface() == kPropertiesInterface)
        return RefusalAt(node, arguments.value(0).toString(), arguments.value(1).toString(), {});
    return RefusalAt(node, request.interface(), request.member(), arguments);
}

// Stands in front of Qt's side of the bus and lets through only what it can
// read safely.
class BusGuard final : public QDBusVirtualObject {
  public:
    // Qt's side becomes the guard's parent, so the guard is deleted along with it and does not
    // outlive the object qtSide_ points to.
    explicit BusGuard(QDBusVirtualObject* qtSide) : QDBusVirtualObject(qtSide), qtSide_(qtSide) {}

    QString introspect(const QString& path) const override { return qtSide_->introspect(path); }

    // Returning true tells QtDBus that the message is dealt with. The order matters: refusals come
    // before anything that reads the arguments, and Qt's side is reached only when neither a
    // refusal nor an own answer was sent.
    bool handleMessage(const QDBusMessage& request, const QDBusConnection& bus) override {
        Refusal refusal;
        if (refusing_ && request.type() == QDBusMessage::MethodCallMessage) {
            refusal = RefusalOf(request.interface(), request.member(), request.signature(),
                                request.arguments());
            // The node is looked at only when the tables had no objection, because RefusalAt takes
            // the number and types of the arguments as settled.
            if (refusal.name.isEmpty()) refusal = RefusalAtNodeOf(request);
        }
        if (!refusal.name.isEmpty()) {
            bus.send(request.createErrorReply(refusal.name, refusal.message));
            return true;
        }
        if (const std::optional<QDBusMessage> answer =
                answering_ ? OwnAnswer(request) : std::nullopt) {
            bus.send(*answer);
            return true;
        }
        // Qt's side gets the message before AnswerAfterQt is asked, and its result is what the
        // caller gets back, whether or not another message is sent afterwards.
        const bool handled = qtSide_->handleMessage(request, bus);
        if (const std::optional<QDBusMessage> after =
                answering_ ? AnswerAfterQt(request) : std::nullopt)
            bus.send(*after);
        return handled;
    }

  private:
    QDBusVirtualObject* qtSide_;
    // Both flags are read once, when the guard is built. Where Qt does not have the fault, the
    // matching step in handleMessage is skipped and the request goes straight on.
    const bool refusing_ = QtHas(QtFault::RequestArgumentsTakenOnTrust);
    const bool answering_ = QtHas(QtFault::RequestsLeftUnanswered);
};

// Gives null in three cases: the bus is not connected, nothing is registered at the path, or the
// object there is not a virtual one.
QDBusVirtualObject* RegisteredOn(const QDBusConnection& bus) {
    return bus.isConnected() ? qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kTreePath))
                             : nullptr;
}

// Qt's side is on a bus of its own; without one it falls back to the session's.
QDBusConnection QtSideBus() {
    // The session bus is returned even when nothing is registered there either, so callers still
    // have to look with RegisteredOn.
    QDBusConnection own = QtSideConnection();
    return RegisteredOn(own) ? own : QDBusConnection::sessionBus();
}

// Whether the guard stands where Qt's side was registered, putting it there
// if it is not yet.
bool PutGuard(QDBusConnection bus) {
    // A QDBusConnection is a handle to a shared connection, so what is registered through this
    // copy lasts after it is gone.
    QDBusVirtualObject* registered = RegisteredOn(bus);
    if (!registered) return false;
    // A guard already in place counts as success. Without this test a second activation would put
    // a guard in front of a guard. BusGuard has no Q_OBJECT of its own, hence dynamic_cast.
    if (dynamic_cast<BusGuard*>(registered)) return true;
    auto* guard = new BusGuard(registered);
    // A path that is taken can't be registered again, so Qt's side has to leave it first. No event
    // loop runs between the two calls.
    bus.unregisterObject(kTreePath, QDBusConnection::UnregisterTree);
    // SubPath makes the guard answer for the paths below as well, such as the root node's, and not
    // just for kNodesPath itself.
    if (bus.registerVirtualObject(kTreePath, guard, QDBusConnection::SubPath)) return true;
    // The guard could not be registered: it is dropped and Qt's side gets its path back, so that
    // the nodes stay reachable without it. A later try may still succeed.
    delete guard;
    bus.registerVirtualObject(kTreePath, registered, QDBusConnection::SubPath);
    return false;
}

// Qt's side registers itself right after accessibility turns on.
void GuardWhenThere(int triesLeft) {
    // Counts down from 50 at 100 ms a step: 51 tries at most, over about five seconds. After the
    // last one it gives up until accessibility is turned on again.
    if (PutGuard(QtSideBus())) return;
    if (triesLeft > 0)
        QTimer::singleShot(100, qApp, [triesLeft] { GuardWhenThere(triesLeft - 1); });
}

// The zero timer puts the first try off until control is back in the event loop, when Qt has had
// its chance to register. Calling this more than once does no harm, since PutGuard stops at a
// guard it finds.
void GuardSoon() {
    QTimer::singleShot(0, qApp, [] { GuardWhenThere(50); });
}

}  // namespace

// Judges a call by the tables alone, without a node or a bus. Wrong property calls, unknown
// methods and wrong signatures each get an error name of their own.
Refusal RefusalOf(const QString& interface, const QString& member, const QString& signature,
                  const QVariantList& arguments) {
    // Must come before the table lookup: the Properties interface is in neither table, so the next
    // line would let such a call through unchecked.
    if (interface == kPropertiesInterface) return RefusalOfProperty(member, signature, arguments);
    if (!AnsweredByQt(interface)) return {};
    const auto* method =
        std::find_if(std::begin(kMethods), std::end(kMethods), [&](const Method& m) {
            return interface == QLatin1String(m.interface) && member == QLatin1String(m.member);
        });
    if (method == std::end(kMethods))
        return Refuse(QDBusError::UnknownMethod,
                      QStringLiteral("%1.%2 is no method").arg(interface, member));
    // GetText called with a single integer is answered "org.a11y.atspi.Text.GetText takes (ii),
    // not (i)". All four texts go into one arg() call, so a "%1" within a name the caller sent is
    // not replaced in turn.
    if (signature != QLatin1String(method->signature))
        return Refuse(QDBusError::InvalidArgs,
                      QStringLiteral("%1.%2 takes (%3), not (%4)")
                          .arg(interface, member, QLatin1String(method->signature), signature));
    return {};
}

// Expects a valid node and arguments that RefusalOf has passed. Whatever is not named below is let
// through.
Refusal RefusalAt(QAccessibleInterface* node, const QString& interface, const QString& member,
                  const QVariantList& arguments) {
    // value() gives an invalid variant past the end of the list, and toInt() makes that 0. Methods
    // with fewer arguments and properties with none thus get through this line.
    const int first = arguments.value(0).toInt(), second = arguments.value(1).toInt();
    if (interface == kTextInterface && member == QLatin1String("GetRangeExtents")) {
        QAccessibleTextInterface* text = node->textInterface();
        if (!text) return {};
        const int count = text->characterCount();
        // An end of -1 stands for the end of the text. With 10 characters, 0 to -1 becomes 0 to 10
        // and passes, while 3 to 11 is refused.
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
        // For the text "ab" the lengths 0 to 2 pass and 3 is refused. size() counts UTF-16 units,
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
    // Stands before the tests of single members, so it holds for every method and property of the
    // Table interface.
    if (!table)
        return Refuse(QDBusError::UnknownInterface, QStringLiteral("This node is no table"));
    // A cell counts only if it also has the cell interface; an accessible object at that place is
    // not enough.
    const auto cellThere = [table](int row, int column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        return cell && cell->tableCellInterface();
    };
    const auto noCell = [](int row, int column) {
        return Refuse(QDBusError::InvalidArgs,
                      QStringLiteral("No cell at row %1, column %2").arg(row).arg(column));
    };
    if (member == QLatin1String("GetRowColumnExtentsAtIndex")) {
        // The index runs row by row: with 4 columns, index 9 is row 2, column 1. The count is
        // tested first because dividing by zero columns would crash.
        const int columns = table->columnCount();
        if (columns > 0 && !cellThere(first / columns, first % columns))
            return noCell(first / columns, first % columns);
    } else if (member == QLatin1String("GetRowExtentAt") ||
               member == QLatin1String("GetColumnExtentAt") ||
               member == QLatin1String("IsSelected")) {
        if (!cellThere(first, second)) return noCell(first, second);
    } else if (member == QLatin1String("GetRowHeader")) {
        // A row's header is asked for by row alone, so the row's first cell is the one that has to
        // be there.
        if (!cellThere(first, 0)) return noCell(first, 0);
    }
    return {};
}

// Lists the methods first and then the properties, in table order. The methods leave out the last
// field, which is then false by default.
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

GuardPlacement::GuardPlacement() {
    // The observer hears only of changes. If accessibility is already on, no call would come, so
    // the next line starts the placement itself.
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive()) GuardSoon();
}

GuardPlacement::~GuardPlacement() {
    // QAccessible keeps the bare pointer and would call a dead object. A guard already placed
    // stays, and tries already under way go on, since their timers hang on the application.
    QAccessible::removeActivationObserver(this);
}

// Turning accessibility off takes nothing away; the guard stays where it is.
void GuardPlacement::accessibilityActiveChanged(bool active) {
    if (active) GuardSoon();
}

// Looks at the bus afresh on each call instead of remembering the placement, so it also notices
// when another object has taken the path.
bool GuardStands() {
    return dynamic_cast<BusGuard*>(RegisteredOn(QtSideBus())) != nullptr;
}

}  // namespace vcl::bus
