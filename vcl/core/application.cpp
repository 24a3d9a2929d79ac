// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/application.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <vector>

#include "vcl/core/changes.h"
#include "vcl/core/dialog_key_filter.h"
#include "vcl/core/form.h"
#include "vcl/core/guard.h"
#include "vcl/core/handler.h"
#include "vcl/core/qt_start.h"
#include "vcl/paint/font.h"
#include "vcl/platform/german.h"

namespace vcl {

namespace {

// A function's own static: the parts register while static objects are made.
std::vector<void (*)()>& StartsOfParts() {
    static std::vector<void (*)()> starts;
    return starts;
}

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

// Only stores the function; Initialize calls the stored ones in order once Qt runs.
AtQtStart::AtQtStart(void (*start)()) {
    StartsOfParts().push_back(start);
}

TApplication::TApplication() : TComponent(nullptr) {
    SetName("Application");
    SetErrorBox([this](const std::string& message) { ShowException(message); });
}

TApplication::~TApplication() {
    // Qt's own globals may be gone by now; a program that ran has shut down already.
    [[maybe_unused]] QApplication* leftToTheSystem = qt_.release();
}

// The order matters: destroying the forms deletes their widgets, which needs a living
// QApplication, so the forms, the key filter and the fonts go before qt_.
void TApplication::Shutdown() {
    DestroyComponents();
    FlushChanges();
    keyFilter_.reset();
    ForgetMadeFonts();
    qt_.reset();
}

// Runs in two passes. Without a Qt instance it starts Qt and the registered parts, then calls
// itself; the second pass finds the instance and installs the key filter. Where an instance exists
// from the start, only the filter is added, and a repeated call changes nothing.
void TApplication::Initialize() {
    if (QCoreApplication::instance()) {
        if (!keyFilter_) {
            keyFilter_ = std::make_unique<DialogKeyFilter>();
            QCoreApplication::instance()->installEventFilter(keyFilter_.get());
        }
        return;
    }
    qt_ = StartQt();
    InstallGermanTexts();
    for (void (*start)() : StartsOfParts())
        start();
    // The program ends when the main form closes, through Terminate, and not with the last window.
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
    // MainForm is asked when the window closes, not now: once an earlier main form is gone, the
    // next form takes its part.
    form.OnWindowClosed = [this, &form] {
        if (&form == MainForm()) Terminate();
    };
    try {
        LoadForm(form, description, binding);
        // Called directly and not through HandleEvent, so that its error reaches the catch below
        // and counts as a failed creation.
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
    // CreateForm made the form with new, and clears the caller's reference when this returns
    // false.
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

// Tries three ways in order: OnException if set, stderr while there is no Qt instance, else a
// modal box that holds up the caller until it is closed.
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
    // Other handlers can run in here, even the closing of the main form, so a long loop reads
    // Terminated() afterwards.
    QCoreApplication::processEvents();
    FlushChanges();
}

}  // namespace vcl
