// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLineEdit>

#include "vcl/access/text_items.h"
#include "vcl/access/widget_node.h"
#include "vcl/controls/edit.h"

namespace vcl::access {

namespace {

// A one-line text field: its text, read as a text.
class EditNode : public WidgetNode<TEdit>, public TextItemsInterface {
  public:
    using WidgetNode::WidgetNode;

    // The caller gets an untyped pointer and reads it as a QAccessibleTextInterface. With two base
    // classes that part lies at an address of its own, so the cast must come before the conversion
    // to void*.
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
        // The content is given as the node's value; its name and the other texts stay with the
        // base class.
        if (type == QAccessible::Value) return Edit().text();
        return WidgetNode::text(type);
    }
    int characterCount() const override { return int(Edit().text().size()); }
    QString text(int startOffset, int endOffset) const override {
        // Offsets from outside go through Span before they are used. mid() takes a length and not
        // an end, so a span of 2 to 5 reads 3 characters.
        const auto [start, end] = Span(startOffset, endOffset);
        return Edit().text().mid(start, end - start);
    }
    int cursorPosition() const override { return Edit().cursorPosition(); }
    void setCursorPosition(int position) override {
        // A caret is a span without length, so the position goes in as both ends and either one is
        // the result.
        Edit().setCursorPosition(Span(position, position).first);
    }
    // A QLineEdit has at most one selection, so 0 is the only index that can name one.
    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Both offsets are already 0 here, so a caller asking for a selection that does not exist
        // reads an empty range and no leftover values.
        if (index != 0 || !Edit().hasSelectedText()) return;
        *startOffset = Edit().selectionStart();
        *endOffset = Edit().selectionEnd();
    }
    // Replaces a selection already there, the field having room for one; setSelection can
    // therefore hand its work to this.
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
        // An offset equal to the size is a valid place for the caret but has no character, so it
        // gets an empty rectangle before text.at() could read past the end.
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics = Edit().fontMetrics();
        const QRect contents = Edit().contentsRect();
        const int left = contents.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect place(left, contents.top(), metrics.horizontalAdvance(text.at(offset)),
                          contents.height());
        return QRect(Edit().mapToGlobal(place.topLeft()), place.size());
    }
    // The point comes in screen coordinates and the line edit expects its own.
    int offsetAtPoint(const QPoint& point) const override {
        return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // The whole text is reported as one run without attributes, whatever offset was asked for.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    // The cast is unchecked: it relies on the widget of a TEdit being a QLineEdit.
    QLineEdit& Edit() const { return *static_cast<QLineEdit*>(widget()); }
    std::pair<int, int> Span(int start, int end) const {
        return SpanOfText(start, end, characterCount());
    }
};

const NodeKind<EditNode, TEdit> kEdits;

}  // namespace

}  // namespace vcl::access
