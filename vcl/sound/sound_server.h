// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace vcl {

// Whether a sound server listens where a PulseAudio client looks for one
// (PipeWire's pulse server too): PULSE_SERVER names one, or the session's
// socket (in PULSE_RUNTIME_PATH, else XDG_RUNTIME_DIR/pulse, else the
// user's runtime folder's) or the system's takes a connection. Qt
// Multimedia warns on stderr where it finds none; the program opens no sound
// output there, and says nothing.
bool SoundServerListens();

}  // namespace vcl
