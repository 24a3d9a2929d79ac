// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace vcl {

// The plain text a paste or a drop would insert from `source`, or nothing:
// for no source, one without a text (an image, say, or an empty selection),
// an empty text, or bytes that are not UTF-8. Qt 6.4 crashes on a paste whose
// source holds no format at all, so the text fields ask here first.
std::optional<QString> InsertableText(const QMimeData* source);

}  // namespace vcl
