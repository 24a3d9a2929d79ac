// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

namespace vcl {

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkRetry, bkClose };

// A stock glyph, 18 x 18: the picture and the greyed twin a disabled button shows.
struct StockGlyph {
    QImage normal;
    QImage disabled;
};

const StockGlyph& StockGlyphOf(TBitBtnKind kind);

}  // namespace vcl
