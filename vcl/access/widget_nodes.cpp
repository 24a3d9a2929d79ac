// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <unordered_map>

#include "vcl/access/announcement_node.h"
#include "vcl/access/text_items.h"
#include "vcl/access/widget_node.h"
#include "vcl/controls/bit_btn.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/status_bar.h"
#include "vcl/controls/up_down.h"
#include "vcl/core/handler.h"

namespace vcl::access {

namespace {

// A scroll bar: its position as the value, which the user may set.
class ScrollBarNode : public PositionNode<TScrollBar> {
  public:
    ScrollBarNode(QWidget* widget, TScrollBar* bar)
        : PositionNode(widget, bar, QAccessible::ScrollBar) {}

    void setCurrentValue(const QVariant& value) override {
        // As the user moves it: the program hears of the change.
        auto* bar = static_cast<QScrollBar*>(widget());
        // A value that is no number changes nothing. The lambda holds copies of the bar's pointer
        // and the target, so it refers to neither the node nor this call's locals.
        if (const auto target = Clamped(value))
            RunHandler([bar, target = *target] { bar->setValue(target); });
    }
    QVariant minimumStepSize() const override { return control_->SmallChange(); }
};

// A one-line text field: its text, read as a text.
class EditNode : public WidgetNode<TEdit>, public TextItemsInterface {
  public:
    EditNode(QWidget* widget, TEdit* edit) : WidgetNode(widget, edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the result travels as void*, so it must already point at the text
        // interface's part of the object, which lies apart from the QAccessibleWidget part.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // Starts from Qt's state for the widget and sets the two text flags on top. The text stays
    // selectable when the field is read-only.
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
        // The span holds a request to the text: in five characters, 2 and -1 become 2 and 5, so
        // three are returned.
        const auto [start, end] = Span(startOffset, endOffset);
        return Edit().text().mid(start, end - start);
    }
    int cursorPosition() const override { return Edit().cursorPosition(); }
    void setCursorPosition(int position) override {
        // Out of range positions are held to the text: with five characters, 12 becomes 5 and -1
        // becomes 0.
        Edit().setCursorPosition(Span(position, position).first);
    }
    // A QLineEdit has at most one selection, so 0 is the one valid index.
    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
    // Both offsets are zeroed first, so a wrong index or no selection yields an empty range
    // instead of leaving them unset.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Edit().hasSelectedText()) return;
        *startOffset = Edit().selectionStart();
        *endOffset = Edit().selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override {
        const auto [start, end] = Span(startOffset, endOffset);
        // QLineEdit takes a start and a length, not an end: 2 to 5 becomes 2 and 3. It replaces
        // the selection there was, since the field holds just one.
        Edit().setSelection(start, end - start);
    }
    void removeSelection(int) override { Edit().deselect(); }
    // The index is ignored, as there is only one selection to set.
    void setSelection(int, int startOffset, int endOffset) override {
        addSelection(startOffset, endOffset);
    }
    QRect characterRect(int offset) const override {
        const QString text = Edit().text();
        // The offset just past the last character is a caret position but has no character, so it
        // gets an empty rectangle.
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics = Edit().fontMetrics();
        const QRect contents = Edit().contentsRect();
        const int left = contents.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect place(left, contents.top(), metrics.horizontalAdvance(text.at(offset)),
                          contents.height());
        return QRect(Edit().mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point comes in screen coordinates, while the field measures in its own.
        return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    // The cast is unchecked: the node may only be made for a widget that is a QLineEdit.
    QLineEdit& Edit() const { return *static_cast<QLineEdit*>(widget()); }
    std::pair<int, int> Span(int start, int end) const {
        return SpanOfText(start, end, characterCount());
    }
};

// Reads a button and lets a screen reader press it. Pressing goes through the control's Click, not
// the widget, so it takes the control's own path.
class ButtonNode : public WidgetNode<TBitBtn> {
  public:
    ButtonNode(QWidget* widget, TBitBtn* button)
        : WidgetNode(widget, button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A disabled default is none: a paused run has one, Weiter. Not
        // the focused button, which Enter clicks too: Qt's bridge passes on
        // no change of this state, and a screen reader keeps what it read.
        state.defaultButton = control_->EnabledDefault();
        return state;
    }
    QStringList actionNames() const override {
        // The press action comes first, followed by the ones Qt offers for the widget.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Actions other than press are left to Qt. A press on a disabled button is dropped.
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        // As a mouse click: the button's click, as one handler.
        if (control_->Enabled()) RunHandler([button = control_] { button->Click(); });
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        // A null accelerator means the button has no shortcut; with W the answer is "Alt+W".
        if (action != pressAction() || control_->Accelerator().isNull()) return {};
        return {QStringLiteral("Alt+") + control_->Accelerator()};
    }
};

// Reads an up-down control as a spin box. Setting a value and the two step actions all end in the
// control's Click, so there is a single way for the position to change from here.
class SpinNode : public PositionNode<TUpDown> {
  public:
    SpinNode(QWidget* widget, TUpDown* upDown)
        : PositionNode(widget, upDown, QAccessible::SpinBox) {}

    Snapshot Now() const override {
        Snapshot now = SnapshotOf(*control_);
        // Puts the position into the snapshot in the same form text() gives for Value, so the two
        // agree.
        now.value = QString::number(control_->Position());
        return now;
    }
    void setCurrentValue(const QVariant& value) override {
        // Step by step, as the arrows do, so that the program hears of each.
        const auto clamped = Clamped(value);
        if (!clamped) return;
        // The lambda reaches the control through this, so the node must live until it has run.
        RunHandler([this, target = *clamped] {
            // The guard ends the loop when clicks pass back and forth over the target, as between
            // 4 and 6 with 5 wanted. The position is read afresh each time, because a click may
            // leave it elsewhere than expected.
            for (int guard = 0; guard < 10000 && control_->Position() != target; ++guard) {
                const int before = control_->Position();
                control_->Click(target > before ? TUDBtnType::btNext : TUDBtnType::btPrev);
                // A click that moves nothing would move nothing the next time either, so the loop
                // stops short of the target.
                if (control_->Position() == before) break;
            }
        });
    }
    QVariant minimumStepSize() const override { return control_->Increment(); }

    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    // Each step action is one click, whatever the distance to the limits; other actions go on to
    // Qt.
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
    // Holds the bar and an index, not the field itself, so the text and place are read anew at
    // every request.
    StatusPanelNode(TStatusBar* bar, int index) : bar_(bar), index_(index) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {text(QAccessible::Name), {}, {}, true}; }

    // The number of fields can fall below the index while a screen reader still holds this node;
    // it then reports itself invalid.
    bool isValid() const override { return index_ < bar_->PanelCount(); }
    QWindow* window() const override { return bar_->Widget()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_->Widget());
    }
    QString text(QAccessible::Text type) const override {
        // The check keeps the index within the bar's fields before Panel is asked. Requests other
        // than the name get an empty string.
        if (type != QAccessible::Name || !isValid()) return {};
        return FromStd(bar_->Panel(index_).Text());
    }
    QRect rect() const override {
        if (!isValid()) return {};
        // PanelRect is relative to the bar's widget, so the corner is mapped to the screen and the
        // size kept.
        const QRect place = bar_->PanelRect(index_);
        return QRect(bar_->Widget()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

  private:
    TStatusBar* bar_;
    int index_;
};

// A status bar's fields, and last the program's announcements: a screen
// reader speaks a notification inside a status bar as just its text.
class StatusBarNode : public WidgetNode<TStatusBar>, public AnnouncementHost {
  public:
    StatusBarNode(QWidget* widget, TStatusBar* bar)
        : WidgetNode(widget, bar, QAccessible::StatusBar), announcements_(widget) {}
    // The field nodes are registered with Qt, so they are deleted by id: this removes them from
    // Qt's registry as well, where a plain delete would leave a dangling entry.
    ~StatusBarNode() override {
        for (auto& [index, id] : panels_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Fields come first and announcements after them: with three fields and two announcements, the
    // count is 5 and child 3 is the first announcement.
    int childCount() const override { return control_->PanelCount() + announcements_.Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        if (index < control_->PanelCount()) return Panel(index);
        return announcements_.At(index - control_->PanelCount());
    }
    // Asking Panel for each field makes the nodes that do not exist yet, so even a search that
    // finds nothing fills panels_.
    int indexOfChild(const QAccessibleInterface* node) const override {
        for (int i = 0; i < control_->PanelCount(); ++i)
            if (Panel(i) == node) return i;
        const int announcement = announcements_.IndexOf(node);
        // The -1 for not found must be kept apart from the sum: with three fields, 3 + -1 would
        // name the last field.
        return announcement < 0 ? -1 : control_->PanelCount() + announcement;
    }
    // Lists only the field nodes made so far, in the map's order, which need not be that of the
    // fields.
    std::vector<LayerNode*> Parts() override {
        std::vector<LayerNode*> parts;
        for (auto& [index, id] : panels_)
            parts.push_back(static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(id)));
        return parts;
    }
    Announcements& Spoken() override { return announcements_; }

  private:
    // Makes a field's node on first request and returns the same one afterwards, so a screen
    // reader can compare nodes by pointer. An entry stays when the bar loses the field, and serves
    // again if the index comes back.
    StatusPanelNode* Panel(int index) const {
        auto found = panels_.find(index);
        if (found != panels_.end())
            return static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(found->second));
        auto* node = new StatusPanelNode(control_, index);
        // Remembered before it is handed out, so that later changes are measured against what the
        // reader first heard.
        node->Remember();
        // From here Qt's registry holds the node, and the map keeps just its id.
        panels_[index] = QAccessible::registerAccessibleInterface(node);
        return node;
    }

    // Field index to Qt id. It is mutable because the const child requests fill it, and holds
    // StatusPanelNodes only, on which the static casts above rely.
    mutable std::unordered_map<int, QAccessible::Id> panels_;
    Announcements announcements_;
};

}  // namespace

// The first class that matches decides the node. A null control fails every cast and gives null,
// like a class with no node here.
QAccessibleInterface* WidgetNodeOf(QWidget* widget, TControl* control) {
    if (auto* button = dynamic_cast<TBitBtn*>(control)) return Made<ButtonNode>(widget, button);
    if (auto* upDown = dynamic_cast<TUpDown*>(control)) return Made<SpinNode>(widget, upDown);
    if (auto* bar = dynamic_cast<TStatusBar*>(control)) return Made<StatusBarNode>(widget, bar);
    // A memo's node comes from its own function instead of Made.
    if (auto* memo = dynamic_cast<TMemo*>(control)) return MemoNodeOf(widget, memo);
    if (auto* bar = dynamic_cast<TScrollBar*>(control)) return Made<ScrollBarNode>(widget, bar);
    if (auto* edit = dynamic_cast<TEdit*>(control)) return Made<EditNode>(widget, edit);
    return nullptr;
}

}  // namespace vcl::access
