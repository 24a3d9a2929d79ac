// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/paint/icon_file.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

namespace {

// Reads the highest byte first and shifts it up, so the bytes 01 02 give 0x0201, or 513. There is
// no bounds check: callers must first make sure that at + bytes lies within the data.
std::uint32_t Little(std::span<const unsigned char> data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data[at + std::size_t(i)];
    return value;
}

// A bitmap entry: a 40-byte header, bottom-up rows of BGRA pixels, then the
// transparency mask, which only matters where no pixel carries alpha.
QImage DecodeBitmap(std::span<const unsigned char> entry) {
    if (entry.size() < 40 || Little(entry, 0, 4) != 40) return {};
    const int width = int(Little(entry, 4, 4));
    const int height = int(Little(entry, 8, 4)) / 2;  // the mask's rows are counted too
    // A header value too large for int turns negative and is refused here. The upper limit also
    // keeps the size calculations below small.
    if (width <= 0 || height <= 0 || width > 256 || height > 256) return {};
    if (Little(entry, 14, 2) != 32 || Little(entry, 16, 4) != 0) return {};
    const std::size_t pixels = 40;
    // Mask rows hold one bit per pixel, padded to whole 32-bit words: a width of 48 gives (48 +
    // 31) / 32 = 2 words, or 8 bytes.
    const std::size_t maskStride = ((std::size_t(width) + 31) / 32) * 4;
    const std::size_t mask = pixels + std::size_t(width) * std::size_t(height) * 4;
    // This one check covers every pixel and mask read below, so the loops index without further
    // tests.
    if (entry.size() < mask + maskStride * std::size_t(height)) return {};

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = pixels + std::size_t(height - 1 - y) * std::size_t(width) * 4;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t at = row + std::size_t(x) * 4;
            line[x] = qRgba(entry[at + 2], entry[at + 1], entry[at], entry[at + 3]);
            anyAlpha = anyAlpha || entry[at + 3] != 0;
        }
    }
    if (!anyAlpha) {
        for (int y = 0; y < height; ++y) {
            const std::size_t row = mask + std::size_t(height - 1 - y) * maskStride;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 with 0x80 >> 2 =
                // 0x20. A set bit means transparent.
                const bool clear = entry[row + std::size_t(x) / 8] & (0x80 >> (x % 8));
                // Every alpha is zero on this path, so without the OR the pixels to be shown would
                // be invisible too.
                line[x] = clear ? 0 : (line[x] | 0xFF000000);
            }
        }
    }
    return image;
}

}  // namespace

QImage DecodeIconFile(std::span<const unsigned char> data) {
    if (data.size() < 6 || Little(data, 0, 2) != 0 || Little(data, 2, 2) != 1) return {};
    const std::size_t count = Little(data, 4, 2);
    // Each directory entry takes 16 bytes; checking the whole table here lets the loop read sizes
    // and offsets freely.
    if (data.size() < 6 + 16 * count) return {};
    QImage best;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * i;
        const std::size_t size = Little(data, at + 8, 4);
        const std::size_t offset = Little(data, at + 12, 4);
        // Testing the offset first keeps the subtraction from wrapping below zero, and subtracting
        // avoids a sum that could overflow.
        if (offset > data.size() || size > data.size() - offset) return {};
        const auto entry = data.subspan(offset, size);
        static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G'};
        const bool png = entry.size() >= 4 && std::equal(kPng, kPng + 4, entry.begin());
        const QImage image =
            png ? QImage::fromData(entry.data(), int(entry.size()), "PNG") : DecodeBitmap(entry);
        // One picture that cannot be decoded rejects the whole file, even if a good one was
        // already found.
        if (image.isNull()) return {};
        // Sizes come from the decoded pictures, not the directory. On equal areas the earlier one
        // stays, and a file with no entries returns the null image.
        if (image.width() * image.height() > best.width() * best.height()) best = image;
    }
    return best;
}

}  // namespace vcl
