// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The layer's tones: their samples, and the player that holds them back
// while it is disabled and drops what waits when it stops.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <vector>

#include "recorded_tones.h"
#include "vcl/sound/sound_server.h"
#include "vcl/sound/tone.h"
#include "vcl/sound/tone_player.h"

namespace {

using gui_testing::Peak;
using gui_testing::Pitch;
using vcl::Tone;

constexpr int kRate = vcl::ToneOutput::kSampleRate;

struct SampleCase {
    const char* name;
    Tone tone;
};

class ToneSamples : public ::testing::TestWithParam<SampleCase> {};

// As long as asked, at its pitch, never louder than asked, and silent at
// both ends (no click).
TEST_P(ToneSamples, LastAsLongAsAskedAtTheirPitchAndLoudness) {
    const Tone tone = GetParam().tone;
    const std::vector<Tone> one{tone};
    const std::vector<std::int16_t> samples = vcl::ToneSamples(one, kRate);
    ASSERT_EQ(samples.size(), std::size_t(tone.Milliseconds * kRate / 1000));
    EXPECT_NEAR(Pitch(samples, kRate), tone.Hertz, tone.Hertz * 0.05 + 1000.0 / tone.Milliseconds);
    EXPECT_LE(Peak(samples), tone.Loudness + 1e-4);
    EXPECT_GT(Peak(samples), tone.Loudness * 0.5);
    EXPECT_LT(Peak(std::span(samples).first(5)), 0.01);
    EXPECT_LT(Peak(std::span(samples).last(5)), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ToneSamples,
    ::testing::Values(SampleCase{"AChime", {660, 45, 0.2, Tone::Shape::Chime}},
                      SampleCase{"AHighChime", {1320, 45, 0.2, Tone::Shape::Chime}},
                      SampleCase{"AHum", {120, 50, 0.06, Tone::Shape::Hum}},
                      SampleCase{"AShortHum", {120, 8, 0.06, Tone::Shape::Hum}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToneSamples, FollowOneAnotherAndAskingTooMuchIsHeldToTheScale) {
    const std::vector<Tone> tones{{330, 20, 3.0, Tone::Shape::Chime},
                                  {440, 30, -1.0, Tone::Shape::Hum},
                                  {550, -5, 0.2, Tone::Shape::Chime}};
    const std::vector<std::int16_t> samples = vcl::ToneSamples(tones, kRate);
    ASSERT_EQ(samples.size(), std::size_t(50 * kRate / 1000));
    EXPECT_LE(Peak(std::span(samples).first(20 * kRate / 1000)), 1.0);
    EXPECT_EQ(Peak(std::span(samples).last(30 * kRate / 1000)), 0.0);
}

class TonePlayerTest : public ::testing::Test {
  protected:
    TonePlayerTest() : player(nullptr) {
        player.UseOutput(std::make_unique<gui_testing::RecordedTones>(heard));
    }
    std::shared_ptr<gui_testing::RecordedTones::Heard> heard =
        std::make_shared<gui_testing::RecordedTones::Heard>();
    vcl::TTonePlayer player;
    const std::vector<Tone> chime{{660, 45, 0.2, Tone::Shape::Chime}};
};

TEST_F(TonePlayerTest, PlaysWhileEnabledAndDropsWhatWaitsWhenDisabledOrStopped) {
    player.Play(chime);
    ASSERT_EQ(heard->writes.size(), 1u);
    EXPECT_EQ(heard->writes[0], vcl::ToneSamples(chime, kRate));
    player.Stop();
    EXPECT_EQ(heard->drops, 1);
    player.SetEnabled(false);
    EXPECT_EQ(heard->drops, 2);
    player.Play(chime);
    EXPECT_EQ(heard->writes.size(), 1u);
    player.SetEnabled(true);
    player.Play({});
    EXPECT_EQ(heard->writes.size(), 1u);  // nothing to play is no write
    player.Play(chime);
    EXPECT_EQ(heard->writes.size(), 2u);
}

// Without a sound server the desktop's output is never opened: the player
// plays nothing and says nothing (the suite runs with none).
TEST(TonePlayer, WithoutASoundServerPlaysNothingAndSaysNothing) {
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_RUNTIME_PATH");
    EXPECT_FALSE(vcl::SoundServerListens());
    vcl::TTonePlayer player(nullptr);
    testing::internal::CaptureStderr();
    player.Play(std::vector<Tone>{{660, 45, 0.2, Tone::Shape::Chime}});
    player.Stop();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A sound server is where a PulseAudio client finds one: named, or a
// socket of the session's that takes a connection; a socket file that
// nothing listens on is none.
struct ServerCase {
    const char* name;
    bool named;      // PULSE_SERVER is set
    bool socket;     // XDG_RUNTIME_DIR/pulse/native exists
    bool listening;  // and takes a connection
};

class SoundServer : public ::testing::TestWithParam<ServerCase> {};

TEST_P(SoundServer, IsFoundWhereAPulseAudioClientFindsIt) {
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qunsetenv("PULSE_RUNTIME_PATH");
    if (GetParam().named)
        qputenv("PULSE_SERVER", "unix:/nowhere");
    else
        qunsetenv("PULSE_SERVER");
    int server = -1;
    if (GetParam().socket) {
        ASSERT_TRUE(QDir(runtime.path()).mkdir("pulse"));
        const std::string path = (runtime.path() + "/pulse/native").toStdString();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        if (GetParam().listening) {
            ASSERT_EQ(::listen(server, 1), 0);
        }
    }
    EXPECT_EQ(vcl::SoundServerListens(), GetParam().named || GetParam().listening);
    if (server >= 0) ::close(server);
}

INSTANTIATE_TEST_SUITE_P(Places, SoundServer,
                         ::testing::Values(ServerCase{"None", false, false, false},
                                           ServerCase{"Named", true, false, false},
                                           ServerCase{"ASocketThatListens", false, true, true},
                                           ServerCase{"ASocketNothingListensOn", false, true,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
