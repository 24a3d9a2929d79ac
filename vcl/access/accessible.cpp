// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vcl/controls/bit_btn.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/memo_widget.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/status_bar.h"
#include "vcl/controls/up_down.h"
#include "vcl/core/control.h"
#include "vcl/core/form.h"
#include "vcl/core/handler.h"
#include "vcl/paint/caption_text.h"

namespace vcl {

namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// What a node says: now, or when a screen reader last heard of it.
struct Snapshot {
    QString name, description, value;
    bool enabled = true;

    bool operator==(const Snapshot&) const = default;
};

// A node the layer made, for the announcing of changes.
class LayerNode {
  public:
    virtual ~LayerNode() = default;
    virtual QAccessibleInterface* Interface() = 0;
    virtual Snapshot Now() const = 0;
    // The nodes below it that the layer made and Qt cannot see change.
    virtual std::vector<LayerNode*> Parts() { return {}; }
    Snapshot told;

    void Remember() { told = Now(); }
    void Announce() {
        const Snapshot now = Now();
        QAccessibleInterface* node = Interface();
        const auto send = [node](QAccessible::Event type) {
            QAccessibleEvent event(node, type);
            QAccessible::updateAccessibility(&event);
        };
        if (now.name != told.name) send(QAccessible::NameChanged);
        if (now.description != told.description) send(QAccessible::DescriptionChanged);
        if (now.value != told.value) {
            QAccessibleValueChangeEvent event(node, now.value);
            QAccessible::updateAccessibility(&event);
        }
        if (now.enabled != told.enabled) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(node, changed);
            QAccessible::updateAccessibility(&event);
        }
        told = now;
        for (LayerNode* part : Parts())
            part->Announce();
    }
};

std::unordered_map<const TControl*, LayerNode*>& Nodes() {
    static std::unordered_map<const TControl*, LayerNode*> nodes;
    return nodes;
}

// Lets go of a control's node; a screen reader that asks again gets a new one.
void DropNode(const TControl& control) {
    auto found = Nodes().find(&control);
    if (found == Nodes().end()) return;
    LayerNode* node = found->second;
    Nodes().erase(found);
    // The widget's node goes with the widget; a painted control's goes now.
    if (!control.Widget())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node->Interface()));
}

// A control's name and description, as its node gives them.
QString TextOf(const TControl& control, QAccessible::Text type) {
    if (type == QAccessible::Name) return FromStd(control.AccessibleName());
    if (type == QAccessible::Description && control.AccessibleDescription)
        return FromStd(control.AccessibleDescription());
    return {};
}

Snapshot SnapshotOf(const TControl& control) {
    return {TextOf(control, QAccessible::Name),
            TextOf(control, QAccessible::Description),
            {},
            control.Enabled()};
}

QAccessible::State StateOf(const TControl& control) {
    QAccessible::State state;
    state.invisible = !control.Visible();
    state.disabled = !control.Enabled();
    return state;
}

class TableNode;

// Where a control lies in a table of cells: the table, and its index there.
struct CellPlace {
    TableNode* table;
    int index;
};

std::unordered_map<const TControl*, CellPlace>& CellPlaces() {
    static std::unordered_map<const TControl*, CellPlace> places;
    return places;
}

const CellPlace* PlaceOf(const TControl& control) {
    auto found = CellPlaces().find(&control);
    return found == CellPlaces().end() ? nullptr : &found->second;
}

QAccessibleInterface* TableInterfaceOf(const CellPlace& place);

// Whether a control's widget sits on the host that paints its container,
// as all do but those a form lays out along its edges (the status bar).
bool OnItsHost(const TControl& control) {
    if (!control.Widget()) return true;
    for (const TWinControl* parent = control.Parent(); parent; parent = parent->Parent())
        if (parent->Widget()) return control.Widget()->parentWidget() == parent->ClientWidget();
    return false;
}

// The children of a container's node: its controls, painted or with a widget
// of their own, so that a screen reader entering a group hears its caption.
// The cells of a table are one child, the table, in the place of its first cell.
std::vector<TControl*> NodeChildren(const TWinControl& parent) {
    std::vector<TControl*> children;
    for (TControl* control : parent.Controls()) {
        const CellPlace* place = PlaceOf(*control);
        if (OnItsHost(*control) && (!place || place->index == 0)) children.push_back(control);
    }
    return children;
}

// The node of a container's child, as NodeChildren lists them.
QAccessibleInterface* ChildNode(TControl* child) {
    const CellPlace* place = PlaceOf(*child);
    return place ? TableInterfaceOf(*place) : AccessibleOf(child);
}

QAccessibleInterface* ContainerNodeOf(const TControl& control);

// The node a control's node hangs under: its table's, its container's, or
// for a widget laid out elsewhere, its widget's parent's.
QAccessibleInterface* ParentNodeOf(const TControl& control) {
    if (const CellPlace* place = PlaceOf(control)) return TableInterfaceOf(*place);
    return ContainerNodeOf(control);
}

// The node of a control's container, or for a widget laid out elsewhere, of
// its widget's parent.
QAccessibleInterface* ContainerNodeOf(const TControl& control) {
    if (!OnItsHost(control))
        return QAccessible::queryAccessibleInterface(control.Widget()->parentWidget());
    TWinControl* parent = control.Parent();
    if (!parent) return nullptr;
    if (parent->Widget()) return QAccessible::queryAccessibleInterface(parent->ClientWidget());
    return AccessibleOf(parent);
}

int IndexIn(const std::vector<TControl*>& children, const QAccessibleInterface* node) {
    for (std::size_t i = 0; i < children.size(); ++i)
        if (ChildNode(children[i]) == node) return int(i);
    return -1;
}

// Where a control its host paints lies on the screen, and in which window.
QRect ScreenRect(const TControl& control) {
    QWidget* surface = control.Surface();
    if (!surface) return {};
    const QRect place = control.SurfaceRect();
    return QRect(surface->mapToGlobal(place.topLeft()), place.size());
}

QWindow* WindowOf(const TControl& control) {
    QWidget* surface = control.Surface();
    return surface ? surface->window()->windowHandle() : nullptr;
}

// A control its host paints.
class PaintedNode : public QAccessibleInterface, public LayerNode {
  public:
    explicit PaintedNode(TControl* control) : control_(control) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return SnapshotOf(*control_); }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(*control_); }
    QAccessibleInterface* parent() const override { return ParentNodeOf(*control_); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<TControl*> children = Children();
        return index >= 0 && index < int(children.size()) ? ChildNode(children[index]) : nullptr;
    }
    int childCount() const override { return int(Children().size()); }
    int indexOfChild(const QAccessibleInterface* node) const override {
        return IndexIn(Children(), node);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* node = child(i);
            if (node->rect().contains(x, y)) return node;
        }
        return nullptr;
    }
    QString text(QAccessible::Text type) const override { return TextOf(*control_, type); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return ScreenRect(*control_); }
    QAccessible::Role role() const override {
        return control_->SpokenRole.value_or(control_->AccessibleRole());
    }
    QAccessible::State state() const override { return StateOf(*control_); }

  protected:
    TControl* control_;

  private:
    std::vector<TControl*> Children() const {
        auto* container = dynamic_cast<const TWinControl*>(control_);
        return container ? NodeChildren(*container) : std::vector<TControl*>{};
    }
};

// A node of the layer's with no object of Qt's behind it and no children.
class LeafNode : public QAccessibleInterface {
  public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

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
    QAccessibleInterface* table() const override { return TableInterfaceOf(place_); }

  private:
    CellPlace place_;
};

// Controls of one container read as the cells of one table, row by row: a
// screen reader walks it by rows and columns.
//
// Screen readers keep what they read of a node, and Qt's bridge to them
// passes on no change of a table's model, only each node's own: when many
// cells change at once, hundreds of such events queue up before the reader
// comes to what the user did. So a cell whose name or state changed once a
// reader had looked at it gets a node anew, as Qt's own tables renew their
// cells when their model is reset, and the table tells of its changed rows
// and columns in one event after the flush.
class TableNode : public QAccessibleInterface, public QAccessibleTableInterface {
  public:
    TableNode(std::vector<TControl*> cells, int columns, QString name)
        : cells_(std::move(cells)), columns_(columns), name_(std::move(name)) {}

    int Columns() const { return columns_; }
    const std::vector<TControl*>& Cells() const { return cells_; }

    // After the flush showed `cell`'s change: renews its node if a reader
    // read it and what it reads has changed.
    void CellChanged(const TControl& cell, int index) {
        auto found = Nodes().find(&cell);
        if (found == Nodes().end()) return;
        if (found->second->Now() == found->second->told) return;
        DropNode(cell);
        const int row = index / columns_, column = index % columns_;
        if (!std::exchange(changed_, true)) {
            changedRows_ = {row, row};
            changedColumns_ = {column, column};
        }
        changedRows_ = {std::min(changedRows_.first, row), std::max(changedRows_.second, row)};
        changedColumns_ = {std::min(changedColumns_.first, column),
                           std::max(changedColumns_.second, column)};
    }
    // Once a flush is done.
    void TellChanges() {
        if (!std::exchange(changed_, false)) return;
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(changedRows_.first);
        event.setLastRow(changedRows_.second);
        event.setFirstColumn(changedColumns_.first);
        event.setLastColumn(changedColumns_.second);
        QAccessible::updateAccessibility(&event);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }

    bool isValid() const override { return !cells_.empty(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(*cells_.front()); }
    QAccessibleInterface* parent() const override { return ContainerNodeOf(*cells_.front()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < int(cells_.size()) ? AccessibleOf(cells_[index]) : nullptr;
    }
    int childCount() const override { return int(cells_.size()); }
    int indexOfChild(const QAccessibleInterface* node) const override {
        auto* cell = const_cast<QAccessibleInterface*>(node)->tableCellInterface();
        if (!cell || cell->table() != this) return -1;
        return cell->rowIndex() * columns_ + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (TControl* cell : cells_)
            if (ScreenRect(*cell).contains(x, y)) return AccessibleOf(cell);
        return nullptr;
    }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? name_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect bounds;
        for (TControl* cell : cells_)
            bounds |= ScreenRect(*cell);
        return bounds;
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    // QAccessibleTableInterface: a table to read; nothing in it is selected.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return nullptr;
        return child(row * columns_ + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns_; }
    int rowCount() const override { return (int(cells_.size()) + columns_ - 1) / columns_; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    std::vector<TControl*> cells_;
    int columns_;
    QString name_;
    bool changed_ = false;
    std::pair<int, int> changedRows_, changedColumns_;  // first and last
};

int CellNode::columnIndex() const {
    return place_.index % place_.table->Columns();
}

int CellNode::rowIndex() const {
    return place_.index / place_.table->Columns();
}

QAccessibleInterface* TableInterfaceOf(const CellPlace& place) {
    return place.table;
}

// What the program says of its own accord, such as a run's progress: a
// notification that shows with each new text. Screen readers speak such a
// node from wherever the focus is.
class AnnouncementNode : public LeafNode {
  public:
    explicit AnnouncementNode(QWidget* host) : host_(host) {}

    void Say(const QString& text) {
        text_ = text;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    bool isValid() const override { return !host_.isNull(); }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return host_ ? QAccessible::queryAccessibleInterface(host_.data()) : nullptr;
    }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? text_ : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = text_.isEmpty();
        return state;
    }

  private:
    QPointer<QWidget> host_;
    QString text_;
};

// The widget on which a form paints its controls: the painted ones at the
// top of the form are its children besides its widgets, and last its
// announcements.
class HostNode : public QAccessibleWidget {
  public:
    HostNode(QWidget* widget, TWinControl* form)
        : QAccessibleWidget(widget, QAccessible::Client), form_(form) {}
    ~HostNode() override {
        for (AnnouncementNode* node : announcements_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    }

    int childCount() const override {
        return int(NodeChildren(*form_).size()) + int(announcements_.size());
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<TControl*> controls = NodeChildren(*form_);
        if (index < 0) return nullptr;
        if (index < int(controls.size())) return ChildNode(controls[std::size_t(index)]);
        const auto announcement = std::size_t(index) - controls.size();
        return announcement < announcements_.size() ? announcements_[announcement] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        const std::vector<TControl*> controls = NodeChildren(*form_);
        const int index = IndexIn(controls, node);
        if (index >= 0) return index;
        for (std::size_t i = 0; i < announcements_.size(); ++i)
            if (announcements_[i] == node) return int(controls.size() + i);
        return -1;
    }
    // Each announcement is a node of its own: a screen reader reads the
    // node's text when it comes to the event, and by then the next tick may
    // have said something new. A few are kept, then reused in turn.
    AnnouncementNode* NextAnnouncement() {
        if (announcements_.size() < kKept) {
            announcements_.push_back(new AnnouncementNode(widget()));
            QAccessible::registerAccessibleInterface(announcements_.back());
            return announcements_.back();
        }
        next_ = (next_ + 1) % kKept;
        return announcements_[next_];
    }

  private:
    static constexpr std::size_t kKept = 8;
    TWinControl* form_;
    std::vector<AnnouncementNode*> announcements_;
    std::size_t next_ = kKept - 1;  // the first reused is the oldest
};

// A widget of the layer's: its control's name, description and state.
template <class Control>
class WidgetNode : public QAccessibleWidget, public LayerNode {
  public:
    WidgetNode(QWidget* widget, Control* control, QAccessible::Role role)
        : QAccessibleWidget(widget, role), control_(control) {}
    ~WidgetNode() override {
        auto found = Nodes().find(control_);
        if (found != Nodes().end() && found->second == this) Nodes().erase(found);
    }

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return SnapshotOf(*control_); }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name || type == QAccessible::Description)
            return TextOf(*control_, type);
        return QAccessibleWidget::text(type);
    }
    // Under its group, though its widget sits on the group's host.
    QAccessibleInterface* parent() const override { return ParentNodeOf(*control_); }

  protected:
    Control* control_;
};

// A control with a position between a least and a greatest: the position
// is the node's value.
template <class Control>
class PositionNode : public WidgetNode<Control>, public QAccessibleValueInterface {
  public:
    using WidgetNode<Control>::WidgetNode;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return QString::number(this->control_->Position());
        return WidgetNode<Control>::text(type);
    }
    QVariant currentValue() const override { return this->control_->Position(); }
    QVariant maximumValue() const override { return this->control_->Max(); }
    QVariant minimumValue() const override { return this->control_->Min(); }
};

// A scroll bar: its position as the value, which the user may set.
class ScrollBarNode : public PositionNode<TScrollBar> {
  public:
    ScrollBarNode(QWidget* widget, TScrollBar* bar)
        : PositionNode(widget, bar, QAccessible::ScrollBar) {}

    void setCurrentValue(const QVariant& value) override {
        // As the user moves it: the program hears of the change.
        auto* bar = static_cast<QScrollBar*>(widget());
        RunHandler([bar, target = value.toInt()] { bar->setValue(target); });
    }
    QVariant minimumStepSize() const override { return control_->SmallChange(); }
};

// A one-line text field: its text, read as a text.
class EditNode : public WidgetNode<TEdit>, public QAccessibleTextInterface {
  public:
    EditNode(QWidget* widget, TEdit* edit) : WidgetNode(widget, edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit().isReadOnly();
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return Edit().text();
        return WidgetNode::text(type);
    }
    int characterCount() const override { return int(Edit().text().size()); }
    QString text(int startOffset, int endOffset) const override {
        return Edit().text().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit().cursorPosition(); }
    void setCursorPosition(int position) override { Edit().setCursorPosition(position); }
    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Edit().hasSelectedText()) return;
        *startOffset = Edit().selectionStart();
        *endOffset = Edit().selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override {
        Edit().setSelection(startOffset, endOffset - startOffset);
    }
    void removeSelection(int) override { Edit().deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        addSelection(startOffset, endOffset);
    }
    QRect characterRect(int offset) const override {
        const QString text = Edit().text();
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics = Edit().fontMetrics();
        const QRect contents = Edit().contentsRect();
        const int left = contents.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect place(left, contents.top(), metrics.horizontalAdvance(text.at(offset)),
                          contents.height());
        return QRect(Edit().mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    QLineEdit& Edit() const { return *static_cast<QLineEdit*>(widget()); }
};

class ButtonNode : public WidgetNode<TBitBtn> {
  public:
    ButtonNode(QWidget* widget, TBitBtn* button)
        : WidgetNode(widget, button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.defaultButton = control_->Default();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        // As a mouse click: the button's click, as one handler.
        if (control_->Enabled()) RunHandler([button = control_] { button->Click(); });
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction() || control_->Accelerator().isNull()) return {};
        return {QStringLiteral("Alt+") + control_->Accelerator()};
    }
};

class SpinNode : public PositionNode<TUpDown> {
  public:
    SpinNode(QWidget* widget, TUpDown* upDown)
        : PositionNode(widget, upDown, QAccessible::SpinBox) {}

    Snapshot Now() const override {
        Snapshot now = SnapshotOf(*control_);
        now.value = QString::number(control_->Position());
        return now;
    }
    void setCurrentValue(const QVariant& value) override {
        // Step by step, as the arrows do, so that the program hears of each.
        const int target = value.toInt();
        RunHandler([this, target] {
            for (int guard = 0; guard < 10000 && control_->Position() != target; ++guard) {
                const int before = control_->Position();
                control_->Click(target > before ? TUDBtnType::btNext : TUDBtnType::btPrev);
                if (control_->Position() == before) break;
            }
        });
    }
    QVariant minimumStepSize() const override { return control_->Increment(); }

    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == increaseAction())
            RunHandler([this] { control_->Click(TUDBtnType::btNext); });
        else if (action == decreaseAction())
            RunHandler([this] { control_->Click(TUDBtnType::btPrev); });
        else
            QAccessibleWidget::doAction(action);
    }
};

// One field of a status bar.
class StatusPanelNode : public LeafNode, public LayerNode {
  public:
    StatusPanelNode(TStatusBar* bar, int index) : bar_(bar), index_(index) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {text(QAccessible::Name), {}, {}, true}; }

    bool isValid() const override { return index_ < bar_->PanelCount(); }
    QWindow* window() const override { return bar_->Widget()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_->Widget());
    }
    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid()) return {};
        return FromStd(bar_->Panel(index_).Text());
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect place = bar_->PanelRect(index_);
        return QRect(bar_->Widget()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

  private:
    TStatusBar* bar_;
    int index_;
};

class StatusBarNode : public WidgetNode<TStatusBar> {
  public:
    StatusBarNode(QWidget* widget, TStatusBar* bar)
        : WidgetNode(widget, bar, QAccessible::StatusBar) {}
    ~StatusBarNode() override {
        for (auto& [index, id] : panels_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return control_->PanelCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return Panel(index);
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        for (int i = 0; i < childCount(); ++i)
            if (Panel(i) == node) return i;
        return -1;
    }
    std::vector<LayerNode*> Parts() override {
        std::vector<LayerNode*> parts;
        for (auto& [index, id] : panels_)
            parts.push_back(static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(id)));
        return parts;
    }

  private:
    StatusPanelNode* Panel(int index) const {
        auto found = panels_.find(index);
        if (found != panels_.end())
            return static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(found->second));
        auto* node = new StatusPanelNode(control_, index);
        node->Remember();
        panels_[index] = QAccessible::registerAccessibleInterface(node);
        return node;
    }

    mutable std::unordered_map<int, QAccessible::Id> panels_;
};

// The prime list: its text is the list as the program holds it, whether the
// memo shows it in wrapped lines or exactly; offsets are the text's own.
class MemoNode : public WidgetNode<TMemo>,
                 public QAccessibleTextInterface,
                 public QAccessibleEditableTextInterface {
  public:
    MemoNode(QWidget* widget, TMemo* memo) : WidgetNode(widget, memo, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.editable = !Memo().isReadOnly();
        return state;
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return Memo().ExactText();
        return WidgetNode::text(type);
    }

    // QAccessibleTextInterface
    int characterCount() const override { return int(Memo().ExactText().size()); }
    QString text(int startOffset, int endOffset) const override {
        const auto [start, end] = Span(startOffset, endOffset);
        return Memo().ExactText().mid(start, end - start);
    }
    int cursorPosition() const override { return Offset(Memo().textCursor().position()); }
    void setCursorPosition(int position) override { Select(position, position); }
    int selectionCount() const override { return Memo().textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = Memo().textCursor();
        if (index != 0 || !cursor.hasSelection()) return;
        *startOffset = Offset(cursor.selectionStart());
        *endOffset = Offset(cursor.selectionEnd());
    }
    void addSelection(int startOffset, int endOffset) override { Select(startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0) setCursorPosition(cursorPosition());
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) Select(startOffset, endOffset);
    }
    QRect characterRect(int offset) const override {
        MemoWidget& memo = Memo();
        if (offset < 0 || offset >= characterCount()) return {};
        QTextCursor cursor(memo.document());
        cursor.setPosition(memo.DocumentPosition(offset));
        QRect place = memo.cursorRect(cursor);
        place.setWidth(memo.fontMetrics().horizontalAdvance(memo.ExactText().at(offset)));
        return QRect(memo.viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        MemoWidget& memo = Memo();
        const QPoint inside = memo.viewport()->mapFromGlobal(point);
        if (!memo.viewport()->rect().contains(inside)) return -1;
        return Offset(memo.cursorForPosition(inside).position());
    }
    void scrollToSubstring(int startIndex, int) override {
        MemoWidget& memo = Memo();
        QTextCursor at(memo.document());
        at.setPosition(memo.DocumentPosition(startIndex));
        const QRect place = memo.cursorRect(at);
        const QRect view = memo.viewport()->rect();
        if (view.contains(place)) return;
        // The memo scrolls by lines: as many as lie between the view and the text.
        const int lines = place.top() / std::max(1, memo.fontMetrics().lineSpacing());
        memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->value() + lines);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // One plain run: the whole text has one font and colour.
        static_cast<void>(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const auto [start, end] = Span(startOffset, endOffset);
        RunHandler(
            [this, start = start, end = end, text] { Memo().ReplaceText(start, end, text); });
    }

  private:
    MemoWidget& Memo() const { return *static_cast<MemoWidget*>(widget()); }
    int Offset(int position) const { return int(Memo().TextOffset(position)); }
    std::pair<int, int> Span(int start, int end) const {
        const int count = characterCount();
        if (end < 0 || end > count) end = count;  // -1: to the end
        start = std::clamp(start, 0, end);
        return {start, end};
    }
    void Select(int startOffset, int endOffset) {
        MemoWidget& memo = Memo();
        const auto [start, end] = Span(startOffset, endOffset);
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(memo.DocumentPosition(start));
        cursor.setPosition(memo.DocumentPosition(end), QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
    }
};

template <class Node, class Control>
QAccessibleInterface* Made(QWidget* widget, Control* control) {
    auto* node = new Node(widget, control);
    node->Remember();
    Nodes()[control] = node;
    return node;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (TWinControl* form = HostOfWidget(widget)) return new HostNode(widget, form);
    TControl* control = ControlOfWidget(widget);
    if (!control) return nullptr;
    if (auto* button = dynamic_cast<TBitBtn*>(control)) return Made<ButtonNode>(widget, button);
    if (auto* upDown = dynamic_cast<TUpDown*>(control)) return Made<SpinNode>(widget, upDown);
    if (auto* bar = dynamic_cast<TStatusBar*>(control)) return Made<StatusBarNode>(widget, bar);
    if (auto* memo = dynamic_cast<TMemo*>(control)) return Made<MemoNode>(widget, memo);
    if (auto* bar = dynamic_cast<TScrollBar*>(control)) return Made<ScrollBarNode>(widget, bar);
    if (auto* edit = dynamic_cast<TEdit*>(control)) return Made<EditNode>(widget, edit);
    // The form's window is a frame: screen readers look for one to read its
    // title, status bar and default button.
    if (dynamic_cast<TForm*>(control)) return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;  // Qt's own, named by the layer through the widget
}

std::vector<TableNode*>& Tables() {
    static std::vector<TableNode*> tables;
    return tables;
}

void Flushed() {
    if (!QAccessible::isActive()) return;
    for (TableNode* table : Tables())
        table->TellChanges();
}

// The table goes with any of its cells; the others are read as plain
// children, with nodes anew.
void DissolveTable(TableNode* table) {
    for (TControl* cell : table->Cells())
        DropNode(*cell);
    std::erase(Tables(), table);
    std::erase_if(CellPlaces(), [table](const auto& entry) { return entry.second.table == table; });
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
}

}  // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
    detail::controlWatch = {AnnounceChanges, ForgetAccessible};
    detail::flushWatch = Flushed;
}

void ReadAsTable(const std::vector<TControl*>& cells, int columns, const std::string& name) {
    if (cells.empty() || columns < 1) return;
    auto* table = new TableNode(cells, columns, FromStd(name));
    QAccessible::registerAccessibleInterface(table);
    Tables().push_back(table);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        DropNode(*cells[i]);  // a node made before is no cell's
        CellPlaces()[cells[i]] = {table, int(i)};
    }
}

QAccessibleInterface* AccessibleOf(TControl* control) {
    if (control->Widget()) return QAccessible::queryAccessibleInterface(control->Widget());
    auto found = Nodes().find(control);
    if (found != Nodes().end()) return found->second->Interface();
    const CellPlace* place = PlaceOf(*control);
    PaintedNode* node = place ? new CellNode(control, *place) : new PaintedNode(control);
    node->Remember();
    Nodes()[control] = node;
    QAccessible::registerAccessibleInterface(node);
    return node;
}

void AnnounceToScreenReader(TForm& form, const std::string& text) {
    if (!QAccessible::isActive()) return;
    // What several handlers of one event say is heard once, the last of it.
    static QString pending;
    static QPointer<QWidget> pendingHost;
    const bool waiting = !pending.isEmpty();
    pending = FromStd(text);
    pendingHost = form.ClientWidget();
    if (waiting) return;
    QTimer::singleShot(0, [] {
        const QString said = std::exchange(pending, {});
        if (!pendingHost) return;
        if (auto* node =
                dynamic_cast<HostNode*>(QAccessible::queryAccessibleInterface(pendingHost)))
            node->NextAnnouncement()->Say(said);
    });
}

void AnnounceChanges(TControl& control) {
    if (!QAccessible::isActive()) return;
    if (const CellPlace* place = PlaceOf(control))
        return place->table->CellChanged(control, place->index);
    auto found = Nodes().find(&control);
    if (found != Nodes().end()) found->second->Announce();
}

void ForgetAccessible(const TControl& control) {
    if (const CellPlace* place = PlaceOf(control)) DissolveTable(place->table);
    DropNode(control);
}

}  // namespace vcl
