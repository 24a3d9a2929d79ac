// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/memo_widget.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <optional>
#include <vector>

#include "vcl/controls/insertable_text.h"
#include "vcl/controls/painted_widget.h"
#include "vcl/core/guard.h"
#include "vcl/paint/text_wrap.h"

namespace vcl {

namespace {

constexpr int kContinues = 1;  // block state: the line was wrapped, the text goes on

// Keeps the view where the user scrolled it while the text changes; a view
// that showed the end of the text goes on showing it.
class KeepView {
  public:
    explicit KeepView(QPlainTextEdit& edit)
        : bar_(*edit.verticalScrollBar()), value_(bar_.value()), atEnd_(value_ >= bar_.maximum()) {}
    ~KeepView() { bar_.setValue(atEnd_ ? bar_.maximum() : value_); }

  private:
    QScrollBar& bar_;
    int value_;
    bool atEnd_;
};

}  // namespace

MemoWidget::MemoWidget() {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_) return;
        // An edit turns the lines into the exact text first; one that came
        // in between the wrapped lines anyway is read through them.
        text_ = exact_ ? toPlainText() : WrappedText();
        if (OnUserEdit) Guarded([this] { OnUserEdit(text_); });
    });
}

QString MemoWidget::WrappedText() const {
    QString text;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        text += block.text();
        if (block.next().isValid() && block.userState() != kContinues) text += QLatin1Char('\n');
    }
    return text;
}

qreal MemoWidget::LineWidth() const {
    return viewport()->width() - 2 * document()->documentMargin();
}

void MemoWidget::ShowText(const QString& text, bool relayout) {
    if (text == text_ && !relayout) return;
    const bool grew = !relayout && !text_.isEmpty() && text.startsWith(text_);
    if (grew) {
        if (exact_)
            AppendExact(text);
        else
            AppendWrapped(text);
        return;
    }
    text_ = text;
    // The same text laid out anew keeps the view; another text starts caret
    // and view again at its beginning.
    std::optional<KeepView> keep;
    if (relayout) keep.emplace(*this);
    if (exact_)
        ShowExact();
    else
        ShowWrapped();
    if (!relayout) verticalScrollBar()->setValue(0);
}

void MemoWidget::ShowWrapped() {
    const std::vector<WrappedLine> lines = WrapText(text_, QFontMetricsF(font()), LineWidth());
    QString wrapped;
    wrapped.reserve(text_.size() + qsizetype(lines.size()));
    for (const WrappedLine& line : lines) {
        if (!wrapped.isEmpty() || line.start > 0) wrapped += QLatin1Char('\n');
        wrapped += QStringView(text_).mid(line.start, line.length);
    }
    showing_ = true;
    setPlainText(wrapped);
    // The lines change under Qt's record of edits, which would undo them wrongly.
    document()->setUndoRedoEnabled(false);
    QTextBlock block = document()->firstBlock();
    for (const WrappedLine& line : lines) {
        block.setUserState(line.soft ? kContinues : 0);
        block = block.next();
    }
    showing_ = false;
    lastLineStart_ = lines.back().start;
    wrappedWidth_ = viewport()->width();
}

void MemoWidget::AppendWrapped(const QString& text) {
    const qsizetype oldLength = text_.size();
    text_ = text;
    const QString tail = text_.mid(lastLineStart_);
    const std::vector<WrappedLine> lines = WrapText(tail, QFontMetricsF(font()), LineWidth());
    // Where the old last line still begins the new one, only what follows it is
    // inserted: Qt then lays out and repaints just the lines that changed, and
    // nothing at all while they lie below the visible ones.
    const qsizetype kept = oldLength - lastLineStart_;
    const bool extends = lines.front().length >= kept;
    QString wrapped;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) wrapped += QLatin1Char('\n');
        const qsizetype skip = i == 0 && extends ? kept : 0;
        wrapped += QStringView(tail).mid(lines[i].start + skip, lines[i].length - skip);
    }
    showing_ = true;
    KeepView keep(*this);
    const KeptCursor cursorWas = KeepCursor();
    QTextBlock last = document()->lastBlock();
    const int firstNumber = last.blockNumber();
    QTextCursor cursor(last);
    cursor.movePosition(QTextCursor::EndOfBlock);
    if (!extends) cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(wrapped);
    QTextBlock block = document()->findBlockByNumber(firstNumber);
    for (const WrappedLine& line : lines) {
        block.setUserState(line.soft ? kContinues : 0);
        block = block.next();
    }
    lastLineStart_ += lines.back().start;
    RestoreCursor(cursorWas);
    showing_ = false;
}

MemoWidget::KeptCursor MemoWidget::KeepCursor() const {
    const QTextCursor cursor = textCursor();
    return {TextOffset(cursor.anchor()), TextOffset(cursor.position())};
}

void MemoWidget::RestoreCursor(const KeptCursor& kept) {
    // Lines written anew take the caret to their start; a caret that kept its
    // place is left alone, so that a screen reader hears of no move.
    if (KeepCursor() == kept) return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(DocumentPosition(kept.anchor));
    cursor.setPosition(DocumentPosition(kept.position), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void MemoWidget::ShowExact() {
    showing_ = true;
    setPlainText(text_);
    document()->setUndoRedoEnabled(true);
    showing_ = false;
}

void MemoWidget::AppendExact(const QString& text) {
    const qsizetype oldLength = text_.size();
    text_ = text;
    showing_ = true;
    KeepView keep(*this);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(text_).mid(oldLength).toString());
    showing_ = false;
}

qsizetype MemoWidget::TextOffset(int position) const {
    if (exact_) return position;
    const QTextBlock target = document()->findBlock(position);
    qsizetype offset = position - target.position();
    for (QTextBlock block = document()->firstBlock(); block != target; block = block.next())
        offset += block.length() - (block.userState() == kContinues ? 1 : 0);
    return offset;
}

int MemoWidget::DocumentPosition(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    return exact_ ? int(offset) : WrappedPosition(offset);
}

int MemoWidget::WrappedPosition(qsizetype offset) const {
    QTextBlock block = document()->firstBlock();
    int position = 0;
    for (; block.next().isValid(); block = block.next()) {
        const qsizetype span = block.length() - (block.userState() == kContinues ? 1 : 0);
        if (offset < span || (offset == span && block.userState() == kContinues)) break;
        offset -= span;
        position += block.length();
    }
    return position + int(std::min<qsizetype>(offset, block.length() - 1));
}

void MemoWidget::ReplaceText(qsizetype start, qsizetype end, const QString& text) {
    if (isReadOnly()) return;
    HoldExact();
    QTextCursor cursor(document());
    cursor.setPosition(DocumentPosition(start));
    cursor.setPosition(DocumentPosition(end), QTextCursor::KeepAnchor);
    cursor.insertText(text);
    HoldWrappedUnlessFocused();
}

bool MemoWidget::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    // The frame, not the text area, shows that the keyboard is here.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect(), palette());
    }
    return handled;
}

void MemoWidget::HoldExact() {
    if (exact_) return;
    // Lines that are all one already are the exact text.
    if (document()->blockCount() == 1) {
        exact_ = true;
        return;
    }
    HoldLines(true);
}

void MemoWidget::HoldWrapped() {
    if (exact_) HoldLines(false);
}

void MemoWidget::HoldLines(bool exact) {
    KeepView keep(*this);
    const KeptCursor cursor = KeepCursor();
    exact_ = exact;
    if (exact)
        ShowExact();
    else
        ShowWrapped();
    RestoreCursor(cursor);
}

void MemoWidget::HoldWrappedUnlessFocused() {
    if (!hasFocus()) Guarded([this] { HoldWrapped(); });
}

void MemoWidget::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    update();
}

// Reading, moving the caret, selecting and copying work on the wrapped lines
// as on the exact text. Typing, deleting a character, a new line and pasting
// change the text and then only the lines that wrap anew; any other key
// that may change the text turns the lines into the exact text first, so
// that the change lands in the text and not between its lines.
void MemoWidget::keyPressEvent(QKeyEvent* event) {
    if (!exact_ && !isReadOnly()) {
        bool edited = false;
        Guarded([&] { edited = EditInLines(*event); });
        if (edited) return;
    }
    if (!exact_ && MayEdit(*event)) Guarded([this] { HoldExact(); });
    if (!exact_ && StepOverSoftBreak(*event)) return;
    const qsizetype before = TextOffset(textCursor().position());
    QPlainTextEdit::keyPressEvent(event);
    // A word step stops at the end of a wrapped line and again at the start
    // of the next, one place in the text: the caret passes on to the word.
    if (!exact_ && IsWordStep(*event) && TextOffset(textCursor().position()) == before)
        QPlainTextEdit::keyPressEvent(event);
}

bool MemoWidget::EditInLines(const QKeyEvent& event) {
    const QTextCursor cursor = textCursor();
    const qsizetype start = TextOffset(cursor.selectionStart());
    const qsizetype end = TextOffset(cursor.selectionEnd());
    const bool plain = (event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0;
    if (event.matches(QKeySequence::Paste)) {
        const QMimeData* source = QGuiApplication::clipboard()->mimeData();
        if (const std::optional<QString> text = source ? InsertableText(source) : std::nullopt)
            ReplaceInLines(start, end, *text);
        return true;
    }
    if (!plain) return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event.modifiers() & Qt::ShiftModifier) return false;  // a line separator
            ReplaceInLines(start, end, QStringLiteral("\n"));
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete: {
            if (start != end) {
                ReplaceInLines(start, end, QString());
                return true;
            }
            const bool back = event.key() == Qt::Key_Backspace;
            if (back ? start == 0 : start == text_.size()) return true;
            // A character outside the basic plane is two code units.
            const qsizetype from = back ? start - 1 : start;
            const qsizetype length =
                back
                    ? (from > 0 && text_[from].isLowSurrogate() && text_[from - 1].isHighSurrogate()
                           ? 2
                           : 1)
                    : (from + 1 < text_.size() && text_[from].isHighSurrogate() &&
                               text_[from + 1].isLowSurrogate()
                           ? 2
                           : 1);
            const qsizetype first = back ? start - length : start;
            ReplaceInLines(first, first + length, QString());
            return true;
        }
        default:
            if (event.text().isEmpty() || !event.text().at(0).isPrint()) return false;
            ReplaceInLines(start, end, event.text());
            return true;
    }
}

// Greedy wrapping gives a line the same breaks from any line start on: the
// lines from the one before the change are wrapped anew until a new line
// begins where an old one began, with the text moved by the change.
void MemoWidget::ReplaceInLines(qsizetype start, qsizetype end, const QString& inserted) {
    QTextBlock first = document()->findBlock(DocumentPosition(start));
    if (first.previous().isValid() && first.previous().userState() == kContinues)
        first = first.previous();
    const qsizetype lineStart = TextOffset(first.position());
    text_.replace(start, end - start, inserted);
    const qsizetype delta = inserted.size() - (end - start);
    const qsizetype changedEnd = start + inserted.size();
    const QFontMetricsF metrics(font());
    const qreal width = LineWidth();
    std::vector<WrappedLine> lines;
    QTextBlock sync;  // the first old line kept; none: the lines run to the end
    for (qsizetype window = 4096;; window *= 4) {
        const qsizetype windowEnd = std::min(text_.size(), lineStart + window);
        const bool complete = windowEnd == text_.size();
        lines = WrapText(text_.mid(lineStart, windowEnd - lineStart), metrics, width);
        if (!complete && lines.size() > 1) lines.pop_back();  // perhaps cut short
        // The old lines' starts, where the change moved them.
        QTextBlock block = first;
        qsizetype oldStart = lineStart;
        const auto movedStart = [&] { return oldStart >= end ? oldStart + delta : -1; };
        for (std::size_t i = 1; i < lines.size() && !sync.isValid(); ++i) {
            const qsizetype newStart = lineStart + lines[i].start;
            while (block.isValid() && (movedStart() < 0 || movedStart() < newStart)) {
                oldStart += block.length() - (block.userState() == kContinues ? 1 : 0);
                block = block.next();
            }
            // The first old line is replaced in any case: its start is the new first line's.
            if (newStart >= changedEnd && block.isValid() && block != first &&
                movedStart() == newStart) {
                lines.resize(i);
                sync = block;
            }
        }
        if (sync.isValid() || complete) break;
    }
    QString shown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) shown += QLatin1Char('\n');
        shown += QStringView(text_).mid(lineStart + lines[i].start, lines[i].length);
    }
    // The old lines, and of them only what differs from the new ones is
    // replaced: a typed key that moves no word is one character inserted,
    // as a screen reader is told.
    QString old;
    for (QTextBlock line = first; line.isValid() && line != sync; line = line.next()) {
        if (line != first) old += QLatin1Char('\n');
        old += line.text();
    }
    qsizetype same = 0;
    while (same < old.size() && same < shown.size() && old[same] == shown[same])
        ++same;
    qsizetype sameEnd = 0;
    while (sameEnd < old.size() - same && sameEnd < shown.size() - same &&
           old[old.size() - 1 - sameEnd] == shown[shown.size() - 1 - sameEnd])
        ++sameEnd;
    showing_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(first.position() + int(same));
    cursor.setPosition(first.position() + int(old.size() - sameEnd), QTextCursor::KeepAnchor);
    const int firstNumber = first.blockNumber();
    cursor.insertText(shown.mid(same, shown.size() - same - sameEnd));
    QTextBlock block = document()->findBlockByNumber(firstNumber);
    for (const WrappedLine& line : lines) {
        block.setUserState(line.soft ? kContinues : 0);
        block = block.next();
    }
    showing_ = false;
    // The last line is one of the new lines, or an old one the change moved.
    lastLineStart_ = sync.isValid() ? lastLineStart_ + delta : lineStart + lines.back().start;
    QTextCursor caret = textCursor();
    caret.setPosition(DocumentPosition(changedEnd));
    setTextCursor(caret);
    ensureCursorVisible();
    if (OnUserEdit) OnUserEdit(text_);
}

bool MemoWidget::MayEdit(const QKeyEvent& event) const {
    if (isReadOnly()) return false;
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (event.matches(edit)) return true;
    // These delete or break the line with any modifier held.
    switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return !tabChangesFocus();
        default:
            // Typed text; with Ctrl held a letter is a command (Ctrl+C copies).
            return !event.text().isEmpty() && event.text().at(0).isPrint() &&
                   !(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    }
}

bool MemoWidget::IsWordStep(const QKeyEvent& event) {
    for (const auto key : {QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
                           QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord})
        if (event.matches(key)) return true;
    return false;
}

// A wrapped line and the next begin and end at the same place in the text:
// one step of the caret passes from one to the other.
bool MemoWidget::StepOverSoftBreak(const QKeyEvent& event) {
    const bool select = event.matches(QKeySequence::SelectNextChar) ||
                        event.matches(QKeySequence::SelectPreviousChar);
    const bool forward =
        event.matches(QKeySequence::MoveToNextChar) || event.matches(QKeySequence::SelectNextChar);
    const bool backward = event.matches(QKeySequence::MoveToPreviousChar) ||
                          event.matches(QKeySequence::SelectPreviousChar);
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (forward && cursor.atBlockEnd() && block.userState() == kContinues &&
        block.next().length() > 1) {
        cursor.setPosition(block.next().position() + 1, mode);
    } else if (backward && cursor.atBlockStart() && block.previous().userState() == kContinues &&
               block.previous().length() > 1) {
        cursor.setPosition(block.previous().position() + block.previous().length() - 2, mode);
    } else {
        return false;
    }
    setTextCursor(cursor);
    return true;
}

void MemoWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (!exact_ && !isReadOnly() &&
        (!event->commitString().isEmpty() || !event->preeditString().isEmpty()))
        Guarded([this] { HoldExact(); });
    QPlainTextEdit::inputMethodEvent(event);
}

QMimeData* MemoWidget::createMimeDataFromSelection() const {
    // What is copied is the text, not its wrapped lines.
    if (exact_) return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    const qsizetype start = TextOffset(cursor.selectionStart());
    auto* data = new QMimeData;
    data->setText(text_.mid(start, TextOffset(cursor.selectionEnd()) - start));
    return data;
}

void MemoWidget::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    update();
    // A context menu takes the focus only while it is open, and it may paste.
    if (event->reason() != Qt::PopupFocusReason) Guarded([this] { HoldWrapped(); });
}

void MemoWidget::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (!exact_ && viewport()->width() != wrappedWidth_)
        Guarded([this] {
            KeepView keep(*this);
            ShowWrapped();
        });
}

void MemoWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The menu may paste or delete: it works on the exact text, which stays
    // until the focus leaves for somewhere other than the menu.
    setFocus(Qt::PopupFocusReason);
    Guarded([this] { HoldExact(); });
    QPlainTextEdit::contextMenuEvent(event);
}

// Text comes in only where the exact text is held, so that what the user
// inserts lands in the text and not between its wrapped lines. A middle click
// or a drop may come while the window is not active and the focus not here.
void MemoWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool pastes = event->button() == Qt::MiddleButton;
    if (pastes) Guarded([this] { HoldExact(); });
    QPlainTextEdit::mouseReleaseEvent(event);
    if (pastes) HoldWrappedUnlessFocused();
}

void MemoWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (canInsertFromMimeData(event->mimeData())) Guarded([this] { HoldExact(); });
    QPlainTextEdit::dragEnterEvent(event);
}

void MemoWidget::dragLeaveEvent(QDragLeaveEvent* event) {
    QPlainTextEdit::dragLeaveEvent(event);
    HoldWrappedUnlessFocused();
}

void MemoWidget::dropEvent(QDropEvent* event) {
    QPlainTextEdit::dropEvent(event);
    HoldWrappedUnlessFocused();
}

bool MemoWidget::canInsertFromMimeData(const QMimeData* source) const {
    return !isReadOnly() && InsertableText(source).has_value();
}

void MemoWidget::insertFromMimeData(const QMimeData* source) {
    if (!exact_ || isReadOnly()) return;
    if (const std::optional<QString> text = InsertableText(source)) insertPlainText(*text);
}

}  // namespace vcl
