// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

// The items of a text a screen reader asks for by offset: characters, words,
// sentences, paragraphs and lines. Qt's own answer loops for ever for some
// boundaries at the end of a short text; this one takes one pass over the
// text and answers any offset.
namespace vcl::access {

enum class Side { Before, At, After };

struct TextItem {
    int start = -1, end = -1;  // -1, -1: none

    bool operator==(const TextItem&) const = default;
};

// Offsets a screen reader gives, held to a text of `count` characters: an
// end of -1 or past the text is its end, a start no later than the end.
inline std::pair<int, int> SpanOfText(int start, int end, int count) {
    if (end < 0 || end > count) end = count;
    return {std::clamp(start, 0, end), end};
}

// Where the item of `boundary` at, before or after `offset` lies in `text`.
// An offset of -1 stands for the end of the text, as in Qt; others outside
// the text have no item. A word runs from its first character to the next
// word's, a sentence likewise; lines begin at `lineStarts` (none given:
// lines are the paragraphs).
TextItem ItemOfText(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                    Side side, const std::vector<int>& lineStarts = {});

// The text interface's three item requests, answered by ItemOfText over the
// node's whole text and the lines it shows.
class TextItemsInterface : public QAccessibleTextInterface {
  public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;

  protected:
    virtual std::vector<int> LineStarts() const { return {}; }

  private:
    QString Item(int offset, QAccessible::TextBoundaryType boundary, Side side, int* startOffset,
                 int* endOffset) const;
};

// A text that is only read: its whole text given, no caret, no selection,
// one plain run of attributes. The nodes of texts the layer makes of
// painted controls (the grid's rows, the status bar's fields).
class ReadOnlyTextInterface : public TextItemsInterface {
  public:
    int characterCount() const override { return int(WholeText().size()); }
    QString text(int startOffset, int endOffset) const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  protected:
    virtual QString WholeText() const = 0;
};

}  // namespace vcl::access
