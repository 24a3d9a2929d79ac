// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <thread>

#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "vcl/accessible.h"
#include "vcl/changes.h"
#include "vcl/click_focus.h"
#include "vcl/display_check.h"
#include "vcl/font.h"
#include "vcl/form.h"
#include "vcl/german.h"
#include "vcl/guard.h"
#include "vcl/handler.h"

namespace vcl {

namespace {

TApplication theApplication;

// Enter, Esc and Alt with a letter go to the form's buttons before any control sees them.
class DialogKeyFilter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (!receiver) return false;
        bool handled = false;
        // A key whose handling failed is used up.
        if (!Guarded([&] {
                auto* form = dynamic_cast<TForm*>(FormOf(receiver->window()));
                handled = form && form->DialogKey(static_cast<QKeyEvent&>(*event));
            }))
            return true;
        return handled;
    }

  private:
    static TComponent* FormOf(const QWidget* window) {
        for (TComponent* component : Application->Components()) {
            auto* form = dynamic_cast<TForm*>(component);
            if (form && form->Window() == window) return form;
        }
        return nullptr;
    }
};

// Qt cannot carry an error through its event loop: whatever still escapes
// an event ends that event and is reported.
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        const ClickFocusBlock keepFocus(receiver, event);
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ShowErrorLater(CaughtErrorText());
            return false;
        }
    }
};

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {
    SetName("Application");
    SetErrorBox([this](const std::string& message) { ShowException(message); });
}

TApplication::~TApplication() {
    // Qt's own globals may be gone by now; a program that ran has shut down already.
    if (qt_) static_cast<void>(qt_.release());
}

void TApplication::Shutdown() {
    DestroyComponents();
    FlushChanges();
    keyFilter_.reset();
    ForgetMadeFonts();
    qt_.reset();
}

void TApplication::Initialize() {
    if (QCoreApplication::instance()) {
        if (!keyFilter_) {
            keyFilter_ = std::make_unique<DialogKeyFilter>();
            QCoreApplication::instance()->installEventFilter(keyFilter_.get());
        }
        return;
    }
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
    qt_ = std::make_unique<GuardedApplication>(argc, argv);
    ReleaseQtMessages();
#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
    fontConfiguration.join();
#endif
    InstallGermanTexts();
    InstallAccessibility();
    QApplication::setQuitOnLastWindowClosed(false);
    Initialize();
}

TForm* TApplication::MainForm() const {
    for (TComponent* component : Components()) {
        if (auto* form = dynamic_cast<TForm*>(component)) return form;
    }
    return nullptr;
}

bool TApplication::LoadAndCreate(TForm& form, const FormDescription& description,
                                 const FormBinding& binding) {
    // A new main form starts a new run of the program, which ends when it closes.
    if (&form == MainForm()) terminated_ = false;
    form.OnWindowClosed = [this, &form] {
        if (&form == MainForm()) Terminate();
    };
    try {
        LoadForm(form, description, binding);
        if (form.OnCreate) form.OnCreate(&form);
        FlushChanges();
        return true;
    } catch (const std::exception& error) {
        // The program ends for it: the message stays on the terminal too.
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     error.what());
        ShowException(error.what());
    }
    createFailed_ = true;
    delete &form;
    return false;
}

int TApplication::Run() {
    TForm* main = MainForm();
    if (createFailed_ || !main) return 1;
    terminated_ = false;
    main->Show();
    QApplication::exec();
    Shutdown();
    return 0;
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::HandleEvent(const std::function<void()>& handler) {
    RunHandler(handler);
}

void TApplication::ShowException(const std::string& message) {
    if (OnException) {
        OnException(message);
        return;
    }
    if (!QCoreApplication::instance()) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          QString::fromStdString(message));
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
    FlushChanges();
}

}  // namespace vcl
