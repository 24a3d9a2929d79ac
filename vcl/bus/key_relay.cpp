// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/bus/key_relay.h"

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

#include "vcl/bus/bus_names.h"
#include "vcl/bus/qt_side.h"
#include "vcl/core/qt_start.h"

namespace vcl::bus {

namespace {

// Offers key presses to the desktop's accessibility registry before the window gets them. Signals
// from the registry start a timer, the timer asks for the list of listeners, and their number
// decides whether Take holds a key. A held key goes out as an asynchronous call, and its reply
// becomes a verdict that may release several waiting keys to their targets at once.
const QString kRegistry = QLatin1String(names::kRegistry);
const QString kControllerPath = QLatin1String(names::kControllerPath);
const QString kController = QLatin1String(names::kController);
const QString kListener = QLatin1String(names::kListener);
// The registry waits three seconds for a reader, then answers for it and
// no longer waits for it; the relay waits a little longer than that.
constexpr int kPatienceMs = 3500;

// The order and types of the fields make up the D-Bus signature (uiiiisb), so they can't be
// rearranged freely.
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
    // An error or an empty reply counts as no listeners, which ends the holding of new keys once
    // the waiting ones are settled.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
    const auto array = reply.arguments().constFirst().value<QDBusArgument>();
    if (array.currentType() != QDBusArgument::ArrayType) return 0;
    int entries = 0;
    array.beginArray();
    while (!array.atEnd()) {
        // Called only to move on to the next entry; its result is not needed.
        array.asVariant();
        ++entries;
    }
    array.endArray();
    return entries;
}

}  // namespace

KeyRelay::KeyRelay(QObject* room, QtSide& side) : QObject(room), ask_(new QTimer(this)) {
    // One shot at zero delay: several changes in one turn of the event loop restart the same timer
    // and lead to a single question.
    ask_->setSingleShot(true);
    ask_->setInterval(0);
    connect(ask_, &QTimer::timeout, this, &KeyRelay::AskForListeners);
    detail::keyWatch = [this](QObject* receiver, QKeyEvent* key) { return Take(receiver, key); };
    side.WhenConnected(this, [this] { Watch(); });
}

KeyRelay::~KeyRelay() {
    // The hook captures this object and must not outlive it.
    detail::keyWatch = nullptr;
}

// Follows the registry's keystroke listeners on Qt's connection.
void KeyRelay::Watch() {
    // A second run would connect the signals twice.
    if (watching_) return;
    watching_ = true;
    // QtDBus hands a bus's signals only to a slot named as text: the
    // timer's start asks the registry anew after each change.
    for (const char* change : {"KeystrokeListenerRegistered", "KeystrokeListenerDeregistered"})
        QtSideConnection().connect(kRegistry, kControllerPath, kListener, QLatin1String(change),
                                   ask_, SLOT(start()));
    // Asks once at the start as well, for listeners registered before the signals were followed.
    ask_->start();
}

bool KeyRelay::Relaying() const {
    return listeners_ > 0 && QAccessible::isActive();
}

bool KeyRelay::Take(QObject* receiver, QKeyEvent* key) {
    // Even with no listener left, a key is held while earlier ones wait, and it is sent to the
    // registry like them.
    if (!held_.MustHold(Relaying())) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kRegistry, kControllerPath, kController,
                                                       QStringLiteral("NotifyListenersSync"));
    call.setArguments({QVariant::fromValue(
        Marshalled(DeviceEventOf(*key, QDateTime::currentMSecsSinceEpoch())))});
    const HeldKeys::Ticket ticket = held_.Hold(receiver, *key);
    // The watcher is a child of the relay, so replies that come after the relay's end reach
    // nobody.
    auto* answer =
        new QDBusPendingCallWatcher(QtSideConnection().asyncCall(call, kPatienceMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this, ticket](QDBusPendingCallWatcher* watcher) {
                const QDBusMessage reply = watcher->reply();
                watcher->deleteLater();
                // The registry may have gone with its listeners.
                if (reply.type() == QDBusMessage::ErrorMessage) ask_->start();
                // One reply can release several keys. postEvent takes ownership, hence release();
                // if the target is gone, the key is deleted with its entry.
                for (HeldKeys::Due& due : held_.Answer(ticket, VerdictOf(reply)))
                    if (due.target) QCoreApplication::postEvent(due.target, due.key.release());
            });
    return true;
}

void KeyRelay::AskForListeners() {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kRegistry, kControllerPath, kController, QStringLiteral("GetKeystrokeListeners"));
    auto* answer = new QDBusPendingCallWatcher(QtSideConnection().asyncCall(call), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* watcher) {
                // Until this reply arrives the previous count stays in force.
                listeners_ = EntriesIn(watcher->reply());
                watcher->deleteLater();
            });
}

// A reply without arguments reads as false and so as Declined. Only a missing answer in time gives
// Unanswered; with any other error the key is the window's, even a reader's command key.
Verdict VerdictOf(const QDBusMessage& answer) {
    if (answer.type() == QDBusMessage::ReplyMessage)
        return answer.arguments().value(0).toBool() ? Verdict::Taken : Verdict::Declined;
    const QDBusError::ErrorType error = QDBusError(answer).type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout ? Verdict::Unanswered
                                                                        : Verdict::Declined;
}

}  // namespace vcl::bus
