// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/text_nodes.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "vcl/access/announcements.h"
#include "vcl/access/simple_nodes.h"
#include "vcl/access/text_items.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/memo_widget.h"
#include "vcl/controls/status_bar.h"
#include "vcl/core/handler.h"

namespace vcl::access {

namespace {

// A one-line text field: its text, read as a text.
class EditNode : public WidgetNode<TEdit>, public TextItemsInterface {
  public:
    using WidgetNode::WidgetNode;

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
        const auto [start, end] = Span(startOffset, endOffset);
        return Edit().text().mid(start, end - start);
    }
    int cursorPosition() const override { return Edit().cursorPosition(); }
    void setCursorPosition(int position) override {
        Edit().setCursorPosition(Span(position, position).first);
    }
    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Edit().hasSelectedText()) return;
        *startOffset = Edit().selectionStart();
        *endOffset = Edit().selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override {
        const auto [start, end] = Span(startOffset, endOffset);
        Edit().setSelection(start, end - start);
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
    std::pair<int, int> Span(int start, int end) const {
        return SpanOfText(start, end, characterCount());
    }
};

// The prime list: its text is the list as the program holds it, whether the
// memo shows it in wrapped lines or exactly; offsets are the text's own.
class MemoNode : public WidgetNode<TMemo>,
                 public TextItemsInterface,
                 public QAccessibleEditableTextInterface {
  public:
    using WidgetNode::WidgetNode;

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
    // Its scroll bars, but not the view the text shows in: the text is the
    // memo's own, and an empty view costs a screen reader's review a search
    // of its own each time.
    int childCount() const override { return int(ChildNodes().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = ChildNodes();
        return index >= 0 && index < int(children.size()) ? children[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        const std::vector<QAccessibleInterface*> children = ChildNodes();
        const auto found = std::find(children.begin(), children.end(), node);
        return found == children.end() ? -1 : int(found - children.begin());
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
        if (startIndex < 0 || startIndex > characterCount()) return;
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

  protected:
    // The lines as the memo shows them, so that a screen reader reads one
    // line at a time: in the wrapped lines each block is one, in the exact
    // text each line its layout made.
    std::vector<int> LineStarts() const override {
        std::vector<int> starts;
        for (QTextBlock block = Memo().document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const int lines = layout ? layout->lineCount() : 0;
            if (lines == 0) starts.push_back(Offset(block.position()));
            for (int i = 0; i < lines; ++i)
                starts.push_back(Offset(block.position() + layout->lineAt(i).textStart()));
        }
        return starts;
    }

  private:
    MemoWidget& Memo() const { return *static_cast<MemoWidget*>(widget()); }
    std::vector<QAccessibleInterface*> ChildNodes() const {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child && child->object() != Memo().viewport()) children.push_back(child);
        }
        return children;
    }
    int Offset(int position) const { return int(Memo().TextOffset(position)); }
    std::pair<int, int> Span(int start, int end) const {
        return SpanOfText(start, end, characterCount());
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
    // A caption labels its figure: under the mouse the figure is heard with it.
    Relations relations(QAccessible::Relation match) const override;

  private:
    TStatusBar* bar_;
    int index_;
};

// A status bar's fields read as one line of text, the fields parted by
// spaces: a screen reader's review asks a dozen questions of each node it
// walks, and three more of each line of a text, and one text of one line
// answers for all nine fields. A character lies where its field does, so a
// review's words stand where they are shown; the mouse finds the field
// itself, through the bar's table.
class StatusTextNode : public LeafNode, public ReadOnlyTextInterface, public LayerNode {
  public:
    explicit StatusTextNode(TStatusBar* bar) : bar_(bar) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {{}, {}, WholeText(), true}; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }
    bool isValid() const override { return true; }
    QWindow* window() const override { return bar_->Widget()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_->Widget());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int panel = PanelAt(QPoint(x, y));
        return panel < 0 ? nullptr : PanelNode(panel);
    }
    // A text to read, with no name of its own.
    using ReadOnlyTextInterface::text;
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override {
        QRect bounds;
        for (int i = 0; i < bar_->PanelCount(); ++i)
            bounds |= ScreenRectOf(i);
        return bounds;
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    // QAccessibleTextInterface: a character lies where its field does.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        const std::vector<int> starts = Starts();
        return ScreenRectOf(
            int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1);
    }
    int offsetAtPoint(const QPoint& point) const override {
        const int panel = PanelAt(point);
        return panel < 0 ? -1 : Starts()[std::size_t(panel)];
    }

    // A field's own node, read under the mouse; no child of the text.
    StatusPanelNode* PanelNode(int index) const {
        auto found = panels_.find(index);
        if (found != panels_.end())
            return static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(found->second));
        auto* node = new StatusPanelNode(bar_, index);
        node->Remember();
        panels_[index] = QAccessible::registerAccessibleInterface(node);
        return node;
    }
    void DropPanels() {
        for (auto& [index, id] : panels_)
            QAccessible::deleteAccessibleInterface(id);
        panels_.clear();
    }

  protected:
    QString WholeText() const override {
        QStringList fields;
        for (int i = 0; i < bar_->PanelCount(); ++i)
            fields.append(FromStd(bar_->Panel(i).Text()));
        return fields.join(u' ');
    }
    // A field's change is a change of the text.
    void ValueChanged(const QString& before, const QString& now) override {
        QAccessibleTextUpdateEvent event(this, 0, before, now);
        QAccessible::updateAccessibility(&event);
    }

  private:
    // Where each field begins in the text.
    std::vector<int> Starts() const {
        std::vector<int> starts;
        int offset = 0;
        for (int i = 0; i < bar_->PanelCount(); ++i) {
            starts.push_back(offset);
            offset += int(FromStd(bar_->Panel(i).Text()).size()) + 1;
        }
        return starts;
    }
    QRect ScreenRectOf(int index) const {
        const QRect place = bar_->PanelRect(index);
        return QRect(bar_->Widget()->mapToGlobal(place.topLeft()), place.size());
    }
    int PanelAt(const QPoint& point) const {
        for (int i = 0; i < bar_->PanelCount(); ++i)
            if (ScreenRectOf(i).contains(point)) return i;
        return -1;
    }

    TStatusBar* bar_;
    mutable std::unordered_map<int, QAccessible::Id> panels_;
};

Relations StatusPanelNode::relations(QAccessible::Relation match) const {
    Relations relations;
    if (!isValid()) return relations;
    auto* text = static_cast<StatusTextNode*>(parent()->child(0));
    const int label = bar_->Panel(index_).LabelIndex();
    if ((match & QAccessible::Label) && label >= 0 && label < bar_->PanelCount())
        relations.append({text->PanelNode(label), QAccessible::Label});
    if (match & QAccessible::Labelled)
        for (int i = 0; i < bar_->PanelCount(); ++i)
            if (i != index_ && bar_->Panel(i).LabelIndex() == index_)
                relations.append({text->PanelNode(i), QAccessible::Labelled});
    return relations;
}

// A status bar: its fields as one text, and after it the program's
// announcements: a screen reader speaks a notification inside a status bar
// as just its text. Its fields are also a table of one row, as the grid's
// cells are: a reader looks for the node under the mouse through a table,
// but not through a text, and so finds the field there, read alone.
class StatusBarNode : public WidgetNode<TStatusBar>,
                      public AnnouncementHost,
                      public ReadOnlyTableInterface {
  public:
    StatusBarNode(QWidget* widget, TStatusBar* bar)
        : WidgetNode(widget, bar), text_(new StatusTextNode(bar)), announcements_(widget) {
        text_->Remember();
        textId_ = QAccessible::registerAccessibleInterface(text_);
    }
    ~StatusBarNode() override {
        text_->DropPanels();
        QAccessible::deleteAccessibleInterface(textId_);
    }

    int childCount() const override { return 1 + announcements_.Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return text_;
        return index > 0 ? announcements_.At(index - 1) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        if (node && node == text_) return 0;
        const int announcement = announcements_.IndexOf(node);
        return announcement < 0 ? -1 : 1 + announcement;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return text_->rect().contains(x, y) ? text_ : nullptr;
    }
    std::vector<LayerNode*> Parts() override { return {text_}; }
    Announcements& Spoken() override { return announcements_; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return WidgetNode::interface_cast(type);
    }

    // QAccessibleTableInterface: one row of fields.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row != 0 || column < 0 || column >= columnCount()) return nullptr;
        return text_->PanelNode(column);
    }
    int columnCount() const override { return control_->PanelCount(); }
    int rowCount() const override { return 1; }

  private:
    StatusTextNode* text_;
    QAccessible::Id textId_;
    Announcements announcements_;
};

}  // namespace

QAccessibleInterface* TextNodeOf(QWidget* widget, TControl* control) {
    if (QAccessibleInterface* node = MadeIfOfClass<EditNode, TEdit>(widget, control)) return node;
    if (QAccessibleInterface* node = MadeIfOfClass<MemoNode, TMemo>(widget, control)) return node;
    return MadeIfOfClass<StatusBarNode, TStatusBar>(widget, control);
}

}  // namespace vcl::access
