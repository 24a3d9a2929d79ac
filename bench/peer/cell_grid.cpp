// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/peer/cell_grid.h"

#include <qdrawutil.h>
#include <QPaintEvent>
#include <QPainter>

namespace peer {

// Shows the 400 cells in two interchangeable ways, as one QLabel each or painted by a single
// widget. CellRect places the cells for both, so their pixels lie alike: cell 25 is at 185, 29
// within the grid. LabelGrid leaves repainting to its labels, while PaintedGrid stores numbers and
// colours, marks the changed cells for update and draws them in paintEvent.
QRect CellRect(int k) {
    return {37 * (k % CellGrid::kColumns), 29 * (k / CellGrid::kColumns), 33, 27};
}

QRect GridGeometry() {
    return {21, 20, 37 * CellGrid::kColumns, 29 * (CellGrid::kCells / CellGrid::kColumns)};
}

LabelGrid::LabelGrid(QWidget* parent, const QFont& font) : QWidget(parent) {
    setGeometry(GridGeometry());
    for (int k = 0; k < kCells; ++k) {
        auto* cell = new QLabel(QString::number(k + 1), this);
        cell->setGeometry(CellRect(k));
        cell->setFont(font);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Without this the label would not fill itself with the palette's Window colour, which
        // SetColour changes.
        cell->setAutoFillBackground(true);
        QPalette palette = cell->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        cell->setPalette(palette);
        cells_[k] = cell;
    }
}

void LabelGrid::SetNumber(int k, int number) {
    cells_[k]->setText(QString::number(number));
}

void LabelGrid::SetColour(int k, const QColor& colour) {
    // Starts from the cell's own palette, so that the navy text set in the constructor stays.
    QPalette palette = cells_[k]->palette();
    palette.setColor(QPalette::Window, colour);
    cells_[k]->setPalette(palette);
}

PaintedGrid::PaintedGrid(QWidget* parent, const QFont& font) : QWidget(parent) {
    setGeometry(GridGeometry());
    setFont(font);
    for (int k = 0; k < kCells; ++k) {
        numbers_[k] = k + 1;
        colours_[k] = palette().color(QPalette::Window);
    }
}

void PaintedGrid::SetNumber(int k, int number) {
    // An unchanged number asks for no repaint.
    if (numbers_[k] == number) return;
    numbers_[k] = number;
    update(CellRect(k));
}

void PaintedGrid::SetColour(int k, const QColor& colour) {
    if (colours_[k] == colour) return;
    colours_[k] = colour;
    update(CellRect(k));
}

void PaintedGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (int k = 0; k < kCells; ++k) {
        const QRect cell = CellRect(k);
        // Qt joins the pending updates into one region; cells outside it keep their pixels and are
        // skipped.
        if (!event->region().intersects(cell)) continue;
        const QBrush fill(colours_[k]);
        qDrawShadePanel(&painter, cell, palette(), false, 1, &fill);
        painter.setPen(QColor(0, 0, 128));
        painter.drawText(cell, Qt::AlignCenter, QString::number(numbers_[k]));
    }
}

}  // namespace peer
