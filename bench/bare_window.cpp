// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of a start-up: a Qt window of the program's size, written the
// plainest way, with nothing in it or with one label.
//
//   bare_window [label]
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Primzahlsuche"));
    window.resize(1226, 898);
    if (argc > 1 && std::strcmp(argv[1], "label") == 0)
        new QLabel(QStringLiteral("bisher erkannte Primzahlen"), &window);
    window.show();
    return QApplication::exec();
}
