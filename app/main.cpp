// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1.h"
#include "vcl/core/application.h"

// Initializes the application, creates the one form and returns the run's exit code.
int main() {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    return vcl::Application->Run();
}
