// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <span>

namespace vcl {

// The largest picture of an icon file whose pictures are 32-bit bitmaps or
// PNG images; a null image for anything else. Decoded here rather than by
// Qt's icon plugin, which would be loaded and scanned for at start-up.
QImage DecodeIconFile(std::span<const unsigned char> data);

}  // namespace vcl
