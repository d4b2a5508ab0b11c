#include "core/study.h"

#include "core/floaterror.h"
#include "core/models.h"
#include "core/readout.h"

#include <utility>

namespace asserv {

namespace {

// Shows a run's start button again when the run leaves by an error, so the
// study stays usable; the error itself goes on to the error report.
class ButtonRestorer {
public:
    ButtonRestorer(StudyWindow& w, ButtonId b) : window_(w), button_(b) {}
    ~ButtonRestorer()
    {
        if (armed_) window_.setButtonVisible(button_, true);
    }
    void disarm() { armed_ = false; }
    ButtonRestorer(const ButtonRestorer&) = delete;
    ButtonRestorer& operator=(const ButtonRestorer&) = delete;

private:
    StudyWindow& window_;
    ButtonId button_;
    bool armed_ = true;
};

} // namespace

Study::Study(StudyWindow& window, std::string decimalSeparator)
    : window_(window), separator_(std::move(decimalSeparator))
{
}

std::string Study::readout(long double x) const { return readoutText(x, separator_); }

long double Study::sliderValue(SliderId id) const
{
    return static_cast<long double>(window_.sliderValue(id)); // exact widening
}

void Study::applyStartupState()
{
    t = divide(1.0L, sliderValue(SliderId::tau));
    t2 = divide(1.0L, sliderValue(SliderId::tau2));
    z2 = sliderValue(SliderId::coefamor);
}

void Study::writeStartupReadouts()
{
    window_.setReadoutText(ReadoutId::valeuranglefinal, readout(0) + kAngleUnit);
    window_.setReadoutText(ReadoutId::frequencefinale, readout(0) + kSpeedUnit);
}

void Study::gainChange()
{
    window_.setReadoutText(ReadoutId::valeurgain, readout(sliderValue(SliderId::gain)));
    g = sliderValue(SliderId::gain);
}

void Study::tauChange()
{
    window_.setReadoutText(ReadoutId::valeurtau, readout(sliderValue(SliderId::tau)));
    t = divide(1.0L, sliderValue(SliderId::tau));
}

void Study::gain2Change()
{
    window_.setReadoutText(ReadoutId::valeurgain2, readout(sliderValue(SliderId::gain2)));
    g2 = sliderValue(SliderId::gain2);
}

void Study::tau2Change()
{
    window_.setReadoutText(ReadoutId::valeurtau2, readout(sliderValue(SliderId::tau2)));
    t2 = divide(1.0L, sliderValue(SliderId::tau2));
}

void Study::coefamorChange()
{
    window_.setReadoutText(ReadoutId::valeurcoefamor, readout(sliderValue(SliderId::coefamor)));
    z2 = sliderValue(SliderId::coefamor);
}

void Study::vitesseangulaireChange()
{
    window_.setAnimationEnabled(AnimationId::animationhelice, false);
    window_.setAnimationEnabled(AnimationId::animationpoisson2, false);
    // The slider is read anew for each period.
    window_.setAnimationDuration(AnimationId::animationpoisson2,
        toSingle((1.0L - sliderValue(SliderId::vitesseangulaire) / 3000.0L) * 10.0L));
    window_.setAnimationDuration(AnimationId::animationhelice,
        toSingle(1.0L - sliderValue(SliderId::vitesseangulaire) / 3000.0L));
    window_.setReadoutText(ReadoutId::valeurvitesseangulaire, readout(sliderValue(SliderId::vitesseangulaire)));
}

void Study::vitesseangulaire2Change()
{
    window_.setReadoutText(ReadoutId::valeurvitesseangulaire2, readout(sliderValue(SliderId::vitesseangulaire2)));
}

void Study::tracerClick()
{
    window_.setAnimationEnabled(AnimationId::animationhelice, true);
    tracagecourbe();
}

void Study::tracer2Click() { tracagecourbe2(); }

void Study::tracagecourbe()
{
    window_.setButtonVisible(ButtonId::tracer, false);
    ButtonRestorer restorer(window_, ButtonId::tracer);

    j = sliderValue(SliderId::vitesseangulaire);
    long double i = 0, k = 0, l = 0;

    window_.seriesClear(SeriesId::Series1);
    window_.seriesClear(SeriesId::Series2);
    window_.seriesActivate(SeriesId::Series1);
    window_.seriesActivate(SeriesId::Series2);

    do {
        window_.seriesAddXY(SeriesId::Series2, static_cast<double>(i), static_cast<double>(j));
        i += 1;
    } while (i != 24);

    do {
        window_.seriesAddXY(SeriesId::Series1, static_cast<double>(l), static_cast<double>(k));
        l += 0.125L;
        k = firstOrderValue(l, g, t, j); // g and t are read afresh at every sample
        window_.setReadoutText(ReadoutId::frequencefinale, readout(k));
        window_.pause30ms();
        window_.processPendingEvents();
    } while (l != 24);

    restorer.disarm();
    window_.setButtonVisible(ButtonId::tracer, true);
    window_.setReadoutText(ReadoutId::frequencefinale, readout(k) + kSpeedUnit);

    // The propeller and the fish restart at the pace of the speed reached.
    window_.setAnimationEnabled(AnimationId::animationhelice, false);
    window_.setAnimationEnabled(AnimationId::animationpoisson2, false);
    const long double period = 1.0L - k / 3000.0L;
    window_.setAnimationDuration(AnimationId::animationhelice, toSingle(period));
    window_.setAnimationDuration(AnimationId::animationpoisson2, toSingle(period * 10.0L));
    window_.setAnimationEnabled(AnimationId::animationpoisson2, true);
    window_.setAnimationEnabled(AnimationId::animationhelice, true);
}

void Study::tracagecourbe2()
{
    window_.setButtonVisible(ButtonId::tracer2, false);
    ButtonRestorer restorer(window_, ButtonId::tracer2);

    j2 = sliderValue(SliderId::vitesseangulaire2);
    long double i2 = 0, k2 = 0, l2 = 0;
    SecondOrderEvaluator secondOrderValue;

    window_.seriesClear(SeriesId::LineSeries1);
    window_.seriesClear(SeriesId::LineSeries2);
    window_.seriesActivate(SeriesId::LineSeries1);
    window_.seriesActivate(SeriesId::LineSeries2);

    do {
        window_.seriesAddXY(SeriesId::LineSeries1, static_cast<double>(i2), static_cast<double>(j2));
        i2 += 1;
    } while (i2 != 24);

    do {
        window_.seriesAddXY(SeriesId::LineSeries2, static_cast<double>(l2), static_cast<double>(k2));
        l2 += 0.125L;
        k2 = secondOrderValue(l2, g2, z2, j2, t2); // g2, z2 and t2 are read afresh at every sample
        window_.setLampSupportAngle(toSingle(k2));
        window_.setReadoutText(ReadoutId::valeuranglefinal, readout(k2));
        window_.pause30ms();
        window_.processPendingEvents();
    } while (l2 != 24);

    restorer.disarm();
    window_.setButtonVisible(ButtonId::tracer2, true);
    window_.setReadoutText(ReadoutId::valeuranglefinal, readout(k2) + kAngleUnit);
}

} // namespace asserv
