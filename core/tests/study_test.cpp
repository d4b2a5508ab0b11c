// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/floaterror.h"
#include "core/study.h"
#include "recordingwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using asserv::Animation;
using asserv::ButtonId;
using asserv::ReadoutId;
using asserv::testing::SeriesKey;
using asserv::SliderId;
using asserv::Study;
using asserv::testing::RecordingWindow;

// A study in a window just built: sliders at their start-up positions, the
// start-up state applied and the start-up read-outs written.
class StudyFixture : public testing::Test {
protected:
    // The log and the history are cleared last, so that a test can compare the whole log and count
    // history entries from zero. The readouts map keeps its start-up texts.
    StudyFixture()
    {
        study.applyStartupState();
        study.writeStartupReadouts();
        window.log.clear();
        window.readoutHistory.clear();
    }
    // Puts the slider in place, then runs its handler, which takes no argument and reads the
    // position from the window. Tests that assign window.sliders directly move a slider without
    // its handler; that is enough for a setpoint, which the run reads itself.
    void move(SliderId slider, float value, void (Study::*handler)())
    {
        window.sliders[slider] = value;
        (study.*handler)();
    }
    // Returns the highest ordinate of a series and, through at, the abscissa of the first point
    // that reaches it. The series must exist and hold at least one point.
    long double largest(SeriesKey s, double* at = nullptr) const
    {
        const auto& pts = window.points.at(s);
        auto it = std::max_element(pts.begin(), pts.end(), [](auto a, auto b) { return a.second < b.second; });
        if (at) *at = it->first;
        return it->second;
    }

    // Declared before study, which is built on it and keeps using it: members are constructed in
    // this order and destroyed in reverse.
    RecordingWindow window;
    Study study{window, ","};
};

TEST(StudyStartup, ParametersAgreeWithTheSlidersWithoutWritingReadouts)
{
    RecordingWindow window;
    Study study(window, ",");
    // Before applyStartupState every parameter is zero, whatever the sliders show.
    for (long double p : {study.g, study.t, study.j, study.g2, study.t2, study.j2, study.z2})
        EXPECT_EQ(p, 0.0L);
    study.applyStartupState();
    // t holds the inverse of the tau slider's value, here 1 / 1.
    EXPECT_EQ(study.t, 1.0L);
    EXPECT_EQ(study.t2, 1.0L);
    // The slider delivers a float, so the member is 0.1f widened and not 0.1L.
    EXPECT_EQ(study.z2, static_cast<long double>(0.1f));
    EXPECT_EQ(study.g, 0.0L);
    EXPECT_EQ(study.g2, 0.0L);
    // Applying the state sets members only; the texts appear with the separate call below.
    EXPECT_TRUE(window.readouts.empty());

    study.writeStartupReadouts();
    EXPECT_EQ(window.readouts[ReadoutId::valeuranglefinal], "0 degrès");
    EXPECT_EQ(window.readouts[ReadoutId::frequencefinale], "0  tr/mn");
}

TEST_F(StudyFixture, ParameterHandlersWriteTheReadoutThenTheMember)
{
    // The read-out is written while the member still holds its old value.
    study.g = 0.25L;
    // No gain is negative, so a value of -1 left here would show that the read-out was never
    // written.
    long double gAtReadout = -1;
    // Samples the member at the very moment the read-out is written, to pin the order of the two.
    window.onReadout = [&](ReadoutId) { gAtReadout = study.g; };
    move(SliderId::gain, 0.1f, &Study::gainChange);
    EXPECT_EQ(gAtReadout, 0.25L);
    EXPECT_EQ(window.readouts[ReadoutId::valeurgain], "0,100000001490116");
    // The exact decimal expansion of 0.1f: widening to extended precision adds no rounding.
    EXPECT_EQ(study.g, 0.100000001490116119384765625L);
    // Detached so that the later moves no longer overwrite gAtReadout.
    window.onReadout = nullptr;

    move(SliderId::gain, 0.9000000357627869f, &Study::gainChange);
    EXPECT_EQ(window.readouts[ReadoutId::valeurgain], "0,900000035762787");
    move(SliderId::tau, 3.0f, &Study::tauChange);
    EXPECT_EQ(window.readouts[ReadoutId::valeurtau], "3");
    // The division is done in extended precision: the float 3 is exact, and 1/3 isn't rounded to
    // single.
    EXPECT_EQ(study.t, 1.0L / 3.0L);
    move(SliderId::tau2, 5.0f, &Study::tau2Change);
    EXPECT_EQ(window.readouts[ReadoutId::valeurtau2], "5");
    EXPECT_EQ(study.t2, 0.2L);
    move(SliderId::gain2, 0.5f, &Study::gain2Change);
    EXPECT_EQ(window.readouts[ReadoutId::valeurgain2], "0,5");
    EXPECT_EQ(study.g2, 0.5L);
    move(SliderId::coefamor, 0.55f, &Study::coefamorChange);
    EXPECT_EQ(window.readouts[ReadoutId::valeurcoefamor], "0,550000011920929");
    EXPECT_EQ(study.z2, 0.550000011920928955078125L);
    move(SliderId::vitesseangulaire2, 250.0f, &Study::vitesseangulaire2Change);
    EXPECT_EQ(window.readouts[ReadoutId::valeurvitesseangulaire2], "250");
    // The handler writes only the read-out; j2 takes the setpoint when tracer2Click runs.
    EXPECT_EQ(study.j2, 0.0L);
}

TEST_F(StudyFixture, SetpointSpeedStopsTheSceneAndSetsItsPeriods)
{
    move(SliderId::vitesseangulaire, 1500.0f, &Study::vitesseangulaireChange);
    // Both animations are disabled before their periods change, and the handler doesn't enable
    // them again: only a run does.
    EXPECT_EQ(window.log, (std::vector<std::string>{"disable propeller", "disable fish-crossing", "period fish-crossing", "period propeller",
                                                    "readout valeurvitesseangulaire 1500"}));
    // 1 - 1500 / 3000 = 0.5; the fish crossing takes ten times as long. A higher speed gives a
    // shorter period.
    EXPECT_EQ(window.animationPeriod[Animation::propeller], 0.5f);
    EXPECT_EQ(window.animationPeriod[Animation::fishCrossing], 5.0f);
    EXPECT_EQ(study.j, 0.0L); // the setpoint is read by the next run
}

TEST_F(StudyFixture, FirstOrderRunRightAfterStartupLiesOnZero)
{
    // Set without the handler, since the run reads this slider itself. The gain is still 0 from
    // start-up, so the response must be 0 whatever the setpoint.
    window.sliders[SliderId::vitesseangulaire] = 1000.0f;
    study.tracerClick();
    // One setpoint point per unit of time, 0 to 23.
    ASSERT_EQ(window.points[asserv::testing::firstOrderSetpoint].size(), 24u);
    // Eight samples per unit of time over 24 units.
    ASSERT_EQ(window.points[asserv::testing::firstOrderResponse].size(), 192u);
    for (auto [x, y] : window.points[asserv::testing::firstOrderResponse]) EXPECT_EQ(y, 0.0);
    const auto& history = window.readoutHistory[ReadoutId::frequencefinale];
    // One text per sample, plus the final one with its unit.
    ASSERT_EQ(history.size(), 193u);
    for (std::size_t i = 0; i < 192; ++i) EXPECT_EQ(history[i], "0");
    EXPECT_EQ(window.readouts[ReadoutId::frequencefinale], "0  tr/mn");
    // A final value of 0 gives 1 - 0 / 3000 = 1, and ten times that for the fish.
    EXPECT_EQ(window.animationPeriod[Animation::propeller], 1.0f);
    EXPECT_EQ(window.animationPeriod[Animation::fishCrossing], 10.0f);
    EXPECT_TRUE(window.animationEnabled[Animation::propeller]);
    EXPECT_TRUE(window.animationEnabled[Animation::fishCrossing]);
}

TEST_F(StudyFixture, FirstOrderRunFollowsItsStepsInOrder)
{
    move(SliderId::gain, 1.0f, &Study::gainChange);
    move(SliderId::tau, 2.0f, &Study::tauChange);
    window.sliders[SliderId::vitesseangulaire] = 1000.0f;
    // Drops the read-outs that the two moves logged, so that the log holds the run alone.
    window.log.clear();
    study.tracerClick();

    std::vector<std::string> expected{"enable propeller", "hide tracer", "clear first-order response", "clear first-order setpoint",
                                      "activate first-order response", "activate first-order setpoint"};
    for (int i = 0; i < 24; ++i) expected.push_back("add first-order setpoint");
    // The texts come from the run itself, so the log comparison checks their order; their values
    // are checked separately further down.
    const auto& history = window.readoutHistory[ReadoutId::frequencefinale];
    // Each sample adds its point, writes the read-out, pauses, then lets the window handle events
    // once. Code hooked on the pass therefore sees the current sample's point already drawn.
    for (int s = 0; s < 192; ++s) {
        expected.push_back("add first-order response");
        expected.push_back("readout frequencefinale " + history[s]);
        expected.push_back("pause");
        expected.push_back("pass");
    }
    // The button comes back before the final text. The animations are then stopped, given their
    // new periods and started again, in that order.
    for (const char* line : {"show tracer", "readout frequencefinale 999,993855787647  tr/mn", "disable propeller",
                             "disable fish-crossing", "period propeller", "period fish-crossing", "enable fish-crossing",
                             "enable propeller"})
        expected.push_back(line);
    EXPECT_EQ(window.log, expected);

    const auto& setpoint = window.points[asserv::testing::firstOrderSetpoint];
    for (int i = 0; i < 24; ++i) EXPECT_EQ(setpoint[i], (std::pair<double, double>(i, 1000.0)));
    const auto& response = window.points[asserv::testing::firstOrderResponse];
    EXPECT_EQ(response.front(), (std::pair<double, double>(0.0, 0.0)));
    // The last sample is number 191, at 191 / 8 = 23.875.
    EXPECT_EQ(response.back().first, 23.875);
    EXPECT_NEAR(response.back().second, 999.993459520, 5e-10);
    // The read-out runs one sample ahead of the point just added: the first point is 0 at time 0,
    // while the text already gives time 0.125, 1000 × (1 - exp(-0.125 / 2)) = 60.587.
    EXPECT_EQ(history[0], "60,5869371865242");
    // Sample 7 shows time 1: 1000 × (1 - exp(-0.5)) = 393.469.
    EXPECT_EQ(history[7], "393,469340287367");
    EXPECT_EQ(history[191], "999,993855787647");
    EXPECT_EQ(window.pauses, 192);
    EXPECT_EQ(window.passes, 192);
    EXPECT_EQ(study.j, 1000.0L);
    // Periods from the final value, in extended precision then single.
    const long double k = 1000.0L * (1.0L - std::exp(-24.0L * 0.5L));
    EXPECT_EQ(window.animationPeriod[Animation::propeller], static_cast<float>(1.0L - k / 3000.0L));
    EXPECT_EQ(window.animationPeriod[Animation::fishCrossing],
              static_cast<float>((1.0L - k / 3000.0L) * 10.0L));
}

TEST_F(StudyFixture, FirstOrderRunWithUnitTimeConstant)
{
    move(SliderId::gain, 1.0f, &Study::gainChange);
    // Tau goes to 2 and back to 1, so the unit constant is set by the handler and not left over
    // from start-up.
    move(SliderId::tau, 2.0f, &Study::tauChange);
    move(SliderId::tau, 1.0f, &Study::tauChange);
    EXPECT_EQ(study.t, 1.0L);
    window.sliders[SliderId::vitesseangulaire] = 1000.0f;
    study.tracerClick();
    const auto& history = window.readoutHistory[ReadoutId::frequencefinale];
    EXPECT_EQ(history[0], "117,503097415405");
    // Time 1 with tau 1: 1000 × (1 - exp(-1)) = 632.12.
    EXPECT_EQ(history[7], "632,120558828558");
    EXPECT_EQ(window.readouts[ReadoutId::frequencefinale], "999,999999962249  tr/mn");
}

TEST_F(StudyFixture, SecondOrderRunMovesTheLampAtEverySample)
{
    move(SliderId::gain2, 1.0f, &Study::gain2Change);
    move(SliderId::coefamor, 0.55f, &Study::coefamorChange);
    window.sliders[SliderId::vitesseangulaire2] = 90.0f;
    window.log.clear();
    study.tracer2Click();

    std::vector<std::string> expected{"hide tracer2", "clear second-order setpoint", "clear second-order response",
                                      "activate second-order setpoint", "activate second-order response"};
    for (int i = 0; i < 24; ++i) expected.push_back("add second-order setpoint");
    const auto& history = window.readoutHistory[ReadoutId::valeuranglefinal];
    // Each sample turns the lamp after adding its point and before writing the angle, so point,
    // lamp and text are all done when the pause begins.
    for (int s = 0; s < 192; ++s)
        for (const std::string& line : {std::string("add second-order response"), std::string("lamp"),
                                        "readout valeuranglefinal " + history[s],
                                        std::string("pause"), std::string("pass")})
            expected.push_back(line);
    expected.push_back("show tracer2");
    expected.push_back("readout valeuranglefinal 89,9998367727767 degrès");
    EXPECT_EQ(window.log, expected);

    EXPECT_EQ(history[0], "0,671110035091169");
    EXPECT_EQ(history[7], "29,8022026752957");
    double peakTime = 0;
    // With damping 0.55 the overshoot is exp(-π × 0.55 / √(1 - 0.55²)), about 12.6 % of 90, which
    // gives a peak near 101.37.
    EXPECT_NEAR(largest(asserv::testing::secondOrderResponse, &peakTime), 101.368392963, 5e-10);
    // The continuous peak lies at π / √(1 - 0.55²), about 3.76; the nearest sample is number 30,
    // at 3.75.
    EXPECT_EQ(peakTime, 3.75);
    ASSERT_EQ(window.lampAngles.size(), 192u);
    EXPECT_EQ(window.lampAngles.back(), 89.9998367727767f);
    // The lamp gets the value of the read-out, one sample ahead of the curve: its first angle is
    // 0.671 and not the first point's 0.
    EXPECT_EQ(window.lampAngles.front(), static_cast<float>(0.671110035091169L));
}

TEST_F(StudyFixture, ZeroDampingFailsAtTheFirstSampleAndShowsTheButtonAgain)
{
    study.z2 = 0; // as before the damping slider was ever moved
    window.sliders[SliderId::vitesseangulaire2] = 90.0f;
    // A known text, to show that the failed run leaves the read-out alone.
    window.readouts[ReadoutId::valeuranglefinal] = "0 degrès";
    try {
        study.tracer2Click();
        FAIL() << "the run should fail";
    } catch (const asserv::FloatError& e) {
        EXPECT_STREQ(e.what(), "Division par zéro en virgule flottante");
    }
    // The setpoint curve is complete before the first response value is computed.
    EXPECT_EQ(window.points[asserv::testing::secondOrderSetpoint].size(), 24u);
    // The point at time 0 is added before the computation that fails, so it stays on the chart.
    EXPECT_EQ(window.points[asserv::testing::secondOrderResponse], (std::vector<std::pair<double, double>>{{0.0, 0.0}}));
    EXPECT_TRUE(window.lampAngles.empty());
    EXPECT_EQ(window.readouts[ReadoutId::valeuranglefinal], "0 degrès");
    // The setpoint was already taken when the run failed.
    EXPECT_EQ(study.j2, 90.0L);
    // The button hidden at the start of the run must return even when an exception leaves it;
    // otherwise the user couldn't start another run.
    EXPECT_TRUE(window.buttonVisible[ButtonId::tracer2]);
    // The failure comes before the first sample's pass.
    EXPECT_EQ(window.passes, 0);

    // Later computations are unaffected.
    move(SliderId::coefamor, 0.55f, &Study::coefamorChange);
    move(SliderId::gain2, 1.0f, &Study::gain2Change);
    study.tracer2Click();
    EXPECT_EQ(window.readouts[ReadoutId::valeuranglefinal], "89,9998367727767 degrès");
}

TEST_F(StudyFixture, ZeroSetpointGivesZeroOnBothPages)
{
    // Both gains are raised from 0 so that the zero results come from the setpoints and not from
    // the gains.
    move(SliderId::gain, 1.0f, &Study::gainChange);
    move(SliderId::gain2, 1.0f, &Study::gain2Change);
    study.tracerClick();
    study.tracer2Click();
    EXPECT_EQ(window.readouts[ReadoutId::frequencefinale], "0  tr/mn");
    EXPECT_EQ(window.readouts[ReadoutId::valeuranglefinal], "0 degrès");
    EXPECT_EQ(largest(asserv::testing::firstOrderResponse), 0.0L);
    EXPECT_EQ(largest(asserv::testing::secondOrderResponse), 0.0L);
}

TEST_F(StudyFixture, SecondOrderRunNestedInAFirstOrderPass)
{
    move(SliderId::gain, 1.0f, &Study::gainChange);
    move(SliderId::gain2, 1.0f, &Study::gain2Change);
    move(SliderId::coefamor, 0.55f, &Study::coefamorChange);
    window.sliders[SliderId::vitesseangulaire] = 1000.0f;
    window.sliders[SliderId::vitesseangulaire2] = 90.0f;
    std::size_t firstOrderPointsDuringNested = 0;
    bool tracerHiddenDuringNested = false;
    // The nested run's passes call this hook too. They carry the same count on, so 50 comes up
    // only once and the nesting stops at one level.
    window.onPass = [&](int pass) {
        if (pass == 50) {
            firstOrderPointsDuringNested = window.points[asserv::testing::firstOrderResponse].size();
            // Runs the whole second-order study inside one pass of the first; tracerClick resumes
            // when it returns.
            study.tracer2Click();
            tracerHiddenDuringNested = !window.buttonVisible[ButtonId::tracer];
            // The outer run is suspended meanwhile and adds no point.
            EXPECT_EQ(window.points[asserv::testing::firstOrderResponse].size(), firstOrderPointsDuringNested);
        }
    };
    study.tracerClick();
    // Passes count from 1 and each follows its point, so pass 50 sees 50 points.
    EXPECT_EQ(firstOrderPointsDuringNested, 50u);
    EXPECT_TRUE(tracerHiddenDuringNested);
    EXPECT_EQ(window.points[asserv::testing::firstOrderResponse].size(), 192u);
    EXPECT_EQ(window.points[asserv::testing::secondOrderResponse].size(), 192u);
    // 192 passes for each of the two runs.
    EXPECT_EQ(window.passes, 384);
    EXPECT_TRUE(window.buttonVisible[ButtonId::tracer]);
    EXPECT_TRUE(window.buttonVisible[ButtonId::tracer2]);
    EXPECT_EQ(window.readouts[ReadoutId::frequencefinale], "999,999999962249  tr/mn");
    EXPECT_EQ(window.readouts[ReadoutId::valeuranglefinal], "89,9998367727767 degrès");
}

TEST_F(StudyFixture, FailingNestedRunLeavesTheOuterRunToFinish)
{
    move(SliderId::gain, 1.0f, &Study::gainChange);
    // Makes the nested run fail at its first sample, with a division by zero.
    study.z2 = 0;
    window.sliders[SliderId::vitesseangulaire] = 1000.0f;
    std::vector<std::string> reported;
    window.onPass = [&](int pass) {
        // One nested attempt is enough; the other passes go straight on.
        if (pass != 10) return;
        try { // what the window's error report does around every dispatched event
            study.tracer2Click();
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    };
    study.tracerClick();
    EXPECT_EQ(reported, (std::vector<std::string>{"Division par zéro en virgule flottante"}));
    // The exception stopped at the hook's catch, so the outer run still draws all its points.
    EXPECT_EQ(window.points[asserv::testing::firstOrderResponse].size(), 192u);
    EXPECT_EQ(window.readouts[ReadoutId::frequencefinale], "999,999999962249  tr/mn");
    EXPECT_TRUE(window.buttonVisible[ButtonId::tracer2]);
}

TEST_F(StudyFixture, GainChangedMidRunAppliesFromTheNextSample)
{
    move(SliderId::gain, 1.0f, &Study::gainChange);
    window.sliders[SliderId::vitesseangulaire] = 1000.0f;
    window.onPass = [&](int pass) {
        // Pass 96 comes after the value for time 12 was computed with gain 1, so the change first
        // shows at time 12.125.
        if (pass == 96) move(SliderId::gain, 0.5f, &Study::gainChange);
    };
    study.tracerClick();
    const auto& response = window.points[asserv::testing::firstOrderResponse];
    // Points 1..96 were computed with gain 1, the rest with gain 0.5.
    EXPECT_DOUBLE_EQ(response[96].second, 1000.0 * (1 - std::exp(-12.0)));
    // 97 / 8 = 12.125. The sample is computed afresh from the current gain, so the curve drops at
    // once from nearly 1000 to nearly 500.
    EXPECT_DOUBLE_EQ(response[97].second, 500.0 * (1 - std::exp(-12.125)));
    EXPECT_EQ(window.readouts[ReadoutId::frequencefinale], "499,999999981124  tr/mn");
}

TEST_F(StudyFixture, SetpointIsReadOnceAtTheStartOfARun)
{
    move(SliderId::gain, 1.0f, &Study::gainChange);
    window.sliders[SliderId::vitesseangulaire] = 1000.0f;
    window.onPass = [&](int pass) {
        // Moved after three samples, when the run already holds its setpoint; unlike the gain, it
        // must have no effect.
        if (pass == 3) window.sliders[SliderId::vitesseangulaire] = 3000.0f;
    };
    study.tracerClick();
    EXPECT_EQ(study.j, 1000.0L);
    EXPECT_EQ(window.points[asserv::testing::firstOrderSetpoint].back().second, 1000.0);
}

} // namespace
