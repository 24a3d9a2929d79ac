// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's nodes asked over the accessibility bus by a client of the
// test's own, as a screen reader asks them, with requests no screen reader
// should send: the window answers them all and lives on.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QScrollArea>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "accessibility_bus.h"
#include "gui_testing.h"
#include "run_control_fixture.h"
#include "ui/number_grid.h"
#include "vcl/access/accessible.h"
#include "vcl/bus/bus.h"
#include "vcl/bus/bus_guard.h"
#include "wait.h"

namespace {

// Sends each row as one request over the bus, compares the kind of reply with what the row
// expects, and then asks the window an ordinary question to see that it still works. The fixture
// waits for the guard where there is one and turns a row's node into an object path. The tests
// that take no row build their requests themselves: one walks through the guard's own list of
// members, and two follow nodes whose meaning or children change while the client holds on to what
// it knew.
struct BusCase {
    // Goes unchanged into the test's name, so it must be unique among the rows and made of
    // letters, digits and underscores only, without spaces.
    const char* what;
    const char* node;  // a control's name, "grid" or "cell", or nullptr for the application
    const char* interface;
    const char* member;
    // The type of each value decides its type on the bus: 3 is sent as a signed integer, 3u as an
    // unsigned one, a QString as a string. A wrong literal type makes it another request.
    QVariantList arguments;
    bool answered;  // false: an error comes back
};

// Both the rows and the plain TEST_F tests run on this fixture. Only the TEST_P test has a
// parameter, so SetUp and the path helpers must not call GetParam.
class OverTheBus : public gui_testing::BusClientTest,
                   public ::testing::WithParamInterface<BusCase> {
  protected:
    void SetUp() override {
        gui_testing::BusClientTest::SetUp();
        // A skip in the base class's SetUp returns only from that function. Without this line the
        // wait below would still run for a test already skipped.
        if (IsSkipped()) return;
        if (gui_testing::RequestsGuarded()) {
            // A failed assertion here ends SetUp, and the test body does not run. So where
            // requests are guarded, none is sent before the guard reports that it is in place.
            ASSERT_TRUE(gui_testing::WaitUntil(vcl::bus::AccessibilityBusGuarded, 10000));
        }
    }
    // A null control gives the application's fixed root path, every other one a path ending in the
    // node's number. "cell" and "grid" are looked up first and stand for the cell of NumberGrid[1]
    // and its parent. Any other string must name a component of the form that is a TControl, for
    // the cast yields null for anything else.
    QString PathOf(const char* control) const {
        if (!control) return QStringLiteral("/org/a11y/atspi/accessible/root");
        const std::string name = control;
        QAccessibleInterface* cell = vcl::AccessibleOf(ui::NumberGrid[1]);
        QAccessibleInterface* node =
            name == "cell" ? cell
            : name == "grid"
                ? cell->parent()
                : vcl::AccessibleOf(dynamic_cast<vcl::TControl*>(form->FindComponent(control)));
        return NodePath(node);
    }
    // The path ends in Qt's own id of the node in decimal, so an id of 2147483650 gives a path
    // ending in /2147483650. Asking for the id also registers the node with Qt if it had none yet,
    // which lets a later request find it by that number.
    static QString NodePath(QAccessibleInterface* node) {
        return QStringLiteral("/org/a11y/atspi/accessible/") +
               QString::number(QAccessible::uniqueId(node));
    }
};

// Each request below is answered, with a reply or an error as it deserves,
// nothing is printed, and the window answers the next request as before.
TEST_P(OverTheBus, EveryRequestIsAnsweredAndTheWindowLivesOn) {
    // Declared before the first request, so that a warning printed while either of the two
    // requests is handled counts in the last check.
    const gui_testing::PrintedByQt printed;
    QDBusMessage request = QDBusMessage::createMethodCall(program, PathOf(GetParam().node),
                                                          QLatin1String(GetParam().interface),
                                                          QLatin1String(GetParam().member));
    request.setArguments(GetParam().arguments);
    const QDBusMessage reply = Ask(request);
    // Only the kind of reply is compared, not its content or the name of the error. The error's
    // name and text are shown on failure, to tell a refusal from a timeout.
    EXPECT_EQ(reply.type(),
              GetParam().answered ? QDBusMessage::ReplyMessage : QDBusMessage::ErrorMessage)
        << reply.errorName().toStdString() << ": " << reply.errorMessage().toStdString();

    // The same for every row and independent of its node: a request that broke the window or its
    // connection shows here, even if it was itself answered as expected.
    const QDBusMessage name =
        Ask(QDBusMessage::createMethodCall(program, PathOf("BitBtn1"),
                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                           QStringLiteral("Get"))
            << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name"));
    ASSERT_EQ(name.type(), QDBusMessage::ReplyMessage) << name.errorMessage().toStdString();
    // Get wraps its result in a variant, so the string is unwrapped twice: the first argument to a
    // QDBusVariant, and that to its content. With no argument, value(0) gives an invalid QVariant
    // and the comparison fails without reading past the list.
    EXPECT_EQ(qvariant_cast<QDBusVariant>(name.arguments().value(0)).variant().toString(), "OK");
    EXPECT_TRUE(printed.lines.isEmpty()) << printed.Text();
}

// Every method and property of every interface Qt's side answers, asked of
// every kind of node with plain arguments: each is answered at once (a reply
// or an error), and nothing is written to stderr. Pressing is left out: it
// would close the window.
TEST_F(OverTheBus, EveryMethodOfEveryNodeIsAnsweredAtOnceAndQuietly) {
    gui_testing::PrintedByQt printed;
    QAccessibleInterface* statusText = vcl::AccessibleOf(form->StatusBar1)->child(0);
    QAccessibleInterface* grid = vcl::AccessibleOf(ui::NumberGrid[1])->parent();
    // The label is only for the failure message. The last path belongs to no node of the window:
    // its number fits in 32 unsigned bits, as Qt's ids do, and stands for one a reader kept too
    // long.
    std::vector<std::pair<std::string, QString>> nodes = {
        {"application", PathOf(nullptr)},
        {"frame", NodePath(QAccessible::queryAccessibleInterface(form->Window()))},
        {"status text", NodePath(statusText)},
        {"grid text", NodePath(grid->child(0))},
        {"grid cursor", NodePath(vcl::AccessibleOf(ui::NumberGridCursor))},
        {"gone", QStringLiteral("/org/a11y/atspi/accessible/4000000000")}};
    for (const char* control : {"BitBtn1", "ScrollBar1", "UpDown1", "Edit1", "Memo1", "StatusBar1",
                                "grid", "cell", "Label4", "GroupBox3", "Shape1"})
        nodes.emplace_back(control, PathOf(control));
    // Takes one character of a signature and gives a value of that type, so "iu" becomes 0 and 0u.
    // Whatever is not i, u or b becomes an empty string. The return type is spelled out because
    // the branches return different types.
    const auto plain = [](QChar type) -> QVariant {
        switch (type.unicode()) {
            case 'i':
                return 0;
            case 'u':
                return 0u;
            case 'b':
                return false;
            default:
                return QString();
        }
    };
    // Each method with plain arguments, each property read, and each
    // writable one written too.
    std::vector<std::pair<vcl::bus::BusMember, QString>> requests;
    for (const vcl::bus::BusMember& member : vcl::bus::QtSideMembers()) {
        if (member.member == QLatin1String("DoAction")) continue;
        requests.emplace_back(member, member.property ? QStringLiteral("Get") : QString());
        // A writable property thus stands in the list twice, and its Get goes to every node before
        // its Set goes to the first.
        if (member.writable) requests.emplace_back(member, QStringLiteral("Set"));
    }
    int asked = 0;
    for (const auto& [member, access] : requests) {
        for (const auto& [what, path] : nodes) {
            QDBusMessage request =
                member.property
                    ? QDBusMessage::createMethodCall(
                          program, path, QStringLiteral("org.freedesktop.DBus.Properties"), access)
                          << member.interface << member.member
                    : QDBusMessage::createMethodCall(program, path, member.interface,
                                                     member.member);
            // Set takes the interface, the property and a variant, in this order, and the first
            // two are already in the request. A bare 0 would be sent as an integer, and the
            // signature would be ssi instead of ssv.
            if (access == QLatin1String("Set")) request << QVariant::fromValue(QDBusVariant(0));
            if (!member.property) {
                QVariantList arguments;
                for (QChar type : member.signature)
                    arguments << plain(type);
                request.setArguments(arguments);
            }
            // The window lives in this process, so a blocking call would hold up the thread that
            // has to answer it. The call gives up after 1000 ms and the wait after 2000, so a
            // missing answer arrives as a NoReply error that names the member and node below,
            // before the wait itself fails.
            QDBusPendingCall call = client.asyncCall(request, 1000);
            ASSERT_TRUE(gui_testing::WaitUntil([&] { return call.isFinished(); }, 2000));
            const QDBusMessage reply = call.reply();
            ++asked;
            // Every other error counts as an answer, since many of these members make no sense for
            // the node asked. A proper reply has an empty error name and passes too.
            EXPECT_NE(reply.errorName().toStdString(), "org.freedesktop.DBus.Error.NoReply")
                << member.interface.toStdString() << "." << member.member.toStdString() << " "
                << access.toStdString() << " of the " << what << " was not answered";
        }
    }
    // Keeps the test from passing on an empty or shortened member list. With 17 nodes it takes at
    // least 59 requests per node: 17 times 59 is 1003, 17 times 58 only 986.
    EXPECT_GT(asked, 1000);
    // One warning can come back for many nodes. Without its repeats, the size printed below counts
    // different warnings, and the text fits better into its 6000 characters.
    printed.lines.removeDuplicates();
    EXPECT_TRUE(printed.lines.isEmpty()) << printed.lines.size() << " different warnings:\n"
                                         << printed.Text().substr(0, 6000);
    EXPECT_TRUE(form->Window()->isVisible());
}

// A reader that read a cell keeps what it read of that node. Once the cell
// means something else, the table gives it as a node the reader never read,
// and the one it read is gone, or a name change told it: either way the
// reader hears the new meaning.
TEST_F(OverTheBus, AChangedCellIsHeardWithItsNewMeaningByAReaderThatReadItBefore) {
    const QString grid = PathOf("grid");
    // The reply holds one structure of a bus name and an object path. Its parts can only be read
    // in the order they were sent, so the bus name is taken out first although only the path is
    // returned.
    const auto cellAt = [&](int row, int column) {
        const QDBusMessage reply = Ask(
            QDBusMessage::createMethodCall(program, grid, QStringLiteral("org.a11y.atspi.Table"),
                                           QStringLiteral("GetAccessibleAt"))
            << row << column);
        QString service;
        QDBusObjectPath path;
        const auto reference = reply.arguments().value(0).value<QDBusArgument>();
        reference.beginStructure();
        reference >> service >> path;
        reference.endStructure();
        return path.path();
    };
    // An error gives an empty string, which is how the last check of this test recognises a node
    // that is gone.
    const auto nameOf = [&](const QString& path) {
        const QDBusMessage reply =
            Ask(QDBusMessage::createMethodCall(program, path,
                                               QStringLiteral("org.freedesktop.DBus.Properties"),
                                               QStringLiteral("Get"))
                << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name"));
        return reply.type() == QDBusMessage::ReplyMessage
                   ? qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toString()
                   : QString();
    };
    // Rows and columns count from 0 and the numbers from 1, so column 4 of the first row holds 5.
    const QString before = cellAt(0, 4);
    // This is also the reading that makes the client one that knows the old node, so it must come
    // before the run starts.
    ASSERT_EQ(nameOf(before).toStdString(), "5, außerhalb der zu untersuchenden Menge");
    RangeTo(10);
    Click(form->BitBtn1);
    Tick();
    Tick();  // 5 is recorded a prime
    gui_testing::Settle();
    const QString after = cellAt(0, 4);
    EXPECT_EQ(nameOf(after).toStdString(), "5, sicher erkannte Primzahl");
    // Of the two ways a reader could learn the new meaning, these checks demand the first: the
    // table gives another path for the same row and column, and the old path no longer gives a
    // name.
    EXPECT_NE(after, before) << "the reader's node of the cell took another meaning unasked";
    EXPECT_EQ(nameOf(before), QString()) << "the node the reader read still answers";
}

// The form's scroll area lists the scroll bars it shows while the window is
// small, and none once it is whole again; a screen reader that still asks
// for a child where the bars were gets none, and the window lives on.
TEST_F(OverTheBus, TheScrollAreasChildPastItsChildrenAfterAResize) {
    auto* area = form->Window()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QSize whole = form->Window()->size();
    form->Window()->resize(600, 400);
    // The small size has to take effect before the old one is restored. Two resizes in a row could
    // cancel out, and the bars would never have been shown.
    gui_testing::Settle();
    form->Window()->resize(whole);
    gui_testing::Settle();
    // Asked after the window is whole again, so that childCount below no longer includes the bars.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(area);
    ASSERT_NE(node, nullptr);
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(node));
    // Valid indexes end at childCount - 1. With one child, the requests are for 1, 2 and INT_MAX:
    // the places just past the end, where bars may have been, and the largest index the argument
    // can carry.
    for (const int index : {node->childCount(), node->childCount() + 1, INT_MAX}) {
        const QDBusMessage reply =
            Ask(QDBusMessage::createMethodCall(program, path,
                                               QStringLiteral("org.a11y.atspi.Accessible"),
                                               QStringLiteral("GetChildAtIndex"))
                << index);
        // An index past the end is no error: a reply must come, as for Panel1's child 1000 in the
        // rows below.
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << index;
    }
    EXPECT_TRUE(form->Window()->isVisible());
}

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// Several rows come in pairs that mark a limit. Index 399 of the grid is answered and INT_MAX is
// not; "17 " may be inserted with its true length 3 but not with 25000; an end of -1 takes in the
// whole text, while INT_MAX is refused. The last row only asks that setting 1e12 is answered, not
// which value the scroll bar then has.
INSTANTIATE_TEST_SUITE_P(
    Requests, OverTheBus,
    ::testing::Values(
        BusCase{"AllPropertiesAtOnce",
                nullptr,
                "org.freedesktop.DBus.Properties",
                "GetAll",
                {kAccessible},
                false},
        BusCase{"AChildWithoutItsIndex",
                "Panel1",
                "org.a11y.atspi.Accessible",
                "GetChildAtIndex",
                {},
                false},
        BusCase{"AMethodAskedForAsAProperty",
                "Memo1",
                "org.freedesktop.DBus.Properties",
                "Get",
                {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("BoundedRanges")},
                false},
        BusCase{"ATextItemWithoutItsBoundary",
                "Edit1",
                "org.a11y.atspi.Text",
                "GetTextAtOffset",
                {3},
                false},
        BusCase{"ACellBeyondTheGridByIndex",
                "grid",
                "org.a11y.atspi.Table",
                "GetRowColumnExtentsAtIndex",
                {INT_MAX},
                false},
        BusCase{"ACellBeyondTheGridByRow",
                "grid",
                "org.a11y.atspi.Table",
                "GetRowExtentAt",
                {-1, 0},
                false},
        BusCase{"ACellAskedForItsTable",
                "cell",
                "org.freedesktop.DBus.Properties",
                "Get",
                {QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("NColumns")},
                false},
        BusCase{"ACellOfTheGrid",
                "grid",
                "org.a11y.atspi.Table",
                "GetRowColumnExtentsAtIndex",
                {399},
                true},
        BusCase{"TheExtentsOfARangeBeyondTheText",
                "Memo1",
                "org.a11y.atspi.Text",
                "GetRangeExtents",
                {0, INT_MAX, 0u},
                false},
        BusCase{"TheExtentsOfTheWholeText",
                "Edit1",
                "org.a11y.atspi.Text",
                "GetRangeExtents",
                {0, -1, 0u},
                true},
        BusCase{"TextInsertedLongerThanItIs",
                "Memo1",
                "org.a11y.atspi.EditableText",
                "InsertText",
                {0, QStringLiteral("17 "), 25000},
                false},
        BusCase{"TextInsertedAsLongAsItIs",
                "Memo1",
                "org.a11y.atspi.EditableText",
                "InsertText",
                {0, QStringLiteral("17 "), 3},
                true},
        BusCase{"AStringOfAGranularityThatIsNone",
                "Memo1",
                "org.a11y.atspi.Text",
                "GetStringAtOffset",
                {0, 7u},
                false},
        BusCase{"AWordStartAtTheEndOfTheInterval",
                "Edit1",
                "org.a11y.atspi.Text",
                "GetTextAtOffset",
                {3, 1u},
                true},
        BusCase{"AChildBeyondTheLast",
                "Panel1",
                "org.a11y.atspi.Accessible",
                "GetChildAtIndex",
                {1000},
                true},
        BusCase{"AValueBeyondTheLimits",
                "ScrollBar2",
                "org.freedesktop.DBus.Properties",
                "Set",
                {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"),
                 QVariant::fromValue(QDBusVariant(1e12))},
                true}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.what); });

}  // namespace
