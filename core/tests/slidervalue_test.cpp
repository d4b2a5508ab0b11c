// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/readout.h"
#include "core/controls.h"
#include "core/slidervalue.h"

#include <gtest/gtest.h>

namespace {

using asserv::normaliseSliderValue;
using asserv::sliderSetting;

// Checks how a proposed slider position becomes the value the slider delivers. Each test looks a
// slider up by name, takes its range and passes proposals to normaliseSliderValue, which must
// clamp them to the ends and snap them to multiples of the step. The proposals are plain numbers
// or come from stepProposal. pointerProposal is checked by itself. Fractional results are compared
// as text through shown(), which narrows them to a float first, so the expected digits are those
// of the single-precision value.
std::string shown(double v) { return asserv::readoutText(static_cast<float>(v), ","); }

// Every value k of the fractional sliders, as the read-out then shows it.
struct StepCase {
    // Step number: gain is offered k × 0.1 and coefamor k × 0.11.
    int k;
    const char* gain;
    // Null where the row has no coefamor value to check.
    const char* coefamor;
};

class FractionalSteps : public testing::TestWithParam<StepCase> {};

TEST_P(FractionalSteps, DeliverTheTabulatedValues)
{
    const auto p = GetParam();
    // The optional is dereferenced unchecked, so the name must be a known slider.
    const auto gain = sliderSetting("gain")->range();
    const auto coefamor = sliderSetting("coefamor")->range();
    EXPECT_EQ(shown(normaliseSliderValue(gain, p.k * 0.1)), p.gain);
    if (p.coefamor) {
        // Step 0 would propose 0, below the minimum, so that row proposes the minimum 0.1 itself;
        // k = 3 proposes 0.33.
        const double proposal = p.k == 0 ? 0.1 : p.k * 0.11;
        EXPECT_EQ(shown(normaliseSliderValue(coefamor, proposal)), p.coefamor);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FractionalSteps, testing::Values(
    StepCase{0, "0", "0,100000001490116"},
    StepCase{1, "0,100000001490116", "0,109999999403954"},
    StepCase{2, "0,200000002980232", "0,219999998807907"},
    StepCase{3, "0,300000011920929", "0,329999983310699"},
    StepCase{4, "0,400000005960464", "0,439999997615814"},
    StepCase{5, "0,5", "0,550000011920929"},
    StepCase{6, "0,600000023841858", "0,659999966621399"},
    StepCase{7, "0,699999988079071", "0,769999980926514"},
    StepCase{8, "0,800000011920929", "0,879999995231628"},
    StepCase{9, "0,900000035762787", "0,990000009536743"},
    StepCase{10, "1", nullptr}));

TEST(SliderValue, StepsCountFromZeroNotFromTheMinimum)
{
    const auto coefamor = sliderSetting("coefamor")->range();
    // Right from the minimum proposes 0.21, which becomes 0.22.
    const double proposal = asserv::stepProposal(coefamor, coefamor.min, +1);
    EXPECT_NEAR(proposal, 0.21, 1e-7);
    EXPECT_EQ(proposal, double(static_cast<float>(proposal))); // rounded to a 32-bit real
    // 0.21 / 0.11 is about 1.9, which rounds to 2 steps: 0.22. Counted from the minimum, 0.21
    // would have stayed.
    EXPECT_EQ(shown(normaliseSliderValue(coefamor, proposal)), "0,219999998807907");
    // A little right of the left end snaps to the first multiple, 0.11.
    EXPECT_EQ(shown(normaliseSliderValue(coefamor, 0.1 + 0.89 * 0.05)), "0,109999999403954");
}

TEST(SliderValue, ClampsAndSnapsToTheEnds)
{
    const auto gain = sliderSetting("gain")->range();
    EXPECT_EQ(normaliseSliderValue(gain, -3), 0.0);
    EXPECT_EQ(normaliseSliderValue(gain, 7), 1.0);
    EXPECT_EQ(normaliseSliderValue(gain, 0.999), 1.0); // 10 × step exceeds 1: clamped
    const auto incl = sliderSetting("inclinaisonlampe")->range();
    EXPECT_EQ(normaliseSliderValue(incl, -100), -45.0);
    // -42.4 / 5 = -8.48 rounds to -8 steps, so -40.
    EXPECT_EQ(normaliseSliderValue(incl, -42.4), -40.0);
    EXPECT_EQ(normaliseSliderValue(incl, 2.5), 0.0); // a half goes to the even multiple
    EXPECT_EQ(normaliseSliderValue(incl, 7.5), 10.0);
}

TEST(SliderValue, WholeNumberSlidersDeliverExactValues)
{
    for (const char* name : {"tau", "vitesseangulaire", "vitesseangulaire2", "rotationsousmarin"}) {
        const auto s = *sliderSetting(name);
        const auto r = s.range();
        for (double v = r.min; v <= r.max; v += r.frequency) {
            // A third of a step too far falls back to v; at r.max the proposal lies past the end
            // and is clamped.
            EXPECT_EQ(normaliseSliderValue(r, v + r.frequency * 0.3), v) << name;
            // The step proposal isn't clamped: from r.max it may leave the range, and
            // normaliseSliderValue brings it back.
            EXPECT_EQ(asserv::stepProposal(r, v, +1), v + r.frequency) << name;
        }
    }
}

TEST(SliderValue, PointerPositionMapsAcrossTheTrackLessTheThumb)
{
    const auto r = sliderSetting("vitesseangulaire")->range();
    EXPECT_EQ(asserv::pointerProposal(r, 0, 169, 11), 0.0);
    // The thumb's centre travels from 5.5 to 163.5, half a thumb in from each end.
    EXPECT_EQ(asserv::pointerProposal(r, 5.5, 169, 11), 0.0);
    EXPECT_EQ(asserv::pointerProposal(r, 163.5, 169, 11), 3000.0);
    EXPECT_EQ(asserv::pointerProposal(r, 500, 169, 11), 3000.0);
    // (84.5 - 5.5) / 158 is one half, so half of 3000.
    EXPECT_DOUBLE_EQ(asserv::pointerProposal(r, 84.5, 169, 11), 1500.0);
}

TEST(SliderValue, UnknownSliderHasNoSetting) { EXPECT_FALSE(sliderSetting("volume").has_value()); }

} // namespace
