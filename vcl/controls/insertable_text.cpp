// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/insertable_text.h"

#include <QMimeData>
#include <QStringDecoder>

namespace vcl {

// Takes the first of two plain text formats that the source lists, decodes it as UTF-8 and lets
// that format alone decide the result.
std::optional<QString> InsertableText(const QMimeData* source) {
    if (!source) return std::nullopt;
    const QStringList formats = source->formats();
    for (const char* format : {"text/plain;charset=utf-8", "text/plain"}) {
        if (!formats.contains(QLatin1String(format))) continue;
        const QByteArray bytes = source->data(QLatin1String(format));
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        // A listed format that fails here ends the search; the second one is no fallback for it.
        if (utf8.hasError() || text.isEmpty()) return std::nullopt;
        return text;
    }
    return std::nullopt;
}

}  // namespace vcl
