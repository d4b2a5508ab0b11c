// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's first frame kept from one start to the next: what the screen
// shows in the band from the window's first paint until the live view has
// drawn, the picture kept, and pictures that must not be shown (from other
// conditions, or damaged). The screen is read at every pass of the event
// loop while the window starts, as a viewer would see it.
#include "core/version.h"
#include "scene/glprobe.h"
#include "scene/keptframe.h"
#include "scene/palette.h"
#include "scene/scene.h"
#include "scene/sceneview.h"
#include "ui/mainwindow.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

using asserv::MainWindow;

namespace {

const QRgb kRed = qRgb(0xFF, 0, 0);

// The window's pixels as the X server shows them (the scene's view, a
// child window, included), in device pixels, read over a connection of
// its own: from any thread, as a viewer would see them. Null when the
// window cannot be read (not mapped yet).
QImage windowOnScreen(xcb_connection_t* connection, xcb_window_t window, const QSize& size)
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(size.width()),
                      uint16_t(size.height()), ~0u),
        nullptr);
    if (!reply) return {};
    QImage image;
    // 24-bit colour held in 32-bit words, as the tests' display has it.
    if (reply->depth >= 24 && xcb_get_image_data_length(reply) == size.width() * size.height() * 4)
        image = QImage(xcb_get_image_data(reply), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32)
                    .copy();
    std::free(reply);
    return image;
}

QImage windowOnScreen(MainWindow& w)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const QSize size = (QSizeF(w.size()) * w.devicePixelRatioF()).toSize();
    QImage image = windowOnScreen(connection, xcb_window_t(w.winId()), size);
    xcb_disconnect(connection);
    image.setDevicePixelRatio(w.devicePixelRatioF());
    return image;
}

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0) return false;
    return true;
}

// The band's part of a picture of the window, in device pixels.
QImage bandOf(const QImage& window)
{
    const qreal dpr = window.devicePixelRatio();
    const QRect band = MainWindow::bandRect();
    QImage b = window.copy(QRectF(QPointF(band.topLeft()) * dpr, QSizeF(band.size()) * dpr).toRect());
    b.setDevicePixelRatio(1);
    return b.convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Whether both layers are painted in their grey: the window has had its
// first paint.
bool layersPainted(const QImage& window)
{
    const qreal dpr = window.devicePixelRatio();
    for (QPoint p : {QPoint(870, 370), QPoint(870, 680), QPoint(870, 30)})
        if ((window.pixel((QPointF(p) * dpr).toPoint()) & 0xFFFFFF) != 0xF0F0F0) return false;
    return true;
}

// A window started and watched: every distinct picture of the window the
// screen showed from its first paint until the live view had drawn and
// what stood beneath it was gone, read by a thread of its own every 2 ms
// (the window's thread is busy for much of its start).
struct WatchedStart {
    std::unique_ptr<MainWindow> window;
    std::vector<QImage> seen;       // pictures of the whole window, in device pixels
    std::vector<bool> seenWithView; // whether the scene's view was known to exist before each was taken
    QImage live;                    // the window once the live view has drawn
};

WatchedStart watchStart(const std::function<void(MainWindow&)>& beforeShow = {})
{
    WatchedStart s;
    s.window = std::make_unique<MainWindow>(",");
    MainWindow& w = *s.window;
    if (beforeShow) beforeShow(w);
    w.show();
    const qreal dpr = w.devicePixelRatioF();
    const QSize size = (QSizeF(w.size()) * dpr).toSize();
    const auto window = xcb_window_t(w.winId());
    std::atomic<bool> viewBuilt = false, done = false;
    std::thread watcher([&] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        while (!done) {
            const bool withView = viewBuilt;
            QImage shot = windowOnScreen(connection, window, size);
            shot.setDevicePixelRatio(dpr);
            if (!shot.isNull() && layersPainted(shot) && (s.seen.empty() || !samePixels(shot, s.seen.back()))) {
                s.seen.push_back(shot);
                s.seenWithView.push_back(withView);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        xcb_disconnect(connection);
    });
    const bool up = QTest::qWaitFor(
        [&] {
            viewBuilt = w.sceneView() != nullptr;
            return w.sceneView() && w.sceneView()->framesPainted() > 0 && !w.findChild<QWidget*>(QStringLiteral("band"));
        },
        60000);
    // What the screen shows once the view is up.
    QTest::qWait(200);
    done = true;
    watcher.join();
    if (!up) return s;
    s.live = windowOnScreen(w);
    return s;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class WindowKeptFrameTest : public QObject {
    Q_OBJECT

    QTemporaryDir cache_;
    QString path_;

    // The conditions of this process's window, as far as known before
    // OpenGL, and the band's size in device pixels.
    static scene::FrameConditions conditionsNow(MainWindow& w)
    {
        const QSize device = scene::devicePixels(MainWindow::bandRect().size(), w.devicePixelRatioF());
        return scene::frameConditions(QStringLiteral(ASSERV_VERSION), device, w.devicePixelRatioF(), w.screen()->depth());
    }
    static QSize deviceBand(MainWindow& w)
    {
        return scene::devicePixels(MainWindow::bandRect().size(), w.devicePixelRatioF());
    }

    // A first start with no picture kept: it keeps its first frame.
    WatchedStart firstStart()
    {
        QFile::remove(path_);
        WatchedStart a = watchStart();
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(path_); }, 10000)) qWarning("no picture kept");
        return a;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(cache_.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
        path_ = scene::keptFramePath();
        QVERIFY(path_.startsWith(cache_.path()));
    }

    // A first start is today's: the band cleared, then the live view. It
    // keeps its first frame, the very pixels the screen shows.
    void firstStartKeepsTheLiveFirstFrame()
    {
        const WatchedStart a = firstStart();
        QVERIFY(!a.live.isNull());
        const QImage liveBand = bandOf(a.live);
        QVERIFY(pixelsOf(liveBand, scene::kClearColour.rgb()) < liveBand.width() * liveBand.height() * 9 / 10);
        for (const QImage& seen : a.seen) {
            const QImage band = bandOf(seen);
            QVERIFY(pixelsOf(band, scene::kClearColour.rgb()) == band.width() * band.height()
                    || differingPixels(band, liveBand) == 0);
        }
        const scene::KeptFrame kept = scene::readKeptFrame(path_, conditionsNow(*a.window), deviceBand(*a.window));
        QVERIFY2(!kept.picture.isNull(), qPrintable(path_));
        QCOMPARE(differingPixels(kept.picture, liveBand), 0);
        QCOMPARE(kept.conditions.renderer, scene::openGlProbed()->renderer);
    }

    // The next start shows that picture from its first paint on, and the
    // screen does not change when the live view takes over; the window is
    // otherwise the same as at a first start. The picture is not written
    // again.
    void secondStartShowsItUntilTheLiveView()
    {
        WatchedStart a = firstStart();
        QVERIFY(!a.live.isNull());
        const QByteArray kept = contents(path_);
        const QDateTime written = QFileInfo(path_).lastModified();
        a.window.reset();
        const WatchedStart b = watchStart();
        QVERIFY(!b.live.isNull());
        QVERIFY(!b.seen.empty());
        const QImage liveBand = bandOf(a.live);
        for (const QImage& seen : b.seen) QCOMPARE(differingPixels(bandOf(seen), liveBand), 0);
        QCOMPARE(differingPixels(b.live, a.live), 0);
        // The first paint, layers and band: the same window as the first
        // start's once its view is up.
        QCOMPARE(differingPixels(b.seen.front(), a.live), 0);
        QTest::qWait(300);
        QCOMPARE(contents(path_), kept);
        QCOMPARE(QFileInfo(path_).lastModified(), written);
    }

    // Pictures that must not be shown: each is a red band (which the screen
    // would show if it were used) kept under conditions that differ from
    // this start's in one field, or a file damaged. The first row, under
    // this start's conditions, is shown: the check can see a picture.
    void pictureNotShownUnlessItsConditionsMatch_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("shown");
        QTest::newRow("same conditions") << QString() << true;
        QTest::newRow("another program version") << "program" << false;
        QTest::newRow("another display") << "display" << false;
        QTest::newRow("another driver environment") << "system" << false;
        QTest::newRow("a library replaced") << "files" << false;
        QTest::newRow("another renderer") << "renderer" << false;
        QTest::newRow("another size") << "size" << false;
        QTest::newRow("cut short") << "truncated" << false;
        QTest::newRow("a byte of the pixels changed") << "damaged" << false;
        QTest::newRow("not a picture") << "text" << false;
    }
    void pictureNotShownUnlessItsConditionsMatch()
    {
        QFETCH(QString, change);
        QFETCH(bool, shown);
        WatchedStart a = firstStart();
        QVERIFY(!a.live.isNull());
        const QSize device = deviceBand(*a.window);
        scene::KeptFrame frame = scene::readKeptFrame(path_, conditionsNow(*a.window), device);
        QVERIFY(!frame.picture.isNull());
        frame.picture.fill(kRed);
        scene::FrameConditions& c = frame.conditions;
        if (change == "program") c.program.replace(QStringLiteral("version "), QStringLiteral("version 0."));
        if (change == "display") c.display.replace(QStringLiteral("depth "), QStringLiteral("depth 1"));
        if (change == "system") c.system += QStringLiteral("env MESA_LOADER_DRIVER_OVERRIDE=zink\n");
        if (change == "files") {
            // The executable as it would be once rebuilt: another time.
            const int space = c.files.indexOf(QLatin1Char(' '));
            const int dot = c.files.indexOf(QLatin1Char('.'), space);
            QVERIFY(space > 0 && dot > space);
            c.files.insert(dot, QLatin1Char('1'));
        }
        if (change == "renderer") c.renderer.replace(QStringLiteral("\n"), QStringLiteral(" (another)\n"));
        if (change == "size") frame.picture = frame.picture.copy(0, 0, device.width(), device.height() - 1);
        QString error;
        QVERIFY2(scene::writeKeptFrame(path_, frame, &error), qPrintable(error));
        QByteArray bytes = contents(path_);
        if (change == "truncated") bytes.truncate(bytes.size() / 2);
        if (change == "damaged") {
            const qsizetype data = bytes.indexOf("IDAT");
            QVERIFY(data > 0);
            bytes[data + 40] = char(bytes[data + 40] ^ 0x5A);
        }
        if (change == "text") bytes = QByteArrayLiteral("une image de la scène\n");
        {
            QFile f(path_);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        a.window.reset();

        const WatchedStart b = watchStart();
        QVERIFY(!b.live.isNull());
        QVERIFY(!b.seen.empty());
        int redShown = 0;
        for (const QImage& seen : b.seen) redShown = std::max(redShown, pixelsOf(bandOf(seen), kRed));
        if (shown)
            QCOMPARE(redShown, device.width() * device.height());
        else
            QCOMPARE(redShown, 0);
        // The band, cleared or the live view, nothing else; and the picture
        // kept again is the live frame, under this start's conditions.
        const QImage liveBand = bandOf(b.live);
        QCOMPARE(differingPixels(liveBand, bandOf(a.live)), 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const scene::KeptFrame again = scene::readKeptFrame(path_, conditionsNow(*b.window), device);
                return !again.picture.isNull() && differingPixels(again.picture, liveBand) == 0
                       && again.conditions.renderer == scene::openGlProbed()->renderer;
            },
            5000));
    }

    // In a process that has not yet asked OpenGL, a picture whose renderer
    // is not the live one can only be told at the OpenGL probe: it is gone
    // from the screen before the view is shown over the band, and kept
    // again. (Where an earlier window has asked, it is not shown at all.)
    void pictureOfAnotherRendererWithdrawnOnceOpenGlAnswers()
    {
        const bool probedBefore = scene::openGlProbed() != nullptr;
        MainWindow w(",");
        const QSize device = deviceBand(w);
        scene::KeptFrame frame;
        frame.picture = QImage(device, QImage::Format_RGB32);
        frame.picture.fill(kRed);
        frame.conditions = conditionsNow(w);
        frame.conditions.files = scene::loadedFiles();
        frame.conditions.renderer = QStringLiteral("Another vendor\nAnother renderer\n1.0\n");
        QString error;
        QVERIFY2(scene::writeKeptFrame(path_, frame, &error), qPrintable(error));

        const WatchedStart b = watchStart();
        QVERIFY(!b.live.isNull());
        QVERIFY(!b.seen.empty());
        // Red (the picture shown at the first paint) first, if at all; then
        // the cleared band before the live view's frame.
        bool redShown = false, clearedAfterRed = false;
        for (size_t i = 0; i < b.seen.size(); ++i) {
            const QImage band = bandOf(b.seen[i]);
            const int red = pixelsOf(band, kRed);
            if (b.seenWithView[i]) QCOMPARE(red, 0);
            if (red > 0) {
                QVERIFY2(!clearedAfterRed, "the picture came back");
                redShown = true;
            } else if (redShown) {
                clearedAfterRed = true;
                if (differingPixels(band, bandOf(b.live)) == 0)
                    QVERIFY2(i > 0 && pixelsOf(bandOf(b.seen[i - 1]), scene::kClearColour.rgb()) == band.width() * band.height(),
                             "the live view came over the picture");
            }
        }
        QCOMPARE(redShown, !probedBefore);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const scene::KeptFrame again = scene::readKeptFrame(path_, conditionsNow(*b.window), device);
                return !again.picture.isNull() && differingPixels(again.picture, bandOf(b.live)) == 0;
            },
            5000));
    }

    // A scene that has moved before the live view drew is not the scene at
    // rest: the kept picture is not shown for it, and its first frame is
    // not kept.
    void movedSceneNeitherShowsNorKeepsThePicture()
    {
        WatchedStart a = firstStart();
        QVERIFY(!a.live.isNull());
        const QByteArray kept = contents(path_);
        a.window.reset();
        const WatchedStart b = watchStart([](MainWindow& w) { w.sceneModel()->turnAssembly(30); });
        QVERIFY(!b.live.isNull());
        const QImage restBand = bandOf(a.live);
        QVERIFY(differingPixels(bandOf(b.live), restBand) > 0);
        for (const QImage& seen : b.seen) QVERIFY(differingPixels(bandOf(seen), restBand) > 0);
        QTest::qWait(300);
        QCOMPARE(contents(path_), kept);
    }
};

QTEST_MAIN(WindowKeptFrameTest)
#include "window_keptframe_test.moc"
