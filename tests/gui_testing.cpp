// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui_testing.h"

#include <QApplication>
#include <QTest>

#include "vcl/core/application.h"
#include "vcl/core/form.h"

namespace gui_testing {

namespace {
PrintedByQt* catching = nullptr;
}  // namespace

PrintedByQt::PrintedByQt() {
    Q_ASSERT(!catching);
    catching = this;
    before_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        catching->lines.append(text);
    });
}

PrintedByQt::~PrintedByQt() {
    qInstallMessageHandler(before_);
    catching = nullptr;
}

std::vector<std::string>& ErrorBoxMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void Settle() {
    vcl::Application->ProcessMessages();
}

void RunPending() {
    // Each round delivers what the round before posted: a flush posts paints,
    // a paint may post a layout; three rounds reach the end of that chain.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        vcl::Application->ProcessMessages();
    }
}

bool ShowActive(vcl::TForm* form) {
    if (!form) return false;
    form->Show();
    form->Window()->activateWindow();
    return QTest::qWaitForWindowActive(form->Window());
}

QPoint InWindow(const vcl::TControl& control) {
    const QWidget* surface = control.Surface();
    return surface->mapTo(surface->window(), control.SurfaceRect().topLeft());
}

std::string FocusedName(const vcl::TForm& form) {
    const vcl::TControl* focused = form.ActiveControl();
    return focused ? focused->Name() : "";
}

}  // namespace gui_testing
