// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a run sounds like: a chime for each prime, its pitch rising, after a
// hum as long as its sweep marked many; nothing while paused or turned off;
// Ctrl+T turns the tones on and off from anywhere.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "recorded_tones.h"
#include "run_control_fixture.h"
#include "ui/tones.h"

namespace {

using gui_testing::Pitch;
using gui_testing::RecordedTones;
using gui_testing::RunState;

constexpr int kRate = vcl::ToneOutput::kSampleRate;
constexpr std::size_t kChime = 45 * kRate / 1000;  // a chime's samples

class RunTonesTest : public gui_testing::RunControlTest {
  protected:
    void SetUp() override {
        RunControlTest::SetUp();
        ui::RunTones->UseOutput(std::make_unique<RecordedTones>(heard));
    }
    void CtrlT() {
        Key(dynamic_cast<vcl::TControl*>(form->ActiveControl()), Qt::Key_T, Qt::ControlModifier);
    }

    std::shared_ptr<RecordedTones::Heard> heard = std::make_shared<RecordedTones::Heard>();
};

// Without a screen reader the run is silent until the pupil asks.
TEST_F(RunTonesTest, ARunIsSilentUntilCtrlTTurnsTheTonesOn) {
    EXPECT_FALSE(ui::RunTones->Enabled());
    Click(form->BitBtn1);
    Tick();
    EXPECT_TRUE(heard->writes.empty());
    CtrlT();
    EXPECT_TRUE(ui::RunTones->Enabled());
    Tick();
    EXPECT_EQ(heard->writes.size(), 1u);
    CtrlT();
    EXPECT_FALSE(ui::RunTones->Enabled());
    Tick();
    EXPECT_EQ(heard->writes.size(), 1u);
}

// A run to 1000: one chime a recorded prime, each higher than the last, and
// before it a hum that is never longer than the one before.
TEST_F(RunTonesTest, EachPrimeChimesHigherAndEachSweepHumsNoLongerThanTheLast) {
    ui::RunTones->SetEnabled(true);
    RangeTo(1000);
    Click(form->BitBtn1);
    int primes = 0;
    while (State() == RunState::Running) {
        const std::size_t before = heard->writes.size();
        const std::string last = form->StatusBar1->Panel(3).Text();
        Tick();
        primes += form->StatusBar1->Panel(3).Text() != last;
        ASSERT_LE(heard->writes.size(), before + 1) << "one write a step";
    }
    ASSERT_EQ(primes, 167);  // 3 ... 997
    double pitch = 0;
    std::size_t hum = std::size_t(-1);
    int chimes = 0;
    for (const std::vector<std::int16_t>& write : heard->writes) {
        if (write.size() < kChime) continue;  // the last sweep's hum alone
        ++chimes;
        const double now = Pitch(std::span(write).last(kChime), kRate);
        EXPECT_GE(now, pitch) << "chime " << chimes;
        pitch = now;
        EXPECT_LE(write.size() - kChime, hum) << "chime " << chimes;
        hum = write.size() - kChime;
    }
    EXPECT_EQ(chimes, primes);
}

// A pause drops what waits and no tick plays while paused; a reset too.
TEST_F(RunTonesTest, PausedOrResetNothingPlays) {
    ui::RunTones->SetEnabled(true);
    Click(form->BitBtn1);
    Tick();
    Click(form->BitBtn4);  // STOP
    ASSERT_EQ(State(), RunState::Paused);
    EXPECT_EQ(heard->drops, 1);
    EXPECT_EQ(heard->writes.size(), 1u);
    Click(form->BitBtn2);  // Wiederholen
    EXPECT_EQ(heard->drops, 2);
}

struct StepCase {
    const char* name;
    int marked;
    std::optional<ui::Number> prime;
    std::vector<int> lengths;  // the tones' milliseconds, in turn
};

class StepTones : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTones, HumForTheSweepThenChimeForThePrime) {
    std::vector<int> lengths;
    for (const vcl::Tone& tone : ui::StepTones(GetParam().marked, GetParam().prime))
        lengths.push_back(tone.Milliseconds);
    EXPECT_EQ(lengths, GetParam().lengths);
}

// Together within a tenth of a second, the interval's shortest.
INSTANTIATE_TEST_SUITE_P(Steps, StepTones,
                         ::testing::Values(StepCase{"TheFirstSweepTo32767", 16382, 3, {50, 45}},
                                           StepCase{"ASweepOfOne", 1, 11, {8, 45}},
                                           StepCase{"NothingMarked", 0, 29, {45}},
                                           StepCase{"TheRunsEnd", 0, std::nullopt, {}},
                                           StepCase{
                                               "TheLastSweepFindsNoPrime", 3, std::nullopt, {13}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimePitch, RisesOverTwoOctavesWithThePrime) {
    EXPECT_DOUBLE_EQ(ui::PrimePitch(3), 330);
    EXPECT_DOUBLE_EQ(ui::PrimePitch(32749), 1320);
    EXPECT_LT(ui::PrimePitch(997), ui::PrimePitch(1009));
}

}  // namespace
