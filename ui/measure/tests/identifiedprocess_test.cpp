// SPDX-License-Identifier: GPL-3.0-or-later
// The identified models as the correction window's process: each model's
// parameters where the process has them, Strejc's n first orders exactly
// for n = 1 and 2 and by their first two moments beyond, a negative delay
// taken as none and said.
#include "ui/measure/identifiedprocess.h"
#include "ui/measure/identificationtexts.h"

#include <QtTest>

#include <cmath>

using asserv::identifiedProcess;
using asserv::loop::ProcessKind;
namespace measure = asserv::measure;

namespace {

measure::Identification identification(measure::Model model, std::initializer_list<std::pair<const char*, double>> values)
{
    measure::Identification i;
    i.model = model;
    for (const auto& [key, value] : values) {
        measure::Parameter p;
        p.key = key;
        p.value = value;
        i.parameters.push_back(p);
    }
    return i;
}

} // namespace

class IdentifiedProcessTest : public QObject {
    Q_OBJECT

private slots:
    void eachModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<double>("order");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("tau");
        QTest::addColumn<double>("damping");
        QTest::addColumn<double>("omega0");
        QTest::addColumn<bool>("integrator");
        QTest::addColumn<double>("delay");
        QTest::addColumn<bool>("approximated");
        const int first = int(ProcessKind::firstOrder), second = int(ProcessKind::secondOrder);
        using M = measure::Model;
        // Parameters given below: gain 2.5, tau 0.4, delay 0.3, damping 0.35, omega0 6.
        QTest::newRow("first order") << int(M::firstOrder) << 0.0 << first << 0.4 << 0.0 << 0.0 << false << 0.0 << false;
        QTest::newRow("first order with a delay") << int(M::firstOrderDelay) << 0.0 << first << 0.4 << 0.0 << 0.0 << false
                                                  << 0.3 << false;
        QTest::newRow("integrator") << int(M::integrator) << 0.0 << first << 0.4 << 0.0 << 0.0 << true << 0.0 << false;
        QTest::newRow("second order") << int(M::secondOrder) << 0.0 << second << 0.0 << 0.35 << 6.0 << false << 0.0 << false;
        QTest::newRow("Strejc n = 1") << int(M::strejc) << 1.0 << first << 0.4 << 0.0 << 0.0 << false << 0.3 << false;
        QTest::newRow("Strejc n = 2") << int(M::strejc) << 2.0 << second << 0.0 << 1.0 << 2.5 << false << 0.3 << false;
        // n = 4: two equal poles of τ2 = τ √(n/2) (same spread nτ²), the rest
        // of the mean time nτ in the delay: 0.3 + 4·0.4 − 2·0.4·√2.
        QTest::newRow("Strejc n = 4") << int(M::strejc) << 4.0 << second << 0.0 << 1.0 << 1.0 / (0.4 * std::sqrt(2.0))
                                      << false << 0.3 + 1.6 - 0.8 * std::sqrt(2.0) << true;
    }
    void eachModel()
    {
        QFETCH(int, model);
        QFETCH(double, order);
        QFETCH(int, kind);
        QFETCH(double, tau);
        QFETCH(double, damping);
        QFETCH(double, omega0);
        QFETCH(bool, integrator);
        QFETCH(double, delay);
        QFETCH(bool, approximated);
        const auto i = identification(measure::Model(model), {{"gain", 2.5},
                                                               {"tau", 0.4},
                                                               {"delay", 0.3},
                                                               {"order", order},
                                                               {"damping", 0.35},
                                                               {"omega0", 6}});
        const asserv::IdentifiedProcess p = identifiedProcess(i);
        QCOMPARE(int(p.process.kind), kind);
        QCOMPARE(double(p.process.gain), 2.5);
        QCOMPARE(p.process.integrator, integrator);
        QVERIFY(std::abs(double(p.process.delay) - delay) < 1e-12);
        if (kind == int(ProcessKind::firstOrder)) {
            QCOMPARE(double(p.process.tau), tau);
        } else {
            QCOMPARE(double(p.process.damping), damping);
            QVERIFY(std::abs(double(p.process.omega0) - omega0) < 1e-12);
        }
        QCOMPARE(!p.approximation.isEmpty(), approximated);
        if (approximated) QVERIFY2(p.approximation.contains(QStringLiteral("Strejc d'ordre 4")), qPrintable(p.approximation));
    }

    // Strejc beyond n = 2 keeps the response's mean time and spread: the
    // process's impulse response has the same first two moments.
    void strejcKeepsTheMoments()
    {
        for (int n = 3; n <= 10; ++n) {
            const double tau = 0.7, delay = 0.1;
            const auto p = identifiedProcess(identification(measure::Model::strejc, {{"gain", 1}, {"tau", tau}, {"delay", delay}, {"order", double(n)}})).process;
            const double tau2 = double(1 / p.omega0);
            QVERIFY(std::abs(double(p.delay) + 2 * tau2 - (delay + n * tau)) < 1e-12);
            QVERIFY(std::abs(2 * tau2 * tau2 - n * tau * tau) < 1e-12);
            QVERIFY(p.delay >= 0);
        }
    }

    // A fit without an input column may put the response's start before
    // the step given: the process takes no delay, and says so.
    void negativeDelayTakenAsNone()
    {
        const auto p = identifiedProcess(identification(measure::Model::firstOrderDelay, {{"gain", 1}, {"tau", 2}, {"delay", -0.05}}));
        QCOMPARE(double(p.process.delay), 0.0);
        QVERIFY2(p.approximation.contains(QStringLiteral("négatif")), qPrintable(p.approximation));
    }

    void missingParameterThrows()
    {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 identifiedProcess(identification(measure::Model::secondOrder, {{"gain", 1}, {"damping", 0.5}})));
    }

    // The correction window is given the least squares only when every
    // value of the process stands; otherwise the graphical method, and why.
    void modelToCorrectSetsAsideWhatDoesNotStand_data()
    {
        QTest::addColumn<QString>("flagged"); // a parameter of the fit marked, or none
        QTest::addColumn<bool>("diverged");
        QTest::addColumn<bool>("fitTaken");
        QTest::addColumn<QString>("why"); // in the sentence, empty when taken
        QTest::newRow("every value stands") << QString() << false << true << QString();
        QTest::newRow("the delay negative") << QStringLiteral("delay") << false << false
                                            << QStringLiteral("n'identifient pas %1").arg(measure::parameterName("delay"));
        QTest::newRow("tau's interval too wide") << QStringLiteral("tau") << false << false
                                                 << QStringLiteral("n'identifient pas %1").arg(measure::parameterName("tau"));
        QTest::newRow("t0 is not the process's") << QStringLiteral("t0") << false << true << QString();
        QTest::newRow("no convergence") << QString() << true << false << QStringLiteral("n'ont pas convergé");
    }

    void modelToCorrectSetsAsideWhatDoesNotStand()
    {
        QFETCH(QString, flagged);
        QFETCH(bool, diverged);
        QFETCH(bool, fitTaken);
        QFETCH(QString, why);
        const auto values = {std::pair<const char*, double>{"gain", 2.5}, {"tau", 0.4}, {"delay", 0.3}, {"t0", 1.0}};
        const measure::Identification graphical = identification(measure::Model::firstOrderDelay, values);
        measure::Identification fit = identification(measure::Model::firstOrderDelay, values);
        fit.leastSquares = true;
        for (measure::Parameter& p : fit.parameters)
            if (QString::fromStdString(p.key) == flagged) p.status = measure::ParameterStatus::intervalWiderThanValue;
        if (diverged) fit.warnings.push_back(measure::Warning::fitDidNotConverge);
        const asserv::ModelToCorrect chosen = asserv::modelToCorrect(graphical, fit);
        QCOMPARE(chosen.leastSquares, fitTaken);
        QCOMPARE(chosen.chosen == &graphical, !fitTaken);
        if (why.isEmpty()) QVERIFY(chosen.setAside.isEmpty());
        else QVERIFY2(chosen.setAside.contains(why), qPrintable(chosen.setAside));
        // Without a fit, the graphical method, nothing to say.
        const asserv::ModelToCorrect alone = asserv::modelToCorrect(graphical, std::nullopt);
        QVERIFY(alone.chosen == &graphical && !alone.leastSquares && alone.setAside.isEmpty());
    }
};

QTEST_GUILESS_MAIN(IdentifiedProcessTest)
#include "identifiedprocess_test.moc"
