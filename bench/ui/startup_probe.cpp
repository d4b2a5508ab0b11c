// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the real program, seen from outside: starts it, then grabs
// the screen where its window appears (Xvfb places it at the top-left
// corner) as fast as it can, and reports the time from the start of the
// process until the layers are shown (light grey above row 380 and below
// row 635), until the band is painted (cornflower blue) and until the scene
// is drawn in it (the hull's grey at the band's centre).
//
// usage: startup_probe <program> [runs] [--cache kept|empty]   (prints one
// line per run, then the medians)
//
// With --cache, the program keeps its caches in a folder of the probe's
// own (XDG_CACHE_HOME), filled by one start left to run to its end first:
// "kept" then measures starts that find the picture of the scene's first
// frame the last start kept, "empty" starts that do not (the picture is
// removed before each; Mesa's shader cache stays, as on a second start).
#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool isGrey(QRgb c) { return qRed(c) >= 0xEC && qRed(c) <= 0xF4 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }
bool isBlue(QRgb c) { return c == qRgb(0x64, 0x95, 0xED); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe <program> [runs]\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const QString cache = argc > 4 && QByteArray(argv[3]) == "--cache" ? QString::fromLatin1(argv[4]) : QString();
    if (!cache.isEmpty() && cache != QLatin1String("kept") && cache != QLatin1String("empty")) {
        std::fprintf(stderr, "startup_probe: --cache kept or --cache empty\n");
        return 2;
    }
    QTemporaryDir cacheDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString picture = cacheDir.path() + QStringLiteral("/asservissement/scene-first-frame.png");
    if (!cache.isEmpty()) {
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheDir.path());
        // A whole start first: the picture and the shader cache written.
        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(program, {});
        QThread::sleep(4);
        first.terminate();
        first.waitForFinished(3000);
        if (!QFile::exists(picture)) std::fprintf(stderr, "startup_probe: no picture kept in %s\n", qPrintable(picture));
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    std::vector<double> layers, band, scene;
    for (int run = 0; run < runs; ++run) {
        // Let the screen be clear of the previous run.
        QThread::msleep(300);
        if (cache == QLatin1String("empty")) QFile::remove(picture);
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        double tLayers = -1, tBand = -1, tScene = -1;
        while (clock.elapsed() < 10000 && (tLayers < 0 || tBand < 0 || tScene < 0)) {
            QThread::usleep(2000); // leave the processor to the program and the X server
            const QImage shot = screen->grabWindow(0, 0, 0, 874, 690).toImage();
            const double t = clock.nsecsElapsed() / 1e6;
            if (shot.width() < 874 || shot.height() < 690) continue;
            if (tLayers < 0 && isGrey(shot.pixel(870, 370)) && isGrey(shot.pixel(870, 680)) && isGrey(shot.pixel(870, 30)))
                tLayers = t;
            if (tBand < 0 && isBlue(shot.pixel(2, 382)) && isBlue(shot.pixel(870, 633)))
                tBand = t;
            if (tScene < 0 && tBand >= 0) {
                const QRgb c = shot.pixel(437, 560);
                if (!isBlue(c) && qRed(c) > 40 && std::abs(qRed(c) - qBlue(c)) < 40) tScene = t;
            }
        }
        process.terminate();
        process.waitForFinished(3000);
        std::printf("run %d: layers %.0f ms, band %.0f ms, scene %.0f ms\n", run + 1, tLayers, tBand, tScene);
        layers.push_back(tLayers);
        band.push_back(tBand);
        scene.push_back(tScene);
    }
    std::printf("median: layers %.0f ms, band %.0f ms, scene %.0f ms (%d runs)\n", median(layers), median(band),
                median(scene), runs);
    return 0;
}
