// SPDX-License-Identifier: GPL-3.0-or-later
// The software rasteriser's thread count: set only when the user has not set
// it, never more than the processors the process may run on or
// kRasteriserThreads.
#include "scene/rasteriserthreads.h"

#include <QTest>
#include <QThread>

#include <algorithm>

using namespace scene;

namespace {

constexpr char kVariable[] = "LP_NUM_THREADS";

} // namespace

class RasteriserThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qunsetenv(kVariable); }
    void unsetIsLimited();
    void setByTheUserIsKept_data();
    void setByTheUserIsKept();
};

void RasteriserThreadsTest::unsetIsLimited()
{
    qunsetenv(kVariable);
    const int processors = QThread::idealThreadCount();
    const int expected = processors > 1 ? std::min(processors, kRasteriserThreads) : 0;
    QCOMPARE(limitRasteriserThreads(), expected);
    QCOMPARE(qgetenv(kVariable), QByteArray::number(expected));
    // Once set, a second call keeps it.
    QCOMPARE(limitRasteriserThreads(), expected);
}

void RasteriserThreadsTest::setByTheUserIsKept_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("inForce");
    QTest::newRow("none") << QByteArray("0") << 0;
    QTest::newRow("more than the limit") << QByteArray("12") << 12;
    QTest::newRow("one") << QByteArray("1") << 1;
    QTest::newRow("not a number") << QByteArray("many") << -1;
}

void RasteriserThreadsTest::setByTheUserIsKept()
{
    QFETCH(QByteArray, value);
    QFETCH(int, inForce);
    qputenv(kVariable, value);
    QCOMPARE(limitRasteriserThreads(), inForce);
    QCOMPARE(qgetenv(kVariable), value);
}

QTEST_GUILESS_MAIN(RasteriserThreadsTest)
#include "rasteriserthreads_test.moc"
