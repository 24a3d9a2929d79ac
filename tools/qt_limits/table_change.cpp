// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain Qt table whose every cell changes at once, a second after it shows:
// Qt tells its accessibility side of one change of the table's model, and
// Qt 6.4's bridge to the desktop's screen readers passes none of it on. Run
// with table_change.sh, which counts what reaches the bus.
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardItemModel model(20, 20);
    for (int cell = 0; cell < 400; ++cell)
        model.setItem(cell / 20, cell % 20, new QStandardItem(QString::number(cell + 1)));
    QTableView view;
    view.setModel(&model);
    view.show();
    QTimer::singleShot(1000, [&model] {
        // One change of the whole model, as a view hears it.
        model.blockSignals(true);
        for (int cell = 0; cell < 400; ++cell)
            model.item(cell / 20, cell % 20)->setText(QString::number(cell + 2));
        model.blockSignals(false);
        emit model.dataChanged(model.index(0, 0), model.index(19, 19));
    });
    QTimer::singleShot(2000, &app, &QApplication::quit);
    return app.exec();
}
