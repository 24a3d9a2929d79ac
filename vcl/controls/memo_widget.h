// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace vcl {

// A plain text edit that shows long running text cheaply. Laying out one
// paragraph of 20,000 characters costs Qt milliseconds (of five million,
// a second for each key), so the widget holds the text already broken into
// its visual lines, one short block each, and a text that only grew appends
// its tail; the user reads, selects and copies there as in the text itself,
// and types, deletes and pastes there, each change wrapping anew only the
// lines it touched. Other edits (undo, cutting a word, an input method)
// turn the lines into the exact text first, held until the focus leaves; a
// text that only grew is appended there too. Either way the user's caret,
// selection and view stay where they were.
class MemoWidget : public QPlainTextEdit {
  public:
    MemoWidget();

    // Shows `text`; `relayout` when the font changed.
    void ShowText(const QString& text, bool relayout = false);
    // Called with the text after each edit by the user.
    std::function<void(const QString& text)> OnUserEdit;
    bool HoldsExactText() const { return exact_; }
    // The text as the program and the user know it, whichever lines are shown.
    const QString& ExactText() const { return text_; }
    // Between an offset in that text and a position in the shown document.
    qsizetype TextOffset(int position) const;
    int DocumentPosition(qsizetype offset) const;
    // Replaces a span of that text as the user's edit would, with or without
    // the focus (a screen reader edits so).
    void ReplaceText(qsizetype start, qsizetype end, const QString& text);

  protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    struct KeptCursor {
        qsizetype anchor, position;  // offsets in the text
        bool operator==(const KeptCursor&) const = default;
    };

    void ShowWrapped();
    QString WrappedText() const;
    KeptCursor KeepCursor() const;
    void RestoreCursor(const KeptCursor& kept);
    // Typing, deleting a character, a new line, pasting: whether the key
    // changed the text in the wrapped lines.
    bool EditInLines(const QKeyEvent& event);
    // Replaces a span of the text and wraps anew only the lines it touched.
    void ReplaceInLines(qsizetype start, qsizetype end, const QString& inserted);
    bool MayEdit(const QKeyEvent& event) const;
    bool StepOverSoftBreak(const QKeyEvent& event);
    static bool IsWordStep(const QKeyEvent& event);
    void AppendWrapped(const QString& text);
    void ShowExact();
    void AppendExact(const QString& text);
    // Changes between the two kinds of lines in place: the view, the caret
    // and the selection keep their places in the text.
    void HoldExact();
    void HoldWrapped();
    void HoldLines(bool exact);
    // After text came in without the focus: back to the cheap lines.
    void HoldWrappedUnlessFocused();
    qreal LineWidth() const;
    int WrappedPosition(qsizetype offset) const;

    QString text_;
    qsizetype lastLineStart_ = 0;
    int wrappedWidth_ = -1;
    bool exact_ = false;
    bool showing_ = false;
};

}  // namespace vcl
