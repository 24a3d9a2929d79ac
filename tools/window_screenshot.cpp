// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves a picture of the main window for the README: as it opens, or after a
// run to a chosen range has recorded some primes.
//   window_screenshot OUT.png [RANGE TICKS]
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "ui/Unit1.h"
#include "vcl/core/application.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s OUT.png [RANGE TICKS]\n", argv[0]);
        return 2;
    }
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    ui::TForm1& form = *ui::Form1;
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.Window())) return 1;
    if (argc == 4) {
        const int range = std::atoi(argv[2]);
        const int ticks = std::atoi(argv[3]);
        QWidget* slider = form.ScrollBar2->Widget();
        while (form.ScrollBar2->Position() + 400 <= range)
            QTest::keyClick(slider, Qt::Key_PageDown);
        while (form.ScrollBar2->Position() < range)
            QTest::keyClick(slider, Qt::Key_Right);
        QTest::mouseClick(form.BitBtn1->Widget(), Qt::LeftButton);
        for (int i = 0; i < ticks; ++i)
            vcl::Application->HandleEvent([&form] { form.Timer1Timer(form.Timer1); });
        form.ScrollBar1->Widget()->setFocus();
    }
    vcl::Application->ProcessMessages();
    QTest::qWait(200);
    const bool saved = form.Window()->grab().save(QString::fromLocal8Bit(argv[1]));
    vcl::Application->Shutdown();
    return saved ? 0 : 1;
}
