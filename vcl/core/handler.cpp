// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/handler.h"

#include "vcl/core/changes.h"
#include "vcl/core/guard.h"

namespace vcl {

namespace {

int depth = 0;  // handlers running, one inside another

}  // namespace

void RunHandler(const std::function<void()>& handler) {
    ++depth;
    try {
        handler();
    } catch (...) {
        ShowError(CaughtErrorText());
    }
    if (--depth == 0) FlushChanges();
}

}  // namespace vcl
