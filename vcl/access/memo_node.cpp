// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "vcl/access/text_items.h"
#include "vcl/access/widget_node.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/memo_widget.h"
#include "vcl/core/handler.h"

namespace vcl::access {

namespace {

// The prime list: its text is the list as the program holds it, whether the
// memo shows it in wrapped lines or exactly; offsets are the text's own.
class MemoNode : public WidgetNode<TMemo>,
                 public TextItemsInterface,
                 public QAccessibleEditableTextInterface {
  public:
    using WidgetNode::WidgetNode;

    // Each interface is a base of its own in this object, so the pointer has to be cast to that
    // base before it becomes a void*: the caller casts it straight back to the interface it asked
    // for, and a plain `this` could point at the wrong part.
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
    // `mid` wants a length, not an end: offsets 3 and 7 give the 4 characters from 3 on.
    QString text(int startOffset, int endOffset) const override {
        const auto [start, end] = Span(startOffset, endOffset);
        return Memo().ExactText().mid(start, end - start);
    }
    int cursorPosition() const override { return Offset(Memo().textCursor().position()); }
    void setCursorPosition(int position) override { Select(position, position); }
    int selectionCount() const override { return Memo().textCursor().hasSelection() ? 1 : 0; }
    // Both results are set to 0 first, so that a caller asking for any index but 0, or while
    // nothing is selected, reads the empty span 0 to 0 and not its own leftovers.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = Memo().textCursor();
        if (index != 0 || !cursor.hasSelection()) return;
        *startOffset = Offset(cursor.selectionStart());
        *endOffset = Offset(cursor.selectionEnd());
    }
    // The text cursor holds a single selection, so adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { Select(startOffset, endOffset); }
    // Selecting the empty span at the cursor drops the anchor and leaves the cursor where it was:
    // with 3 to 8 selected and the cursor at 8, it ends as 8 to 8.
    void removeSelection(int index) override {
        if (index == 0) setCursorPosition(cursorPosition());
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) Select(startOffset, endOffset);
    }
    // An offset equal to the length is refused too, as no character stands there to measure.
    // `cursorRect` gives the caret's place, in the viewport's coordinates and as wide as a caret,
    // so the width is taken from the character and the corner is mapped to the screen.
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
        // `cursorForPosition` finds the nearest position even for a point outside, so such points
        // have to be turned away first.
        if (!memo.viewport()->rect().contains(inside)) return -1;
        return Offset(memo.cursorForPosition(inside).position());
    }
    // Only the start is brought into view; the end is ignored. The text's very end is a valid
    // start here, unlike in `characterRect`, since a caret can stand there.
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
    // Deleting and inserting both end here: an empty text deletes the span, and two equal offsets
    // insert without removing anything. The handler gets its own copies of the offsets and the
    // text.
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
            // A block without laid-out lines still counts as one line, or its text would belong to
            // the line before it.
            if (lines == 0) starts.push_back(Offset(block.position()));
            // `textStart` counts from the start of its block: a line starting at 40 in a block at
            // position 120 begins at document position 160, which `Offset` then turns into an
            // offset of the text.
            for (int i = 0; i < lines; ++i)
                starts.push_back(Offset(block.position() + layout->lineAt(i).textStart()));
        }
        return starts;
    }

  private:
    // The cast is unchecked: this node may only be made for a MemoWidget, and not be asked once
    // that widget is gone.
    MemoWidget& Memo() const { return *static_cast<MemoWidget*>(widget()); }
    // The one list behind `childCount`, `child` and `indexOfChild`, so that their indexes agree
    // once the view is left out. The base class has to be named in the calls: a plain
    // `childCount()` would come back here without end.
    std::vector<QAccessibleInterface*> ChildNodes() const {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child && child->object() != Memo().viewport()) children.push_back(child);
        }
        return children;
    }
    // Cursors and blocks count in document positions, readers in offsets of the exact text. Every
    // position handed out passes through here; `DocumentPosition` is the way back.
    int Offset(int position) const { return int(Memo().TextOffset(position)); }
    std::pair<int, int> Span(int start, int end) const {
        return SpanOfText(start, end, characterCount());
    }
    // The first `setPosition` moves anchor and cursor together, the second only the cursor, so a
    // selection of 3 to 8 leaves the cursor at 8. `textCursor` returns a copy: nothing changes in
    // the memo until it is set again.
    void Select(int startOffset, int endOffset) {
        MemoWidget& memo = Memo();
        const auto [start, end] = Span(startOffset, endOffset);
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(memo.DocumentPosition(start));
        cursor.setPosition(memo.DocumentPosition(end), QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
    }
};

const NodeKind<MemoNode, TMemo> kMemos;

}  // namespace

}  // namespace vcl::access
