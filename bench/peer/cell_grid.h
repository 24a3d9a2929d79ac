// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <array>

namespace peer {

// The 400 numbered cells, 20 to a row, as a Qt developer would write them:
// cell k (0 ... 399) shows a number on a colour.
class CellGrid {
  public:
    static constexpr int kCells = 400;
    static constexpr int kColumns = 20;

    virtual void SetNumber(int k, int number) = 0;
    virtual void SetColour(int k, const QColor& colour) = 0;

  protected:
    ~CellGrid() = default;
};

// Where cell k lies in the grid's widget: 33 × 27 pixels, 37 and 29 apart.
QRect CellRect(int k);
// The grid's widget: every cell, at the place the program's grid starts.
QRect GridGeometry();

// Each cell a raised QLabel filled with its colour.
class LabelGrid final : public QWidget, public CellGrid {
  public:
    LabelGrid(QWidget* parent, const QFont& font);
    void SetNumber(int k, int number) override;
    void SetColour(int k, const QColor& colour) override;

  private:
    std::array<QLabel*, kCells> cells_{};
};

// One widget that paints every cell, updating only the cells that change.
class PaintedGrid final : public QWidget, public CellGrid {
  public:
    PaintedGrid(QWidget* parent, const QFont& font);
    void SetNumber(int k, int number) override;
    void SetColour(int k, const QColor& colour) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<int, kCells> numbers_{};
    std::array<QColor, kCells> colours_{};
};

}  // namespace peer
