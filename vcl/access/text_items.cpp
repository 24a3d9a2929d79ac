// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/text_items.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace vcl::access {

namespace {

// Cuts a text into items and tells which one lies at, before or after an offset. ItemStarts builds
// a rising list of bounds, and ItemOfText finds the offset's slot there by binary search, then
// steps one slot to either side; single characters need arithmetic alone. The three request
// methods differ just in the side they pass to Item, which fetches the text and line starts afresh
// for each request. Ends are exclusive.
bool EndsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?';
}

// Where the items begin: 0, each start inside the text, and its length.
std::vector<int> ItemStarts(const QString& text, QAccessible::TextBoundaryType boundary,
                            const std::vector<int>& lineStarts) {
    const int length = int(text.size());
    std::vector<int> starts{0};
    const auto add = [&starts, length](int start) {
        // Keeps the list strictly rising, as the binary search needs: a repeated 0, a start out of
        // order or one at the very end is dropped, so no item is empty.
        if (start > starts.back() && start < length) starts.push_back(start);
    };
    switch (boundary) {
        case QAccessible::WordBoundary: {
            // Each item runs from a word's start to the next's, as AT-SPI's
            // word starts do; "0,1" stays one word, a hyphen parts two.
            QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
            // The finder stands at 0 and moves before the first test. "ab cd" stops at 2, 3 and 5,
            // of which just 3 starts a word, so the items are 0-3 and 3-5.
            for (int at = words.toNextBoundary(); at != -1; at = words.toNextBoundary())
                if (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem) add(at);
            break;
        }
        case QAccessible::SentenceBoundary: {
            QChar last;  // the last character before the spaces
            for (int i = 1; i < length; ++i) {
                if (!text[i - 1].isSpace()) last = text[i - 1];
                // Needs a space after the mark, so "3.5" stays whole. In "Hi. Yo" the mark is
                // still in `last` when i reaches 4, and the second sentence starts there.
                if (!text[i].isSpace() && text[i - 1].isSpace() && EndsSentence(last)) add(i);
            }
            break;
        }
        case QAccessible::LineBoundary:
            if (!lineStarts.empty()) {
                for (int start : lineStarts)
                    add(start);
                break;
            }
            [[fallthrough]];
        case QAccessible::ParagraphBoundary:
            // The newline stays with the paragraph it ends: "a\n\nb" gives starts 0, 2 and 3. A
            // newline at the very end opens no further item.
            for (int i = 1; i < length; ++i)
                if (text[i - 1] == u'\n') add(i);
            break;
        case QAccessible::CharBoundary:  // answered without a list
        case QAccessible::NoBoundary:
            break;
    }
    // The closing bound lets each item end where the next entry begins; with NoBoundary it makes
    // the whole text one item.
    starts.push_back(length);
    return starts;
}

}  // namespace

TextItem ItemOfText(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                    Side side, const std::vector<int>& lineStarts) {
    const int length = int(text.size());
    if (offset == -1) offset = length;
    if (length == 0 || offset < 0 || offset > length) return {};
    if (boundary == QAccessible::CharBoundary) {
        // At the end of "abc", offset 3, Before gives 2-3, while At and After give none.
        const int start = offset + (side == Side::Before ? -1 : side == Side::After ? 1 : 0);
        if (start < 0 || start >= length) return {};
        return {start, start + 1};
    }
    // For "ab cd" by words the list is 0, 3, 5. Offset 5 is held to 4, so the search lands on 3
    // and not on the closing 5, which has no entry after it to read as an end.
    const std::vector<int> starts = ItemStarts(text, boundary, lineStarts);
    // The item holding the offset; the end of the text belongs to the last.
    auto at = std::upper_bound(starts.begin(), starts.end(), std::min(offset, length - 1)) - 1;
    if (side == Side::Before) {
        if (at == starts.begin()) return {};
        --at;
    } else if (side == Side::After) {
        // The last entry is just the closing bound, so the item before it has no successor.
        if (at + 1 == starts.end() - 1) return {};
        ++at;
    }
    return {*at, *(at + 1)};
}

QString TextItemsInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* startOffset, int* endOffset) const {
    return Item(offset, boundary, Side::Before, startOffset, endOffset);
}

QString TextItemsInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* startOffset, int* endOffset) const {
    return Item(offset, boundary, Side::At, startOffset, endOffset);
}

QString TextItemsInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* startOffset, int* endOffset) const {
    return Item(offset, boundary, Side::After, startOffset, endOffset);
}

QString TextItemsInterface::Item(int offset, QAccessible::TextBoundaryType boundary, Side side,
                                 int* startOffset, int* endOffset) const {
    const QString whole = text(0, characterCount());
    const TextItem item = ItemOfText(whole, offset, boundary, side, LineStarts());
    *startOffset = item.start;
    *endOffset = item.end;
    // With no item, both offsets go out as -1 beside the empty string.
    return item.start < 0 ? QString() : whole.mid(item.start, item.end - item.start);
}

QString ReadOnlyTextInterface::text(int startOffset, int endOffset) const {
    const QString whole = WholeText();
    // The span is ordered before mid() sees it, since a negative length there would mean the rest
    // of the text.
    const auto [start, end] = SpanOfText(startOffset, endOffset, int(whole.size()));
    return whole.mid(start, end - start);
}

QString ReadOnlyTextInterface::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;  // one plain run
    *endOffset = characterCount();
    return {};
}

}  // namespace vcl::access
