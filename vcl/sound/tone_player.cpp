// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/sound/tone_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "vcl/sound/sound_server.h"

namespace vcl {

namespace {

// Where the module lies: beside the program in a build, in the program's
// folder of private modules once installed (PRIMZAHLSUCHE_SOUND_MODULE_DIR,
// relative to the program's folder).
std::unique_ptr<QLibrary> LoadModule() {
    const QDir programs(QCoreApplication::applicationDirPath());
    for (const QString& folder :
         {QStringLiteral("."), QStringLiteral(PRIMZAHLSUCHE_SOUND_MODULE_DIR)}) {
        auto module = std::make_unique<QLibrary>(
            programs.filePath(folder + QStringLiteral("/primzahlsuche_sound")));
        if (module->load()) return module;
    }
    return nullptr;
}

}  // namespace

TTonePlayer::TTonePlayer(TComponent* AOwner) : TComponent(AOwner) {}

TTonePlayer::~TTonePlayer() {
    // The output's code is the module's: it goes first.
    output_.reset();
}

void TTonePlayer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled_) Stop();
}

void TTonePlayer::UseOutput(std::unique_ptr<ToneOutput> output) {
    output_ = std::move(output);
    opened_ = true;
}

ToneOutput* TTonePlayer::Output() {
    if (opened_) return output_.get();
    opened_ = true;
    if (!QCoreApplication::instance() || !SoundServerListens()) return nullptr;
    module_ = LoadModule();
    if (!module_) return nullptr;
    if (auto open = reinterpret_cast<OpenToneOutputFunction>(module_->resolve(kOpenToneOutput)))
        output_.reset(open());
    return output_.get();
}

void TTonePlayer::Play(std::span<const Tone> tones) {
    if (!enabled_ || tones.empty()) return;
    if (ToneOutput* output = Output()) output->Write(ToneSamples(tones, ToneOutput::kSampleRate));
}

void TTonePlayer::Stop() {
    if (output_) output_->Drop();
}

}  // namespace vcl
