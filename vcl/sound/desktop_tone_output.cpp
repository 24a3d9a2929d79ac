// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The module that plays tones on the desktop's sound output through Qt
// Multimedia, loaded by TonePlayer at the first tone (tone_player.h).
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>

#include "vcl/sound/tone_output.h"

namespace vcl {

namespace {

using Samples = std::span<const std::int16_t>;

// A stream of the device's that plays what is written, silence in between:
// it is kept fed a little ahead of the clock, so that each tone sounds when
// it was written, not when the one before ended; a second after the last
// tone the stream stops, and the next tone starts it again.
class DesktopToneOutput final : public ToneOutput {
  public:
    explicit DesktopToneOutput(const QAudioDevice& device, const QAudioFormat& format)
        : sink_(device, format) {
        // Room for what is ever written ahead, and more: Qt 6.8's push mode
        // stalled for good once its buffer was full (measured with 6.8.2).
        sink_.setBufferSize(format.bytesForDuration(500'000));
        feeder_.setInterval(kFeedMs);
        QObject::connect(&feeder_, &QTimer::timeout, [this] { Feed(); });
    }
    ~DesktopToneOutput() override { sink_.stop(); }

    void Write(Samples samples) override {
        waiting_.insert(waiting_.end(), samples.begin(), samples.end());
        if (!stream_) {
            stream_ = sink_.start();
            clock_.start();
            written_ = 0;
            feeder_.start();
        }
        idleSince_ = -1;
        Feed();
    }
    void Drop() override {
        waiting_.clear();
        if (!stream_) return;
        sink_.reset();
        Stopped();
    }

  private:
    static constexpr int kFeedMs = 20;
    static constexpr int kAheadMs = 60;
    static constexpr int kIdleMs = 1000;

    qint64 Frames(qint64 milliseconds) const { return milliseconds * kSampleRate / 1000; }

    // What waits, then silence, up to a little ahead of the clock, as far as
    // the stream takes it.
    void Feed() {
        if (!stream_) return;
        const qint64 now = clock_.elapsed();
        const qint64 wanted = std::max<qint64>(Frames(now + kAheadMs) - written_, 0);
        qint64 room = sink_.bytesFree() / qint64(sizeof(std::int16_t));
        std::vector<std::int16_t> chunk;
        const qint64 fromQueue = std::min<qint64>(qint64(waiting_.size()), room);
        chunk.assign(waiting_.begin(), waiting_.begin() + fromQueue);
        waiting_.erase(waiting_.begin(), waiting_.begin() + fromQueue);
        room -= fromQueue;
        if (waiting_.empty() && qint64(chunk.size()) < wanted)
            chunk.resize(std::size_t(std::min(wanted, qint64(chunk.size()) + room)), 0);
        if (!chunk.empty()) {
            const qint64 bytes =
                stream_->write(reinterpret_cast<const char*>(chunk.data()),
                               qint64(chunk.size()) * qint64(sizeof(std::int16_t)));
            written_ += std::max<qint64>(bytes, 0) / qint64(sizeof(std::int16_t));
        }
        // Silence alone for a while: the stream stops until the next tone.
        if (!waiting_.empty() || fromQueue > 0) return;
        if (idleSince_ < 0) idleSince_ = now;
        if (now - idleSince_ >= kIdleMs) {
            sink_.stop();
            Stopped();
        }
    }
    void Stopped() {
        stream_ = nullptr;
        feeder_.stop();
        idleSince_ = -1;
    }

    QAudioSink sink_;
    QIODevice* stream_ = nullptr;
    QTimer feeder_;
    QElapsedTimer clock_;
    qint64 written_ = 0;     // frames written since the stream started
    qint64 idleSince_ = -1;  // when only silence was left to write, in ms of the clock
    std::deque<std::int16_t> waiting_;
};

}  // namespace

}  // namespace vcl

// Opens the desktop's default output for the tones' samples; null where
// there is none or it takes no such samples. The program says nothing of
// its sound, but Qt Multimedia's FFmpeg backend (Qt 6.5 and later; 6.4 has
// none) does when it starts: at info level, which FFmpeg it uses, and it
// looks for video decoding hardware, whose libraries print on stderr where
// no driver is found ("Failed to open VDPAU backend", Qt 6.8.2 under X11).
// Tones need no video hardware: the lists of it to try are empty, unless
// the user gave them.
extern "C" Q_DECL_EXPORT vcl::ToneOutput* primzahlsuche_open_tone_output() {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.ffmpeg.info=false"));
    for (const char* hardware :
         {"QT_FFMPEG_DECODING_HW_DEVICE_TYPES", "QT_FFMPEG_ENCODING_HW_DEVICE_TYPES"})
        if (!qEnvironmentVariableIsSet(hardware)) qputenv(hardware, QByteArray());
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    QAudioFormat format;
    format.setSampleRate(vcl::ToneOutput::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return nullptr;
    return new vcl::DesktopToneOutput(device, format);
}
