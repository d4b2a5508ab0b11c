// SPDX-License-Identifier: GPL-3.0-or-later
// The band's picture does not depend on how many threads the software
// rasteriser draws with, and the program's limit on them is in force when
// the view draws. Each picture is drawn by a child process of this test
// (the thread count is read once, when OpenGL is first used):
//
//   threadpixels_test --draw FILE [--limit]
//
// draws the fish over the hull with the propeller turning, whole then in
// partial frames, writes the band to FILE and prints the renderer and the
// number of llvmpipe threads; --limit calls limitRasteriserThreads() first,
// as the program does.
#include "framing.h"
#include "scene/palette.h"
#include "scene/rasteriserthreads.h"
#include "scene/scene.h"
#include "scene/sceneview.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace scene;
using scene::testing::kBand;
using scene::testing::kViewSize;

namespace {

// Threads of this process that llvmpipe started to rasterise.
int rasteriserThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("llvmpipe-")) ++n;
    }
    return n;
}

int draw(int argc, char** argv, const char* file, bool limit)
{
    if (limit) limitRasteriserThreads();
    QGuiApplication app(argc, argv);
    double now = 0;
    Scene s(SceneAssets::embedded(), [&] { return now; });
    s.bindMaterials();
    s.setPropellerPeriod(1);
    s.setPropellerTurning(true);
    s.setFishCrossingPeriod(10);
    s.setFishCrossing(true);
    now += 4.7; // the fish over the hull
    s.step();
    SceneView view(s, kViewSize, kBand);
    view.setFlags(Qt::FramelessWindowHint);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !QTest::qWaitFor([&] { return view.framesPainted() >= 1; })) return 2;
    QTest::qWait(50); // the fish texture, loaded after the first frame
    view.renderFrameAndFinish(SceneView::Frame::Whole);
    for (int frame = 0; frame < 5; ++frame) {
        now += 0.02;
        s.step();
        view.renderFrameAndFinish(SceneView::Frame::Changes);
    }
    if (!view.grabFramebuffer().convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(file), "PNG"))
        return 3;
    view.makeCurrent();
    const auto* renderer = reinterpret_cast<const char*>(view.context()->functions()->glGetString(GL_RENDERER));
    std::printf("renderer %s\nthreads %d\n", renderer ? renderer : "?", rasteriserThreads());
    return 0;
}

struct Drawn {
    QImage picture;
    QString renderer;
    int threads = -1;
};

// A child drawing with LP_NUM_THREADS set to threads (unset when empty).
Drawn drawnBy(const QString& dir, const QByteArray& threads, bool limit)
{
    const QString file = QStringLiteral("%1/band-%2%3.png").arg(dir, QString::fromLatin1(threads),
                                                                 limit ? QStringLiteral("-limited") : QString());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (threads.isEmpty())
        env.remove(QStringLiteral("LP_NUM_THREADS"));
    else
        env.insert(QStringLiteral("LP_NUM_THREADS"), QString::fromLatin1(threads));
    child.setProcessEnvironment(env);
    QStringList arguments{QStringLiteral("--draw"), file};
    if (limit) arguments << QStringLiteral("--limit");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Drawn drawn;
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning("child drawing with LP_NUM_THREADS=%s: exit %d, %s", threads.constData(), child.exitCode(),
                 child.readAllStandardError().constData());
        return drawn;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("renderer ")) drawn.renderer = QString::fromUtf8(line.mid(9));
        if (line.startsWith("threads ")) drawn.threads = line.mid(8).toInt();
    }
    drawn.picture = QImage(file);
    return drawn;
}

} // namespace

class ThreadPixelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void samePixels_data();
    void samePixels();
    void limitInForce();

private:
    QTemporaryDir dir_;
    Drawn reference_;
};

void ThreadPixelsTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Drawn on the calling thread alone.
    reference_ = drawnBy(dir_.path(), "0", false);
    QCOMPARE(reference_.picture.size(), kBand.size());
    if (!reference_.renderer.contains(QStringLiteral("llvmpipe")))
        QSKIP(qPrintable(QStringLiteral("not llvmpipe: %1").arg(reference_.renderer)));
    QCOMPARE(reference_.threads, 0);
    // Not an empty band: the submarine is in it.
    QImage background(reference_.picture.size(), reference_.picture.format());
    background.fill(kClearColour);
    QVERIFY(testing::differingPixels(reference_.picture, background) > 1000);
}

void ThreadPixelsTest::samePixels_data()
{
    QTest::addColumn<QByteArray>("threads");
    for (const char* n : {"1", "2", "3", "4", "8", "16"}) QTest::newRow(n) << QByteArray(n);
}

void ThreadPixelsTest::samePixels()
{
    QFETCH(QByteArray, threads);
    const Drawn drawn = drawnBy(dir_.path(), threads, false);
    QCOMPARE(drawn.threads, threads.toInt());
    QCOMPARE(drawn.picture.size(), reference_.picture.size());
    QCOMPARE(testing::differingPixels(drawn.picture, reference_.picture), 0);
}

void ThreadPixelsTest::limitInForce()
{
    const Drawn drawn = drawnBy(dir_.path(), {}, true);
    const int processors = QThread::idealThreadCount();
    QCOMPARE(drawn.threads, processors > 1 ? std::min(processors, kRasteriserThreads) : 0);
    QCOMPARE(testing::differingPixels(drawn.picture, reference_.picture), 0);
}

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--draw") == 0) {
            bool limit = false;
            for (int j = 1; j < argc; ++j) limit = limit || std::strcmp(argv[j], "--limit") == 0;
            return draw(argc, argv, argv[i + 1], limit);
        }
    QCoreApplication app(argc, argv);
    ThreadPixelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "threadpixels_test.moc"
