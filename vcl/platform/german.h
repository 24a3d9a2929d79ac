// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace vcl {

// Qt's own texts (the context menus of texts and scroll bars) in German,
// whatever language the desktop speaks, as all the program's texts are.
void InstallGermanTexts();

}  // namespace vcl
