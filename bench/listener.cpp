// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/listener.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QVariantMap>

#include "bench/paint_timing.h"

namespace bench {

namespace {

// The connection Qt's side of the bus sends the window's events on.
QDBusConnection QtSide() {
    return QDBusConnection(QStringLiteral("a11y"));
}

// An event as Qt's side sends one, on its connection: the client hears it
// after all that connection sent before.
bool SendMark(int number) {
    QDBusMessage mark = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/root"),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    mark << QStringLiteral("accessible-description") << 0 << 0
         << QVariant::fromValue(QDBusVariant(QStringLiteral("bench mark %1").arg(number)))
         << QVariantMap();
    return QtSide().send(mark);
}

}  // namespace

Listener::~Listener() {
    client_.kill();
    client_.waitForFinished();
}

bool Listener::Start(const std::function<void()>& change) {
    client_.setProgram(QStringLiteral(LISTENING_CLIENT));
    client_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client_.start();
    if (!WaitForLine("listening", 10000)) return false;
    // Qt's side learns of a new listener from the registry, a moment later.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        change();
        if (CatchUp(Clock::now()).events > 0) return true;
    }
    return false;
}

Listener::Heard Listener::CatchUp(Clock::time_point since) {
    const int before = events_;
    const QByteArray mark = "bench mark " + QByteArray::number(++marks_);
    if (!SendMark(marks_) || !WaitForLine(mark, 120000)) return {-1, 0};
    return {events_ - before, MillisecondsSince(since)};
}

// Reads the client's lines, counting its events, until one ends in `text`.
bool Listener::WaitForLine(const QByteArray& text, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        if (client_.state() == QProcess::NotRunning) return false;
        QCoreApplication::processEvents();
        client_.waitForReadyRead(5);
        pending_ += client_.readAll();
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
            const QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            if (line.endsWith(text)) return true;
            if (line != "listening") ++events_;
        }
    }
    return false;
}

}  // namespace bench
