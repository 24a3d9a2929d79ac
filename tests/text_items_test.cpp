// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The items of a text that a screen reader asks for by offset.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "vcl/access/text_items.h"

namespace {

using vcl::access::ItemOfText;
using vcl::access::Side;
using vcl::access::TextItem;

struct ItemCase {
    const char* text;
    int offset;
    QAccessible::TextBoundaryType boundary;
    Side side;
    TextItem expected;
    std::vector<int> lineStarts = {};
};

class TextItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(TextItems, LieWhereTheTextPutsThem) {
    const ItemCase& c = GetParam();
    EXPECT_EQ(ItemOfText(QString::fromUtf8(c.text), c.offset, c.boundary, c.side, c.lineStarts),
              c.expected)
        << '"' << c.text << "\" at " << c.offset;
}

constexpr auto Char = QAccessible::CharBoundary;
constexpr auto Word = QAccessible::WordBoundary;
constexpr auto Sentence = QAccessible::SentenceBoundary;
constexpr auto Paragraph = QAccessible::ParagraphBoundary;
constexpr auto Line = QAccessible::LineBoundary;
constexpr auto Whole = QAccessible::NoBoundary;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextItems,
    ::testing::Values(
        // The interval's text: a word and a sentence at its end, where Qt's
        // own answer never returns.
        ItemCase{"0,1", 3, Word, Side::At, {0, 3}}, ItemCase{"0,1", 3, Sentence, Side::At, {0, 3}},
        ItemCase{"0,1", -1, Word, Side::At, {0, 3}}, ItemCase{"0,1", 3, Word, Side::After, {}},
        ItemCase{"0,1", 3, Word, Side::Before, {}},
        // A word runs to the next one; the end of the text is the last word's.
        ItemCase{"2 3 5 7 ", 2, Word, Side::At, {2, 4}},
        ItemCase{"2 3 5 7 ", 3, Word, Side::At, {2, 4}},
        ItemCase{"2 3 5 7 ", 2, Word, Side::Before, {0, 2}},
        ItemCase{"2 3 5 7 ", 2, Word, Side::After, {4, 6}},
        ItemCase{"2 3 5 7 ", 8, Word, Side::At, {6, 8}},
        ItemCase{"2 3 5 7 ", 6, Word, Side::After, {}}, ItemCase{" 2", 0, Word, Side::At, {0, 1}},
        // Punctuation goes with the word before it; a hyphen parts two words.
        ItemCase{"zuletzterkannte Primzahl: 2", 16, Word, Side::At, {16, 26}},
        ItemCase{"18 Nicht-Primzahl", 3, Word, Side::At, {3, 9}},
        ItemCase{"18 Nicht-Primzahl", 3, Word, Side::After, {9, 17}},
        // Characters: none at the end, the last one before it.
        ItemCase{"0,1", 1, Char, Side::At, {1, 2}}, ItemCase{"0,1", 3, Char, Side::At, {}},
        ItemCase{"0,1", 3, Char, Side::Before, {2, 3}}, ItemCase{"0,1", 2, Char, Side::After, {}},
        ItemCase{"0,1", 0, Char, Side::Before, {}},
        // Sentences end at . ! or ? before a space; paragraphs after a line break.
        ItemCase{"Eins. Zwei! Drei", 7, Sentence, Side::At, {6, 12}},
        ItemCase{"Eins. Zwei! Drei", 7, Sentence, Side::After, {12, 16}},
        ItemCase{"3,5 und 7", 8, Sentence, Side::At, {0, 9}},
        ItemCase{"a\nb", 1, Paragraph, Side::At, {0, 2}},
        ItemCase{"a\nb", 2, Paragraph, Side::At, {2, 3}},
        ItemCase{"a\nb", 2, Line, Side::At, {2, 3}},
        // Lines where the caller shows them.
        ItemCase{"2 3 5 7", 5, Line, Side::At, {4, 7}, {0, 4}},
        ItemCase{"2 3 5 7", 1, Line, Side::After, {4, 7}, {0, 4}},
        ItemCase{"2 3 5 7", 5, Line, Side::Before, {0, 4}, {0, 4}},
        ItemCase{"2 3 5 7", 3, Whole, Side::At, {0, 7}},
        ItemCase{"2 3 5 7", 3, Whole, Side::After, {}},
        // Offsets outside the text, and no text: no item.
        ItemCase{"", 0, Word, Side::At, {}}, ItemCase{"0,1", 4, Word, Side::At, {}},
        ItemCase{"0,1", -2, Line, Side::At, {}}, ItemCase{"0,1", INT_MAX, Char, Side::Before, {}},
        ItemCase{"0,1", INT_MIN, Char, Side::After, {}}),
    // "WordAt3Of0_1": the boundary, the side, the offset and the text.
    [](const ::testing::TestParamInfo<ItemCase>& info) {
        const ItemCase& c = info.param;
        const char* boundary = c.boundary == Char        ? "Char"
                               : c.boundary == Word      ? "Word"
                               : c.boundary == Sentence  ? "Sentence"
                               : c.boundary == Paragraph ? "Paragraph"
                               : c.boundary == Line      ? "Line"
                                                         : "Whole";
        const char* side = c.side == Side::Before ? "Before" : c.side == Side::At ? "At" : "After";
        std::string text;
        for (const char* t = c.text; *t; ++t)
            text += std::isalnum(static_cast<unsigned char>(*t)) ? *t : '_';
        const std::string offset = c.offset == -1 ? "TheEnd"
                                   : c.offset < 0
                                       ? "Minus" + std::to_string(-static_cast<long long>(c.offset))
                                       : std::to_string(c.offset);
        return std::string(boundary) + side + offset + "Of" + text +
               (c.lineStarts.empty() ? "" : "ShownInLines");
    });
}  // namespace
