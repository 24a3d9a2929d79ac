// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which requests of a screen reader's may reach Qt's side of the bus.
#include <gtest/gtest.h>

#include <QDBusVariant>
#include <cctype>
#include <string>

#include "vcl/bus/bus_guard.h"

namespace {

// Puts single requests to vcl::bus::RefusalOf directly, without a window or a bus, and checks
// whether each is let through or with which error it is refused. Each row holds a request in the
// parts the function takes, and the one test below passes them on and compares the name of the
// refusal.
struct RequestCase {
    const char* what;
    const char* interface;
    const char* member;
    // Given apart from the arguments and not derived from them, so a new row must keep the two in
    // step by hand: "iu" goes with {3, 1u}, "ssv" with two strings and a QDBusVariant.
    const char* signature;
    QVariantList arguments;
    // When set, the full D-Bus error name, compared exactly.
    const char* refusal;  // nullptr: let through
};

// Holds nothing but the row, as RefusalOf needs no set-up here.
class Request : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Request, IsLetThroughOnlyWithTheArgumentsItsMethodReads) {
    // An empty name in the result means that the request may pass. The message is only printed,
    // when a request that should pass is refused, and its wording is not checked.
    const vcl::bus::Refusal refusal =
        vcl::bus::RefusalOf(QLatin1String(GetParam().interface), QLatin1String(GetParam().member),
                            QLatin1String(GetParam().signature), GetParam().arguments);
    if (GetParam().refusal)
        EXPECT_EQ(refusal.name.toStdString(), GetParam().refusal);
    else
        EXPECT_TRUE(refusal.name.isEmpty()) << refusal.message.toStdString();
}

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// Wrapped in a QDBusVariant because Set carries its value as a variant, the v in "ssv". The same
// value is accepted for CurrentValue and refused for CaretOffset, so the difference comes from the
// property and not from the value.
const QVariant kNumber = QVariant::fromValue(QDBusVariant(5.0));

// The rows fix which error belongs to which mistake. Wrong arguments to a method give InvalidArgs,
// but a Get or Set of the wrong shape gives NotSupported, as GetAll does. With the right shape,
// the property itself decides: UnknownProperty if there is none of that name, PropertyReadOnly if
// it cannot be set. Interfaces Qt does not answer are let through, their properties too, while an
// unknown method on one it does answer is UnknownMethod.
INSTANTIATE_TEST_SUITE_P(
    OfAScreenReader, Request,
    ::testing::Values(
        RequestCase{
            "child by index", "org.a11y.atspi.Accessible", "GetChildAtIndex", "i", {3}, nullptr},
        RequestCase{"text item", "org.a11y.atspi.Text", "GetTextAtOffset", "iu", {3, 1u}, nullptr},
        RequestCase{"name",
                    "org.freedesktop.DBus.Properties",
                    "Get",
                    "ss",
                    {kAccessible, QStringLiteral("Name")},
                    nullptr},
        RequestCase{
            "value set",
            "org.freedesktop.DBus.Properties",
            "Set",
            "ssv",
            {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"), kNumber},
            nullptr},
        RequestCase{"an interface Qt does not answer",
                    "org.a11y.atspi.Collection",
                    "GetMatches",
                    "(aiiasiaiiasiasii)uib",
                    {},
                    nullptr},
        RequestCase{"a property of one Qt does not answer",
                    "org.freedesktop.DBus.Properties",
                    "Get",
                    "ss",
                    {QStringLiteral("org.a11y.atspi.Document"), QStringLiteral("Locale")},
                    nullptr},
        RequestCase{
            "introspection", "org.freedesktop.DBus.Introspectable", "Introspect", "", {}, nullptr},
        RequestCase{"all properties at once",
                    "org.freedesktop.DBus.Properties",
                    "GetAll",
                    "s",
                    {kAccessible},
                    "org.freedesktop.DBus.Error.NotSupported"},
        RequestCase{"a property without its name",
                    "org.freedesktop.DBus.Properties",
                    "Get",
                    "s",
                    {kAccessible},
                    "org.freedesktop.DBus.Error.NotSupported"},
        RequestCase{"a property set without a value",
                    "org.freedesktop.DBus.Properties",
                    "Set",
                    "ss",
                    {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue")},
                    "org.freedesktop.DBus.Error.NotSupported"},
        RequestCase{"a method asked for as a property",
                    "org.freedesktop.DBus.Properties",
                    "Get",
                    "ss",
                    {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("BoundedRanges")},
                    "org.freedesktop.DBus.Error.UnknownProperty"},
        RequestCase{"a read-only property set",
                    "org.freedesktop.DBus.Properties",
                    "Set",
                    "ssv",
                    {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CaretOffset"), kNumber},
                    "org.freedesktop.DBus.Error.PropertyReadOnly"},
        RequestCase{"a child without its index",
                    "org.a11y.atspi.Accessible",
                    "GetChildAtIndex",
                    "",
                    {},
                    "org.freedesktop.DBus.Error.InvalidArgs"},
        RequestCase{"a text item without its boundary",
                    "org.a11y.atspi.Text",
                    "GetTextAtOffset",
                    "i",
                    {3},
                    "org.freedesktop.DBus.Error.InvalidArgs"},
        RequestCase{"an index as text",
                    "org.a11y.atspi.Accessible",
                    "GetChildAtIndex",
                    "s",
                    {QStringLiteral("3")},
                    "org.freedesktop.DBus.Error.InvalidArgs"},
        RequestCase{"a method that is none",
                    "org.a11y.atspi.Accessible",
                    "GetEverything",
                    "",
                    {},
                    "org.freedesktop.DBus.Error.UnknownMethod"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test's name, so the rest is
        // dropped: "child by index" becomes "childbyindex". Two descriptions that differ only in
        // spaces or hyphens would give the same name, which GoogleTest does not accept.
        std::string name;
        // The cast below matters for characters outside ASCII: where char is signed they are
        // negative, and isalnum is undefined for such values.
        for (const char c : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

}  // namespace
