// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the desktop says a screen reader runs: its accessibility status,
// org.a11y.Status's ScreenReaderEnabled on the session bus, which Orca sets
// while it runs. Asked at once, then followed as the status changes; the
// answers come as they come, nothing waits for them.

#include <QObject>
#include <functional>
#include <utility>

#include "vcl/bus/bus.h"

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace vcl::bus {

namespace {

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kScreenReaderEnabled = QStringLiteral("ScreenReaderEnabled");

// Lives as long as the context it is a child of. D-Bus hands its signals
// only to a slot named by its signature: the one string-named connection.
class ScreenReaderWatch final : public QObject {
    Q_OBJECT

  public:
    ScreenReaderWatch(QObject* context, std::function<void(bool running)> told)
        : QObject(context), told_(std::move(told)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        bus.connect(kBusService, kBusPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(StatusChanged(QString, QVariantMap, QStringList)));
        QDBusMessage get = QDBusMessage::createMethodCall(kBusService, kBusPath, kProperties,
                                                          QStringLiteral("Get"));
        get << kStatus << kScreenReaderEnabled;
        auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* call) {
                    const QDBusPendingReply<QDBusVariant> reply = *call;
                    call->deleteLater();
                    if (!reply.isError()) told_(reply.value().variant().toBool());
                });
    }

  private slots:
    void StatusChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == kStatus && changed.contains(kScreenReaderEnabled))
            told_(changed.value(kScreenReaderEnabled).toBool());
    }

  private:
    std::function<void(bool running)> told_;
};
#endif

}  // namespace

void WatchScreenReader(QObject* context, std::function<void(bool running)> told) {
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
    new ScreenReaderWatch(context, std::move(told));
#else
    static_cast<void>(context);
    static_cast<void>(told);
#endif
}

}  // namespace vcl::bus

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include "screen_reader.moc"
#endif
