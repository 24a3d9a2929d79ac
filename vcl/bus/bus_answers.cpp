// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/bus/bus_answers.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLocale>
#include <iterator>

#include "vcl/bus/bus_names.h"
#include "vcl/bus/qt_side.h"

namespace vcl::bus {

namespace {

// The error carries the standard D-Bus name of `type`, and because it is created from `request` it
// goes back to that request's caller as the reply to that call.
QDBusMessage Error(const QDBusMessage& request, QDBusError::ErrorType type,
                   const QString& message) {
    return request.createErrorReply(QDBusError::errorString(type), message);
}

// Where a method takes a coordinate type: its interface, member and the
// argument's place.
struct CoordinateArgument {
    const char* interface;
    const char* member;
    // Counted from zero in the request's argument list: Contains takes x, y and then the type, so
    // its place is 2, while SetExtents has width and height in between as well, so its place is 4.
    int place;
};
constexpr CoordinateArgument kCoordinateArguments[] = {
    {names::kComponent, "Contains", 2},          {names::kComponent, "GetAccessibleAtPoint", 2},
    {names::kComponent, "GetExtents", 0},        {names::kComponent, "GetPosition", 0},
    {names::kComponent, "SetExtents", 4},        {names::kComponent, "SetPosition", 2},
    {names::kComponent, "ScrollToPoint", 0},     {names::kText, "GetCharacterExtents", 1},
    {names::kText, "GetOffsetAtPoint", 2},       {names::kText, "GetRangeExtents", 2},
    {names::kText, "ScrollSubstringToPoint", 2},
};
// Screen, window and parent.
constexpr unsigned kCoordinateTypes = 3;
// A text's granularities: character, word, sentence, line and paragraph.
constexpr unsigned kTextGranularities = 5;

// Methods Qt's side does not answer, or answers with a warning that it does
// not implement them (or not whole).
struct NotAnswered {
    const char* interface;
    const char* member;
};
constexpr NotAnswered kNotAnswered[] = {
    {names::kText, "GetBoundedRanges"},       {names::kText, "ScrollSubstringTo"},
    {names::kText, "ScrollSubstringToPoint"}, {names::kComponent, "ScrollTo"},
    {names::kComponent, "ScrollToPoint"},
};

// The checks run from top to bottom and the first that applies gives the answer; falling through
// them all leaves the request to Qt's side. `node` is used without a null check, so the caller
// must have found it and found it valid, as OwnAnswer does.
std::optional<QDBusMessage> AnswerOfMethod(const QDBusMessage& request,
                                           QAccessibleInterface* node) {
    const QString interface = request.interface(), member = request.member();
    const QVariantList arguments = request.arguments();
    // These are refused whatever the node is, before any argument is read.
    for (const NotAnswered& method : kNotAnswered)
        if (interface == QLatin1String(method.interface) && member == QLatin1String(method.member))
            return Error(request, QDBusError::NotSupported,
                         QStringLiteral("%1.%2 is not answered here").arg(interface, member));
    if (interface == QLatin1String(names::kTableCell) && !node->tableCellInterface())
        return Error(request, QDBusError::UnknownInterface, QStringLiteral("No table cell"));
    if (interface == QLatin1String(names::kTable) &&
        (member == QLatin1String("GetRowAtIndex") || member == QLatin1String("GetColumnAtIndex"))) {
        // An argument the caller left out reads as an invalid QVariant and so as 0, here the first
        // child. A child that is a cell passes this check, and Qt's side works out its row or
        // column.
        QAccessibleInterface* child = node->child(arguments.value(0).toInt());
        if (!child || !child->tableCellInterface())
            return Error(request, QDBusError::InvalidArgs,
                         QStringLiteral("No cell is child %1").arg(arguments.value(0).toInt()));
    }
    if (interface == QLatin1String(names::kAction) && member == QLatin1String("GetLocalizedName")) {
        QAccessibleActionInterface* actions = node->actionInterface();
        // A node without actions gets an empty list, so the range check below refuses every index,
        // and `actions` is not null once that check is passed.
        const QStringList names = actions ? actions->actionNames() : QStringList();
        const int index = arguments.value(0).toInt();
        if (index < 0 || index >= names.size())
            return Error(request, QDBusError::InvalidArgs,
                         QStringLiteral("No action %1").arg(index));
        return request.createReply(actions->localizedActionName(names.at(index)));
    }
    if (interface == QLatin1String(names::kApplication) && node->role() != QAccessible::Application)
        return Error(request, QDBusError::UnknownInterface,
                     QStringLiteral("Only the application is one"));
    for (const CoordinateArgument& coordinate : kCoordinateArguments) {
        if (interface != QLatin1String(coordinate.interface) ||
            member != QLatin1String(coordinate.member))
            continue;
        // The type is unsigned, so one comparison bounds it: 0, 1 and 2 pass, 3 and above are
        // refused.
        const unsigned type = arguments.value(coordinate.place).toUInt();
        if (type >= kCoordinateTypes)
            return Error(request, QDBusError::InvalidArgs,
                         QStringLiteral("%1 is no coordinate type").arg(type));
    }
    // Qt 6.8.2 answers another granularity with a warning on stderr.
    if (interface == QLatin1String(names::kText) && member == QLatin1String("GetStringAtOffset") &&
        arguments.value(1).toUInt() >= kTextGranularities)
        return Error(request, QDBusError::InvalidArgs,
                     QStringLiteral("%1 is no text granularity").arg(arguments.value(1).toUInt()));
    if (interface == QLatin1String(names::kTable) &&
        (member == QLatin1String("GetIndexAt") || member == QLatin1String("GetAccessibleAt"))) {
        QAccessibleTableInterface* table = node->tableInterface();
        const int row = arguments.value(0).toInt(), column = arguments.value(1).toInt();
        // The table is tested before its cell is asked for, so a node that is no table gets the
        // same error as a row or column that yields no cell, such as -1, -1.
        if (!table || !table->cellAt(row, column))
            return Error(request, QDBusError::InvalidArgs,
                         QStringLiteral("No cell at row %1, column %2").arg(row).arg(column));
    }
    return std::nullopt;
}

// Reads a call on the D-Bus Properties interface, whose first argument names the interface meant
// and whose second, for Get and Set, names the property. The two interface checks at the top do
// not look at the member, so they hold for Get, Set and GetAll alike; the answers further down are
// for Get alone.
std::optional<QDBusMessage> AnswerOfProperty(const QDBusMessage& request,
                                             QAccessibleInterface* node) {
    const QVariantList arguments = request.arguments();
    const QString interface = arguments.value(0).toString();
    if (interface == QLatin1String(names::kApplication) && node->role() != QAccessible::Application)
        return Error(request, QDBusError::UnknownInterface,
                     QStringLiteral("Only the application is one"));
    if (interface == QLatin1String(names::kTableCell) && !node->tableCellInterface())
        return Error(request, QDBusError::UnknownInterface, QStringLiteral("No table cell"));
    // Get returns a D-Bus variant, so each value answered below is wrapped in a QDBusVariant; a
    // bare string would give the reply another signature than the caller expects.
    const bool accessibleGet =
        request.member() == QLatin1String("Get") && interface == QLatin1String(names::kAccessible);
    // Every node's texts are German.
    if (accessibleGet && arguments.value(1).toString() == QLatin1String("Locale"))
        return request.createReply(
            QVariant::fromValue(QDBusVariant(QLocale(QLocale::German, QLocale::Germany).name())));
    // The application's parent is the desktop, by the registry's own name,
    // which outlives each registry (Qt's side names the program itself).
    if (accessibleGet && arguments.value(1).toString() == QLatin1String("Parent") &&
        node->role() == QAccessible::Application) {
        // AT-SPI refers to an object by a structure of two members, the bus name and the object
        // path, in that order. The structure has to be closed before the argument is put into the
        // reply.
        QDBusArgument desktop;
        desktop.beginStructure();
        desktop << QLatin1String(names::kRegistry)
                << QDBusObjectPath(QLatin1String(names::kRootPath));
        desktop.endStructure();
        return request.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(desktop))));
    }
    // From here on only Get of the Value interface's Text is left to answer; every other property
    // request, any Set included, goes on to Qt's side.
    if (request.member() != QLatin1String("Get") ||
        arguments.value(0).toString() != QLatin1String(names::kValue) ||
        arguments.value(1).toString() != QLatin1String("Text"))
        return std::nullopt;
    if (!node->valueInterface())
        return Error(request, QDBusError::UnknownInterface, QStringLiteral("No value here"));
    // The value as its node tells it: the number a reader would say anyway.
    return request.createReply(QVariant::fromValue(QDBusVariant(node->text(QAccessible::Value))));
}

}  // namespace

// Decides by the path first, then by the node, then by the kind of call. An empty result is no
// refusal: it means that Qt's side is to handle the request.
std::optional<QDBusMessage> OwnAnswer(const QDBusMessage& request) {
    if (request.type() != QDBusMessage::MethodCallMessage) return std::nullopt;
    const QString path = request.path();
    // The slash keeps out the nodes' path itself and any longer name that merely begins with the
    // same letters.
    if (!path.startsWith(QLatin1String(names::kNodesPath) + u'/')) return std::nullopt;
    QAccessibleInterface* node = NodeAtPath(path);
    // Both functions called below use the node unchecked, so a missing or invalid one has to end
    // here.
    if (!node || !node->isValid())
        return Error(request, QDBusError::UnknownObject,
                     QStringLiteral("No node at %1: it is gone").arg(path));
    // For a property request the message's own interface is Properties, not the one asked about,
    // so it needs the function that takes the interface from the arguments.
    if (request.interface() == QLatin1String(names::kProperties))
        return AnswerOfProperty(request, node);
    return AnswerOfMethod(request, node);
}

// Matches one request exactly, and only when the caller wants a reply. OwnAnswer gives no answer
// to this Set on a node with the application's role, so Qt's side gets to store the id before the
// reply is sent.
std::optional<QDBusMessage> AnswerAfterQt(const QDBusMessage& request) {
    const QVariantList arguments = request.arguments();
    if (request.type() != QDBusMessage::MethodCallMessage || !request.isReplyRequired() ||
        request.interface() != QLatin1String(names::kProperties) ||
        request.member() != QLatin1String("Set") ||
        request.path() != QLatin1String(names::kRootPath) ||
        arguments.value(0).toString() != QLatin1String(names::kApplication) ||
        arguments.value(1).toString() != QLatin1String("Id"))
        return std::nullopt;
    // Set returns no value, so an empty reply is the whole answer and ends the caller's wait.
    return request.createReply();
}

}  // namespace vcl::bus
