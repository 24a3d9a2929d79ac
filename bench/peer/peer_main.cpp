// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The same window written the ordinary way in Qt Widgets, shown until it is
// closed, for clients that measure a window from outside (a screen reader).
//
//   peer_window [labels | painted]    the grid as 400 QLabels (the default)
//                                     or as one widget that paints its cells
#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#include <cstring>

#include "bench/peer/peer_window.h"

int main(int argc, char** argv) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication app(argc, argv);
    const bool painted = argc > 1 && std::strcmp(argv[1], "painted") == 0;
    // In a main window, as a program's window is written: Qt shows a bare
    // widget to screen readers as a filler, which Orca reads as no window.
    // The main window lays out no widget of its own size: it takes the
    // peer's, or it would open small and clip it.
    QMainWindow window;
    auto* peer = new peer::PeerWindow(painted ? peer::GridKind::Painted : peer::GridKind::Labels);
    window.setWindowTitle(peer->windowTitle());
    const QSize size = peer->size();
    window.setCentralWidget(peer);
    window.resize(size);
    window.show();
    return QApplication::exec();
}
