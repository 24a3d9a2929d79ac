// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/qt_start.h"

#include <QKeyEvent>
#include <QStyleFactory>
#include <thread>

#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "vcl/core/click_focus.h"
#include "vcl/core/guard.h"
#include "vcl/platform/display_check.h"

namespace vcl {

namespace {

// Qt cannot carry an error through its event loop: whatever still escapes
// an event ends that event and is reported.
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        const ClickFocusBlock keepFocus(receiver, event);
        try {
            if (detail::keyWatch && event->spontaneous() &&
                (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
                detail::keyWatch(receiver, static_cast<QKeyEvent*>(event)))
                return true;
            return QApplication::notify(receiver, event);
        } catch (...) {
            ShowErrorLater(CaughtErrorText());
            return false;
        }
    }
};

}  // namespace

std::unique_ptr<QApplication> StartQt() {
    CheckDisplayBeforeConnecting();
    static int argc = 1;
    static char name[] = "primzahlsuche";
    static char* argv[] = {name, nullptr};
#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
    // Reading the desktop's font configuration takes milliseconds of its own;
    // it overlaps the connection to the display instead of following it.
    std::thread fontConfiguration([] { FcInit(); });
#endif
    // The desktop entry that launches the program and groups its windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(PRIMZAHLSUCHE_APP_ID));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    HoldBackQtMessages();
    std::unique_ptr<QApplication> application;
    {
        const DisplayConnectionWatch watch;
        application = std::make_unique<GuardedApplication>(argc, argv);
    }
    ReleaseQtMessages();
#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
    fontConfiguration.join();
#endif
    return application;
}

}  // namespace vcl
