// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The node of the grid's keyboard cursor: while it has the focus, it is the
// cell it stands on, by that cell's words and place. Orca ignores a change
// of a label's name (43 and 48 alike), and a reader keeps what it read of a
// node: a move is a new node in focus, as a list's new item would be.
// Without the focus it takes no room, so that the mouse and a review find
// the cells themselves.
//
// The words are its text, with the caret at their start, and it has no
// name: Orca (43 and 48) shows a focused text on a braille display as its
// name and then its text, with the braille cursor at the caret, and a name
// put the cursor after it, at the end of "17, außerhalb der zu
// untersuchenden Menge": the 32 cells of the view showed the end, never the
// number. A reader speaks the text where there is no name.

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include "vcl/access/reader_cache.h"
#endif
#include "vcl/access/text_items.h"
#include "vcl/access/tree.h"
#include "vcl/access/widget_node.h"
#include "vcl/controls/cell_cursor.h"

namespace vcl::access {

namespace {

class CellCursorNode;

std::vector<CellCursorNode*>& CursorNodes() {
    static std::vector<CellCursorNode*> nodes;
    return nodes;
}

class CellCursorNode : public WidgetNode<TCellCursor>, public ReadOnlyTextInterface {
  public:
    CellCursorNode(QWidget* widget, TCellCursor* cursor) : WidgetNode(widget, cursor) {
        CursorNodes().push_back(this);
    }
    ~CellCursorNode() override { std::erase(CursorNodes(), this); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return WidgetNode::interface_cast(type);
    }
    using ReadOnlyTextInterface::text;
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? QString() : WidgetNode::text(type);
    }
    // QAccessibleTextInterface: every character lies on the cell.
    QRect characterRect(int offset) const override {
        return offset >= 0 && offset < characterCount() ? rect() : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        return rect().contains(point) ? 0 : -1;
    }

    const TCellCursor& Cursor() const { return *control_; }

    Snapshot Now() const override {
        Snapshot now = WidgetNode::Now();
        now.shown = control_->Focused();
        return now;
    }

    QRect rect() const override {
        const TControl* cell = control_->Current();
        return control_->Focused() && cell ? ScreenRect(*cell) : QRect();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.readOnly = true;
        state.invisible = !control_->Focused();
        return state;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // It moves through the grid's table, which it controls (AT-SPI's
    // controller-for). A text with no relation counts for Orca (43 and 48)
    // as one of its group's texts, which it reads on entering the group:
    // F6 said the cell twice.
    Relations relations(QAccessible::Relation match) const override {
        Relations relations = WidgetNode::relations(match);
        const TControl* cell = control_->Current();
        const CellPlace* place = cell ? PlaceOf(*cell) : nullptr;
        if (place && (match & QAccessible::Controlled))
            relations.append({TableInterfaceOf(*place), QAccessible::Controlled});
        return relations;
    }

  protected:
    QString WholeText() const override { return TextOf(*control_, QAccessible::Name); }
    bool Renewed(const Snapshot& before, const Snapshot& now) override {
        // Just come into focus: Qt's focus event had the reader read the
        // node as it now is; a cache hears of the new name.
        if (now.shown && !before.shown) return false;
        QWidget* cursor = widget();
        const bool focused = control_->Focused();
        // Told gone, the node in focus would send Orca 48 back to the window:
        // it speaks the window and the group again before the next cell.
        // The readers' caches hear of the tree anew instead.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(this));
#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
        TreeChanged();
#endif
        // The widget's next node is made as it is asked for, with the new name.
        if (focused) {
            QAccessibleEvent focus(cursor, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return true;
    }
};

const NodeKind<CellCursorNode, TCellCursor> kCellCursors;

}  // namespace

void TellCursorsOn(const TControl& cell) {
    // A copy: telling renews the node, which leaves the list.
    const std::vector<CellCursorNode*> nodes = CursorNodes();
    for (CellCursorNode* node : nodes)
        if (node->Cursor().Current() == &cell) node->Announce();
}

}  // namespace vcl::access
