// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/key_relay.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include "vcl/access/bus_names.h"
#include "vcl/access/qt_side.h"
#include "vcl/core/qt_start.h"

namespace vcl::access {

namespace {

const QString kRegistry = QLatin1String(bus::kRegistry);
const QString kControllerPath = QLatin1String(bus::kControllerPath);
const QString kController = QLatin1String(bus::kController);
const QString kListener = QLatin1String(bus::kListener);
// The registry waits three seconds for a reader, then answers for it and
// no longer waits for it; the relay waits a little longer than that.
constexpr int kPatienceMs = 3500;

// Everything streamed between beginStructure and endStructure becomes one D-Bus struct, so the
// call carries a single argument instead of seven. The order of the fields is the order on the
// wire and has to stay as it is.
QDBusArgument Marshalled(const DeviceEvent& event) {
    QDBusArgument argument;
    argument.beginStructure();
    argument << event.type << event.id << event.hardwareCode << event.modifiers << event.timestamp
             << event.text << event.isText;
    argument.endStructure();
    return argument;
}

// How many entries an array in a reply has, whatever they are.
int EntriesIn(const QDBusMessage& reply) {
    // An error or a reply without arguments counts as no listeners, so a failed query ends the
    // relaying instead of leaving an old count in force.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
    const auto array = reply.arguments().constFirst().value<QDBusArgument>();
    if (array.currentType() != QDBusArgument::ArrayType) return 0;
    int entries = 0;
    array.beginArray();
    while (!array.atEnd()) {
        // The value is thrown away; reading it is what moves the argument to the next entry.
        // Without the read atEnd() would never become true.
        array.asVariant();
        ++entries;
    }
    array.endArray();
    return entries;
}

// Watch subscribes to the registry's changes, each of which starts ask_; its timeout runs
// AskForListeners, whose reply sets listeners_, and that count decides in Relaying whether Take
// holds a key. A held key waits in held_ under its ticket until the registry's reply or the
// timeout gives it a verdict.
class KeyRelay final : public QObject {
  public:
    explicit KeyRelay(QObject* parent) : QObject(parent), ask_(new QTimer(this)) {
        ask_->setSingleShot(true);
        // With no interval the query runs on the next pass of the event loop. Starting a timer
        // that is already running restarts it, so several changes arriving together lead to one
        // query.
        ask_->setInterval(0);
        connect(ask_, &QTimer::timeout, this, &KeyRelay::AskForListeners);
    }

    // Follows the registry's keystroke listeners on Qt's connection.
    void Watch() {
        // WhenQtSideConnected runs its function again at later activations, so this can be called
        // more than once. A second pass would connect each signal twice.
        if (watching_) return;
        watching_ = true;
        // QtDBus hands a bus's signals only to a slot named as text: the
        // timer's start asks the registry anew after each change.
        for (const char* change : {"KeystrokeListenerRegistered", "KeystrokeListenerDeregistered"})
            QtSideConnection().connect(kRegistry, kControllerPath, kListener, QLatin1String(change),
                                       ask_, SLOT(start()));
        // Listeners that registered before the signals were connected send no signal now, so the
        // first count has to be asked for.
        ask_->start();
    }

    bool Relaying() const { return listeners_ > 0 && QAccessible::isActive(); }

    bool Take(QObject* receiver, QKeyEvent* key) {
        // False leaves the key to its usual way: nothing is held and the registry is not asked.
        if (!held_.MustHold(Relaying())) return false;
        QDBusMessage call = QDBusMessage::createMethodCall(kRegistry, kControllerPath, kController,
                                                           QStringLiteral("NotifyListenersSync"));
        call.setArguments({QVariant::fromValue(
            Marshalled(DeviceEventOf(*key, QDateTime::currentMSecsSinceEpoch())))});
        // The ticket is captured by value in the handler below, so a reply settles this key even
        // when replies to other keys come first.
        const HeldKeys::Ticket ticket = held_.Hold(receiver, *key);
        // The timeout also ends in finished, with an error reply, so a registry that stays silent
        // still gives the key a verdict after 3500 ms.
        auto* answer =
            new QDBusPendingCallWatcher(QtSideConnection().asyncCall(call, kPatienceMs), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this,
                [this, ticket](QDBusPendingCallWatcher* watcher) {
                    const QDBusMessage reply = watcher->reply();
                    watcher->deleteLater();
                    // The registry may have gone with its listeners.
                    if (reply.type() == QDBusMessage::ErrorMessage) ask_->start();
                    // One answer can make several keys due or none, hence the loop. postEvent
                    // takes ownership of the event, which is why the key is released to it; a key
                    // whose target is null is not posted and goes with the list.
                    for (HeldKeys::Due& due : held_.Answer(ticket, VerdictOf(reply)))
                        if (due.target) QCoreApplication::postEvent(due.target, due.key.release());
                });
        // True although the reader has not answered yet: from here the key reaches its receiver
        // only through the postEvent above.
        return true;
    }

  private:
    void AskForListeners() {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            kRegistry, kControllerPath, kController, QStringLiteral("GetKeystrokeListeners"));
        // Until the reply is in, listeners_ keeps its former count, so keys pressed meanwhile are
        // treated as before the change.
        auto* answer = new QDBusPendingCallWatcher(QtSideConnection().asyncCall(call), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* watcher) {
                    listeners_ = EntriesIn(watcher->reply());
                    watcher->deleteLater();
                });
    }

    QTimer* ask_;
    bool watching_ = false;
    int listeners_ = 0;
    HeldKeys held_;
};

// One relay for each start of Qt, gone with its application object.
QPointer<KeyRelay>& Relay() {
    // The pointer turns null by itself when the application object deletes the relay, so callers
    // test it before each use.
    static QPointer<KeyRelay> relay;
    return relay;
}

bool TakeKey(QObject* receiver, QKeyEvent* key) {
    return Relay() && Relay()->Take(receiver, key);
}

}  // namespace

Verdict VerdictOf(const QDBusMessage& answer) {
    // A reply without arguments yields an invalid variant, which reads as false and so as
    // Declined. Of the errors, only NoReply and Timeout mean Unanswered; ServiceUnknown, for one,
    // gives Declined.
    if (answer.type() == QDBusMessage::ReplyMessage)
        return answer.arguments().value(0).toBool() ? Verdict::Taken : Verdict::Declined;
    const QDBusError::ErrorType error = QDBusError(answer).type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout ? Verdict::Unanswered
                                                                        : Verdict::Declined;
}

void InstallKeyRelay() {
    // The application object has to exist already, since it becomes the relay's parent and ends
    // its life.
    KeyRelay* relay = new KeyRelay(QCoreApplication::instance());
    Relay() = relay;
    detail::keyWatch = TakeKey;
    // Watching waits for the connection because Watch subscribes to signals on it. Until then
    // listeners_ is 0 and Relaying is false.
    WhenQtSideConnected(relay, [relay] { relay->Watch(); });
}

bool RelayingKeys() {
    return Relay() && Relay()->Relaying();
}

}  // namespace vcl::access
