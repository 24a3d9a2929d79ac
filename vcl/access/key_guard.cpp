// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/key_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QString>
#include <cstdio>

namespace vcl::access {

namespace {

// Whether Qt's bridge has just given up and the keys it passes on are on
// their way to the window.
bool passingOn = false;
QtMessageHandler passMessageOn = nullptr;

QObject& Guard();

// Qt warns first, then posts the keys it held. A call posted now would run
// before them; one posted from that call runs after them: the guard stays
// on exactly as long as those keys take to arrive.
void GaveUp() {
    passingOn = true;
    const auto stop = [] { passingOn = false; };
    const auto stopAfterTheKeys = [stop] {
        QMetaObject::invokeMethod(&Guard(), stop, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&Guard(), stopAfterTheKeys, Qt::QueuedConnection);
}

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QSpiApplication::keyEventError"))) GaveUp();
    if (passMessageOn)
        passMessageOn(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

class KeyGuard final : public QObject {
  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (passingOn && !event->spontaneous() &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (IsScreenReaderCommandKey(key->key(), key->modifiers())) return true;
        }
        return QObject::eventFilter(target, event);
    }
};

QObject& Guard() {
    static KeyGuard guard;
    return guard;
}

}  // namespace

bool IsScreenReaderCommandKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Insert || key == Qt::Key_CapsLock) return true;
    if (!modifiers.testFlag(Qt::KeypadModifier)) return false;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Clear:
        case Qt::Key_Delete:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
        case Qt::Key_Asterisk:
        case Qt::Key_Slash:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

void InstallKeyGuard() {
    static const bool watching = [] {
        passMessageOn = qInstallMessageHandler(WatchMessage);
        return true;
    }();
    static_cast<void>(watching);
    // Each start of Qt has an application object of its own.
    QCoreApplication::instance()->installEventFilter(&Guard());
}

}  // namespace vcl::access
