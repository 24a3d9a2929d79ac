// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/cell_cursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "vcl/core/guard.h"
#include "vcl/core/handler.h"

namespace vcl {

namespace {

// Lies over the cells, transparent to the mouse; holds the focus while the
// grid is browsed and then frames the current cell.
class CursorWidget : public QWidget {
  public:
    explicit CursorWidget(TCellCursor* cursor) : cursor_(cursor) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);  // F6 brings the focus, Tab and clicks never
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        bool used = false;
        Guarded([&] {
            // The arrows of a number pad carry the keypad modifier, so that one is let through.
            // With another modifier held, used stays false and QWidget's own handler ignores the
            // event, which lets it travel on to the parent.
            if (event->modifiers() & ~Qt::KeypadModifier) return;
            // Tab arrives here only because focusNextPrevChild declines it; Qt would otherwise
            // move the focus before a key press is seen.
            if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab ||
                event->key() == Qt::Key_Backtab) {
                cursor_->Leave();
                used = true;
                return;
            }
            used = cursor_->MoveBy(event->key());
        });
        if (used)
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }
    // Tab leaves the grid as Escape does.
    bool focusNextPrevChild(bool) override { return false; }
    void focusInEvent(QFocusEvent*) override { cursor_->FocusChanged(); }
    void focusOutEvent(QFocusEvent*) override { cursor_->FocusChanged(); }
    // A frame of two pixels inside the cell's bevel, in the colour its
    // number is shown in: legible on each of its colours.
    void paintEvent(QPaintEvent*) override {
        const TControl* cell = cursor_->Current();
        if (!hasFocus() || !cell) return;
        QPainter painter(this);
        // Cells are placed in the parent's coordinates, the painter in the widget's: with the
        // cursor at 100, a cell at 130 is drawn at 30.
        const QRect place(cell->Left() - cursor_->Left(), cell->Top() - cursor_->Top(),
                          cell->Width(), cell->Height());
        QPen pen(cell->ShownColors(cell->Color()).text);
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen lies centred on its line, so an inset of 3 paints the third and fourth pixel
        // from each side and leaves the outer two free.
        painter.drawRect(QRectF(place).adjusted(3, 3, -3, -3));
    }

  private:
    TCellCursor* cursor_;
};

}  // namespace

TCellCursor::TCellCursor(TComponent* AOwner) : TControl(AOwner) {
    SetWidget(new CursorWidget(this));
}

void TCellCursor::Browse(std::vector<TControl*> cells, int columns) {
    // The pointers are kept without ownership: the cells must live until another Browse replaces
    // them.
    cells_ = std::move(cells);
    // MoveBy takes a remainder by this number, so it must not be zero.
    columns_ = std::max(columns, 1);
    current_ = 0;
    // A null rectangle adds nothing to a union; with no cells the bounds stay 0 by 0.
    QRect bounds;
    for (const TControl* cell : cells_)
        bounds |= QRect(cell->Left(), cell->Top(), cell->Width(), cell->Height());
    SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    Changed(kContent);
}

TControl* TCellCursor::Current() const {
    // Browse starts the index at 0 and MoveTo clamps it, so it is within range whenever there are
    // cells.
    return cells_.empty() ? nullptr : cells_[std::size_t(current_)];
}

void TCellCursor::MoveTo(int index) {
    // Clamping needs an upper bound not below the lower one, which an empty list would break.
    if (cells_.empty()) return;
    index = std::clamp(index, 0, int(cells_.size()) - 1);
    if (index == current_) return;
    current_ = index;
    Changed(kContent);
}

bool TCellCursor::MoveBy(int key) {
    // With 5 columns and cell 7 current, 7 - 7 % 5 gives 5, the first cell of the second row.
    const int rowStart = current_ - current_ % columns_;
    const int count = int(cells_.size());
    // The cell the key leads to, and the edge it stops at where there is none.
    struct Step {
        int to;
        TEdge edge;
    };
    Step step{};
    switch (key) {
        case Qt::Key_Right:
            step = {current_ + 1, TEdge::LastCell};
            break;
        case Qt::Key_Left:
            step = {current_ - 1, TEdge::FirstCell};
            break;
        case Qt::Key_Down:
            step = {current_ + columns_, TEdge::LastRow};
            break;
        case Qt::Key_Up:
            step = {current_ - columns_, TEdge::FirstRow};
            break;
        case Qt::Key_Home:
            step = {rowStart, TEdge::RowStart};
            break;
        case Qt::Key_End:
            // The last row may be short: of 12 cells in rows of 5 it starts at 10, and min(15, 12)
            // - 1 stops at 11.
            step = {std::min(rowStart + columns_, count) - 1, TEdge::RowEnd};
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (OnPageKey)
                RunHandler([this, pages = key == Qt::Key_PageUp ? -1 : 1] { OnPageKey(pages); });
            // The key counts as used even without a handler, and the current cell stays.
            return true;
        default:
            return false;
    }
    // The comparison with the current cell matters for Home and End, which lead to a valid index
    // even when already there. Without cells no index passes, so the key is reported as an edge.
    if (step.to >= 0 && step.to < count && step.to != current_)
        MoveTo(step.to);
    else if (OnKeyAtEdge)
        RunHandler([this, edge = step.edge] { OnKeyAtEdge(edge); });
    return true;
}

void TCellCursor::Leave() {
    if (!Focused()) return;
    // The guarded pointer turns null when its widget is destroyed; a disabled or hidden one could
    // not take the focus either, so the window gets it.
    QWidget* back = cameFrom_.data();
    if (back && back->isEnabled() && back->isVisible() && back != Widget()) {
        back->setFocus(Qt::OtherFocusReason);
    } else {
        Widget()->window()->setFocus(Qt::OtherFocusReason);
        GaveFocusToWindow();
    }
}

std::string TCellCursor::AccessibleName() const {
    const TControl* cell = Current();
    return cell ? cell->AccessibleName() : std::string();
}

bool TCellCursor::AnswersDialogKey(TDialogKey key, QChar, bool) const {
    return key == TDialogKey::NextPane && !cells_.empty();
}

void TCellCursor::PressDialogKey(TDialogKey) {
    // This must come before the focus is recorded, or the cursor would remember its own widget as
    // the place to return to.
    if (Focused()) return Leave();
    cameFrom_ = QApplication::focusWidget();
    Widget()->setFocus(Qt::ShortcutFocusReason);
    Changed(kContent);
}

}  // namespace vcl
