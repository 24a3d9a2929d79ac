// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the layer tells screen readers' caches of the window's nodes: a
// reader of the test's own hears the cache's records on the accessibility
// bus and holds each against what the window answers for the node when
// asked, as a reader that did not cache would be told. A record that says
// otherwise (a child at the wrong place, a count of children that is not
// the node's, a state Qt's side would not report) is what the reader then
// believes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <map>

#include "accessibility_bus.h"
#include "run_control_fixture.h"
#include "ui/number_grid.h"
#include "vcl/access/accessible.h"
#include "vcl/bus/bus.h"
#include "vcl/bus/bus_guard.h"
#include "wait.h"

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// A node as the cache heard of it.
struct Record {
    QString path, parent;
    int index = -1, children = -1;
    QStringList interfaces;
    QString name, description;
    uint role = 0;
    QList<uint> states;
};

QString PathIn(const QDBusArgument& argument) {
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return path.path();
}

// Hears the cache's records of one program, the last of each node kept.
class CacheListener final : public QObject {
    Q_OBJECT

  public:
    std::map<QString, Record> records;
    int heard = 0;

  public slots:
    void Added(const QDBusMessage& message) {
        const auto item = message.arguments().value(0).value<QDBusArgument>();
        Record record;
        item.beginStructure();
        record.path = PathIn(item);
        PathIn(item);  // the application
        record.parent = PathIn(item);
        item >> record.index >> record.children >> record.interfaces >> record.name >>
            record.role >> record.description >> record.states;
        item.endStructure();
        records[record.path] = record;
        ++heard;
    }
};

class ReaderCacheTest : public gui_testing::BusClientTest {
  protected:
    void SetUp() override {
        gui_testing::BusClientTest::SetUp();
        if (IsSkipped()) return;
        if (gui_testing::RequestsGuarded()) {
            ASSERT_TRUE(gui_testing::WaitUntil(vcl::bus::AccessibilityBusGuarded, 10000));
        }
        ASSERT_TRUE(client.connect(program, QStringLiteral("/org/a11y/atspi/cache"),
                                   QStringLiteral("org.a11y.atspi.Cache"),
                                   QStringLiteral("AddAccessible"), &listener_,
                                   SLOT(Added(QDBusMessage))));
    }

    std::vector<vcl::bus::TreePlace> Places() const {
        return vcl::bus::TreePlacesOf(QAccessible::queryAccessibleInterface(form->Window()));
    }
    // Waits until as many records have come as the window has nodes.
    void HearAll(const std::vector<vcl::bus::TreePlace>& places) {
        EXPECT_TRUE(
            gui_testing::WaitUntil([&] { return listener_.heard >= int(places.size()); }, 10000))
            << listener_.heard << " of " << places.size() << " nodes heard";
    }
    // The window's nodes, told anew to the cache and heard.
    std::vector<vcl::bus::TreePlace> TellAndHear() {
        std::vector<vcl::bus::TreePlace> places = Places();
        listener_.heard = 0;
        vcl::bus::TreeChanged();
        HearAll(places);
        return places;
    }

    QVariant Answer(const QString& path, const QString& interface, const char* member,
                    const QVariantList& arguments = {}) {
        QDBusMessage request =
            QDBusMessage::createMethodCall(program, path, interface, QLatin1String(member));
        request.setArguments(arguments);
        const QDBusMessage reply = Ask(request);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << member << " of " << path.toStdString() << ": " << reply.errorMessage().toStdString();
        QVariant value = reply.arguments().value(0);
        if (value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value;
    }
    QVariant Property(const QString& path, const char* name) {
        return Answer(path, QStringLiteral("org.freedesktop.DBus.Properties"), "Get",
                      {kAccessible, QLatin1String(name)});
    }

    // Every node's record says what the window answers for the node.
    void ExpectRecordsAsAnswered(const std::vector<vcl::bus::TreePlace>& places) {
        for (const vcl::bus::TreePlace& place : places) {
            SCOPED_TRACE(place.path.toStdString());
            auto found = listener_.records.find(place.path);
            ASSERT_NE(found, listener_.records.end());
            const Record& record = found->second;
            EXPECT_EQ(record.parent, PathIn(Property(place.path, "Parent").value<QDBusArgument>()));
            if (record.index >= 0) {
                EXPECT_EQ(
                    PathIn(Answer(record.parent, kAccessible, "GetChildAtIndex", {record.index})
                               .value<QDBusArgument>()),
                    record.path);
            }
            if (record.children >= 0) {
                EXPECT_EQ(record.children, Property(place.path, "ChildCount").toInt());
            }
            EXPECT_EQ(record.name, Property(place.path, "Name").toString());
            EXPECT_EQ(record.description, Property(place.path, "Description").toString());
            EXPECT_EQ(record.role, Answer(place.path, kAccessible, "GetRole").toUInt());
            EXPECT_EQ(record.states,
                      qdbus_cast<QList<uint>>(Answer(place.path, kAccessible, "GetState")));
            EXPECT_EQ(record.interfaces,
                      qdbus_cast<QStringList>(Answer(place.path, kAccessible, "GetInterfaces")));
        }
    }
    QString PathOf(vcl::TControl* control) {
        return QStringLiteral("/org/a11y/atspi/accessible/") +
               QString::number(QAccessible::uniqueId(vcl::AccessibleOf(control)));
    }

    CacheListener listener_;
};

// The whole window, from its frame to the grid's text: where the cache
// counts a node's children, the counts are what they are. Only the nodes
// that announcements come and go under leave them uncounted: the frame and
// the panels are counted, or the cache would save a reader nothing.
TEST_F(ReaderCacheTest, TellsEveryNodeAsTheWindowAnswersForIt) {
    const std::vector<vcl::bus::TreePlace> places = TellAndHear();
    ASSERT_GT(places.size(), 40U);
    ExpectRecordsAsAnswered(places);
    EXPECT_EQ(listener_.records[places.front().path].children, 2);  // the frame
    EXPECT_GE(listener_.records[PathOf(form->GroupBox3)].children, 10);
    int uncounted = 0;
    for (const vcl::bus::TreePlace& place : places)
        uncounted += place.children < 0;
    EXPECT_EQ(uncounted, 2) << "the form's controls' node and the status bar";
}

// What a caching reader is told, held against what the test says it must
// be, not against the window's own answers: a button to press, the one that
// is the default, a disabled one, the grid as a table of one text, the list
// as a text to read and edit.
TEST_F(ReaderCacheTest, TellsTheNodesAReaderNeeds) {
    TellAndHear();
    const auto has = [](const Record& record, int state) {
        const int word = state / 32, bit = state % 32;
        return word < record.states.size() && (record.states[word] & (1U << bit)) != 0;
    };
    constexpr int kEnabled = 8, kFocusable = 11, kSensitive = 24, kShowing = 25, kDefault = 39,
                  kEditable = 7;
    constexpr uint kButton = 43, kTable = 55, kText = 61;
    const Record ok = listener_.records[PathOf(form->BitBtn1)];
    EXPECT_EQ(ok.name, "OK");
    EXPECT_EQ(ok.role, kButton);
    EXPECT_EQ(ok.parent, PathOf(form->GroupBox3));
    EXPECT_TRUE(ok.interfaces.contains("org.a11y.atspi.Action"))
        << ok.interfaces.join(' ').toStdString();
    for (int state : {kEnabled, kSensitive, kFocusable, kShowing, kDefault})
        EXPECT_TRUE(has(ok, state)) << "OK lacks state " << state;
    const Record stop = listener_.records[PathOf(form->BitBtn4)];
    EXPECT_EQ(stop.name, "STOP");
    EXPECT_FALSE(has(stop, kEnabled));
    EXPECT_FALSE(has(stop, kSensitive));
    EXPECT_FALSE(has(stop, kDefault));
    const QString grid =
        QStringLiteral("/org/a11y/atspi/accessible/") +
        QString::number(QAccessible::uniqueId(vcl::AccessibleOf(ui::NumberGrid[1])->parent()));
    EXPECT_EQ(listener_.records[grid].name, "Zahlenfeld");
    EXPECT_EQ(listener_.records[grid].role, kTable);
    EXPECT_EQ(listener_.records[grid].children, 1);
    const Record list = listener_.records[PathOf(form->Memo1)];
    EXPECT_EQ(list.name, "bisher erkannte Primzahlen");
    EXPECT_EQ(list.role, kText);
    EXPECT_TRUE(has(list, kEditable));
    EXPECT_TRUE(list.interfaces.contains("org.a11y.atspi.EditableText"));
}

// A label moved to another group: what the cache is last told of the
// window's nodes, unasked, is the window as it now is.
TEST_F(ReaderCacheTest, TellsTheTreeAnewWhenAControlMoves) {
    TellAndHear();
    listener_.heard = 0;
    form->Label4->SetParent(form->GroupBox1);
    gui_testing::Settle();
    const std::vector<vcl::bus::TreePlace> places = Places();
    HearAll(places);
    EXPECT_EQ(listener_.records[PathOf(form->Label4)].parent, PathOf(form->GroupBox1));
    ExpectRecordsAsAnswered(places);
}

}  // namespace

#include "reader_cache_test.moc"
