// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys pressed while a screen reader is slow to answer for them: a reader of
// the test's own registers for every key on the accessibility bus, as Orca
// does, and answers each key only after a while, taking the ones it is told
// to. The window sees exactly the keys the reader left it, in their order,
// and nothing is printed.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QTest>
#include <QTimer>
#include <deque>

#include "accessibility_bus.h"
#include "gui_testing.h"
#include "run_control_fixture.h"
#include "vcl/bus/bus.h"
#include "wait.h"

// A key a listener registers for; none, for every key.
struct KeyDefinition {
    int code = 0, symbol = 0;
    QString text;
    int unused = 0;
};
Q_DECLARE_METATYPE(KeyDefinition)

QDBusArgument& operator<<(QDBusArgument& argument, const KeyDefinition& key) {
    argument.beginStructure();
    argument << key.code << key.symbol << key.text << key.unused;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, KeyDefinition& key) {
    argument.beginStructure();
    argument >> key.code >> key.symbol >> key.text >> key.unused;
    argument.endStructure();
    // Qt's D-Bus streaming operators return the argument they read from.
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter)
}

namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kController = QStringLiteral("org.a11y.atspi.DeviceEventController");
const QString kControllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString kReaderPath = QStringLiteral("/org/primzahlsuche/test/reader");

// Answers each key it hears after `delayMs`, taking it when the next of its
// verdicts says so.
class SlowReader final : public QDBusVirtualObject {
  public:
    SlowReader(int delayMs, std::deque<bool> verdicts)
        : delayMs_(delayMs), verdicts_(std::move(verdicts)) {}

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        if (message.member() != QLatin1String("NotifyEvent")) return false;
        ++heard;
        const bool take = !verdicts_.empty() && verdicts_.front();
        if (!verdicts_.empty()) verdicts_.pop_front();
        QTimer::singleShot(delayMs_, this, [this, message, bus, take] {
            bus.send(message.createReply(take));
            ++answered;
        });
        return true;
    }

    int heard = 0, answered = 0;

  private:
    int delayMs_;
    std::deque<bool> verdicts_;
};

class KeyRelayTest : public gui_testing::BusClientTest {
  protected:
    void SetUp() override {
        gui_testing::BusClientTest::SetUp();
        qDBusRegisterMetaType<KeyDefinition>();
        qDBusRegisterMetaType<QList<KeyDefinition>>();
    }
    void TearDown() override {
        if (listening_) {
            client.call(
                QDBusMessage::createMethodCall(kRegistry, kControllerPath, kController,
                                               QStringLiteral("DeregisterKeystrokeListener"))
                << QVariant::fromValue(QDBusObjectPath(kReaderPath))
                << QVariant::fromValue(QList<KeyDefinition>{}) << 0U << 0U);
            EXPECT_TRUE(gui_testing::WaitUntil([] { return !vcl::bus::RelayingKeys(); }, 5000));
        }
        gui_testing::BusClientTest::TearDown();
    }

    // Registers `reader` for every key pressed or released without a
    // modifier, synchronously and taking what it takes, and for the focus's
    // moves, as Orca does.
    void Listen(SlowReader* reader) {
        ASSERT_TRUE(client.registerVirtualObject(kReaderPath, reader));
        const QDBusMessage events = client.call(
            QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"),
                                           QStringLiteral("org.a11y.atspi.Registry"),
                                           QStringLiteral("RegisterEvent"))
            << QStringLiteral("object:state-changed:focused"));
        ASSERT_EQ(events.type(), QDBusMessage::ReplyMessage) << events.errorMessage().toStdString();
        QDBusArgument mode;
        mode.beginStructure();
        mode << true << true << false;  // synchronous, preemptive, not global
        mode.endStructure();
        const QDBusMessage reply =
            client.call(QDBusMessage::createMethodCall(kRegistry, kControllerPath, kController,
                                                       QStringLiteral("RegisterKeystrokeListener"))
                        << QVariant::fromValue(QDBusObjectPath(kReaderPath))
                        << QVariant::fromValue(QList<KeyDefinition>{}) << 0U << 0U
                        << QVariant::fromValue(mode));
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        listening_ = true;
        if (vcl::QtHas(vcl::QtFault::KeysGivenUpAfter100ms)) {
            ASSERT_TRUE(gui_testing::WaitUntil(vcl::bus::RelayingKeys, 5000));
        }
    }

    bool listening_ = false;
};

// The reader takes a review key on the keypad, and answers each key long
// after Qt would have stopped waiting. The scroll bar in focus moves once,
// for the arrow key after it, and only once the reader has let it go.
TEST_F(KeyRelayTest, KeysWaitForASlowReaderAndComeInTheirOrder) {
    SlowReader reader(300, {true, true, false, false});
    Listen(&reader);
    const gui_testing::PrintedByQt printed;

    QWidget* bar = form->ScrollBar1->Widget();
    const int start = form->ScrollBar1->Position();
    QTest::keyClick(bar, Qt::Key_Up, Qt::KeypadModifier);
    QTest::keyClick(bar, Qt::Key_Right);
    gui_testing::Settle();
    EXPECT_EQ(form->ScrollBar1->Position(), start) << "a key passed before the reader answered";
    EXPECT_TRUE(gui_testing::WaitUntil([&] { return reader.answered == 4; }, 5000))
        << "the reader heard " << reader.heard << " keys";
    EXPECT_TRUE(gui_testing::WaitUntil([&] { return form->ScrollBar1->Position() != start; }));
    gui_testing::Settle();
    EXPECT_EQ(form->ScrollBar1->Position(), start + 1);

    EXPECT_TRUE(printed.lines.isEmpty()) << printed.Text();
}

}  // namespace
