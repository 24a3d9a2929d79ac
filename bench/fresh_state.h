// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/sieve_state.h"

namespace bench {

// The state before the heaviest step of all: just reset, every number up to
// 32767 in the set, the multiples of 2 still to be marked.
inline engine::SieveState FreshState() {
    engine::SieveState state;
    engine::ResetSieve(state);
    engine::MarkExaminedSet(state, 32767);
    return state;
}

}  // namespace bench
