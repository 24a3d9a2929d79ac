// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/table_nodes.h"

#include <algorithm>

#include "vcl/access/simple_nodes.h"
#include "vcl/access/text_items.h"
#include "vcl/bus/bus.h"
#include "vcl/controls/cell_cursor.h"

namespace vcl::access {

// The table of cells: its one child, the text a review reads, and the nodes
// it renews when what a reader read of them changed.

// What a table's cells say in brief, as one text: a line to a row, the
// cells of a row parted by commas.
struct TableText {
    QString text;
    std::vector<int> lineStarts;
    std::vector<int> cellStarts;  // where each cell's part begins, in cell order
};
TableText TextOfTable(const TableNode& table);

// A table read as one text of its rows, the table's only child. A screen
// reader's review makes a dozen requests of every node it walks; one text
// answers for twenty rows of cells in a fraction of the time 400 cell nodes
// take. The cells are no children of it, so that no walk comes to
// them: the point under the mouse leads through it to the cell there, and
// the table's rows and columns to any.
class TableTextNode : public LeafNode, public ReadOnlyTextInterface, public LayerNode {
  public:
    explicit TableTextNode(const TableNode* table) : table_(table) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {{}, {}, Text().text, true}; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }
    bool isValid() const override { return true; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // A text to read, with no name of its own.
    using ReadOnlyTextInterface::text;
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    // QAccessibleTextInterface: a character lies where its cell does.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

  protected:
    QString WholeText() const override { return Text().text; }
    std::vector<int> LineStarts() const override { return Text().lineStarts; }

  private:
    const TableText& Text() const;

    const TableNode* table_;
    mutable TableText text_;
    mutable std::uint64_t version_ = 0;  // the table's, when text_ was made
};

QAccessibleInterface* TableNode::child(int index) const {
    if (index != 0) return nullptr;
    if (!text_) {
        text_ = new TableTextNode(this);
        text_->Remember();
        QAccessible::registerAccessibleInterface(text_);
    }
    return text_;
}

int TableNode::indexOfChild(const QAccessibleInterface* node) const {
    return node && node == text_ ? 0 : -1;
}

QAccessibleInterface* TableNode::childAt(int x, int y) const {
    return rect().contains(x, y) ? child(0) : nullptr;
}

void TableNode::Changed(int row, int column) {
    if (!std::exchange(changed_, true)) {
        changedRows_ = {row, row};
        changedColumns_ = {column, column};
    }
    changedRows_ = {std::min(changedRows_.first, row), std::max(changedRows_.second, row)};
    changedColumns_ = {std::min(changedColumns_.first, column),
                       std::max(changedColumns_.second, column)};
}

void TableNode::CellChanged(const TControl& cell, int index) {
    ++version_;
    if (!QAccessible::isActive()) return;
    const int row = index / columns_, column = index % columns_;
    shownRows_ = {std::min(shownRows_.first, row), std::max(shownRows_.second, row)};
    State* state = TheState();
    if (!state) return;
    auto found = state->nodes.find(&cell);
    if (found == state->nodes.end()) return;
    if (found->second->Now() == found->second->told) return;
    DropNode(cell);
    Changed(row, column);
}

void TableNode::TellChanges() {
    if (text_ && shownRows_ != kNoRows && text_->Now() != text_->told) {
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(std::exchange(text_, nullptr)));
        Changed(shownRows_.first, 0);
        Changed(shownRows_.second, columns_ - 1);
    }
    shownRows_ = kNoRows;
    if (!std::exchange(changed_, false)) return;
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
    event.setFirstRow(changedRows_.first);
    event.setLastRow(changedRows_.second);
    event.setFirstColumn(changedColumns_.first);
    event.setLastColumn(changedColumns_.second);
    QAccessible::updateAccessibility(&event);
}

void TableNode::DropText() {
    if (text_)
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(std::exchange(text_, nullptr)));
}

// The table read as one text of a line a row, as a review reads it.

TableText TextOfTable(const TableNode& table) {
    TableText made;
    const std::vector<TControl*>& cells = table.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool rowBegins = i % std::size_t(table.Columns()) == 0;
        if (rowBegins) {
            if (i > 0) made.text += u'\n';
            made.lineStarts.push_back(int(made.text.size()));
        } else {
            made.text += QStringLiteral(", ");
        }
        made.cellStarts.push_back(int(made.text.size()));
        const TControl& cell = *cells[i];
        made.text += FromStd(cell.SpokenBrief ? cell.SpokenBrief() : cell.AccessibleName());
    }
    return made;
}

const TableText& TableTextNode::Text() const {
    if (version_ != table_->Version()) {
        text_ = TextOfTable(*table_);
        version_ = table_->Version();
    }
    return text_;
}

QWindow* TableTextNode::window() const {
    return table_->window();
}

QAccessibleInterface* TableTextNode::parent() const {
    return const_cast<TableNode*>(table_);
}

QAccessibleInterface* TableTextNode::childAt(int x, int y) const {
    for (TControl* cell : table_->Cells())
        if (ScreenRect(*cell).contains(x, y)) return NodeOf(cell);
    return nullptr;
}

QRect TableTextNode::rect() const {
    return table_->rect();
}

QRect TableTextNode::characterRect(int offset) const {
    const TableText& made = Text();
    if (offset < 0 || offset >= int(made.text.size())) return {};
    const auto cell = std::upper_bound(made.cellStarts.begin(), made.cellStarts.end(), offset) - 1;
    return ScreenRect(*table_->Cells()[std::size_t(cell - made.cellStarts.begin())]);
}

int TableTextNode::offsetAtPoint(const QPoint& point) const {
    const std::vector<TControl*>& cells = table_->Cells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (ScreenRect(*cells[i]).contains(point)) return Text().cellStarts[i];
    return -1;
}

namespace {

// A control read as a cell of a table.
class CellNode : public PaintedNode, public QAccessibleTableCellInterface {
  public:
    CellNode(TControl* control, CellPlace place) : PaintedNode(control), place_(place) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return place_.tableNode; }

  private:
    CellPlace place_;
};

int CellNode::columnIndex() const {
    return place_.index % place_.table->Columns();
}

int CellNode::rowIndex() const {
    return place_.index / place_.table->Columns();
}

}  // namespace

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

class CellCursorNode : public WidgetNode<TCellCursor>, public ReadOnlyTextInterface {
  public:
    CellCursorNode(QWidget* widget, TCellCursor* cursor) : WidgetNode(widget, cursor) {
        if (State* state = TheState()) state->cursors.push_back(this);
    }
    ~CellCursorNode() override {
        if (State* state = TheState()) std::erase(state->cursors, this);
    }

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
            relations.append({place->tableNode, QAccessible::Controlled});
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
        bus::TreeChanged();
        // The widget's next node is made as it is asked for, with the new name.
        if (focused) {
            QAccessibleEvent focus(cursor, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return true;
    }
};

LayerNode* MakeCellNode(TControl* control, const CellPlace& place) {
    return new CellNode(control, place);
}

QAccessibleInterface* TableNodeOf(QWidget* widget, TControl* control) {
    return MadeIfOfClass<CellCursorNode, TCellCursor>(widget, control);
}

void TellCursorsOn(const TControl& cell) {
    // A copy: telling renews the node, which leaves the list.
    State* state = TheState();
    if (!state) return;
    const std::vector<CellCursorNode*> nodes = state->cursors;
    for (CellCursorNode* node : nodes)
        if (node->Cursor().Current() == &cell) node->Announce();
}

}  // namespace vcl::access
