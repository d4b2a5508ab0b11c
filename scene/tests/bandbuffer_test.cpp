// SPDX-License-Identifier: GPL-3.0-or-later
// The kept band picture: what is drawn into it reaches the window right way
// up and in its own colours, whichever byte order the one-sample copy has,
// and a frame that resolves only part of it keeps the rest.
#include "scene/bandbuffer.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <QWindow>

#include <functional>

using scene::BandBuffer;

namespace {

const QSize kSize(64, 32);
const QRgb kBackground = qRgb(51, 102, 153), kFirst = qRgb(255, 0, 0), kSecond = qRgb(0, 204, 0);

// Fills rect (row 0 at the top, as the buffer holds the band) of the
// buffer's drawing framebuffer with colour.
void fill(QOpenGLFunctions& gl, BandBuffer& buffer, const QRect& rect, QRgb colour)
{
    buffer.bindForDrawing();
    gl.glViewport(0, 0, kSize.width(), kSize.height());
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(rect.x(), rect.y(), rect.width(), rect.height());
    gl.glClearColor(qRed(colour) / 255.0f, qGreen(colour) / 255.0f, qBlue(colour) / 255.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glDisable(GL_SCISSOR_TEST);
}

// The default framebuffer as the window shows it (row 0 at the top).
QImage shown(QOpenGLFunctions& gl)
{
    QImage image(kSize, QImage::Format_RGBA8888);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, QOpenGLContext::currentContext()->defaultFramebufferObject());
    gl.glReadPixels(0, 0, kSize.width(), kSize.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}

// The pixels of image that differ from expected(x, y).
int wrongPixels(const QImage& image, const std::function<QRgb(int, int)>& expected)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != expected(x, y) ? 1 : 0;
    return n;
}

} // namespace

Q_DECLARE_METATYPE(BandBuffer::CopyOrder)

class BandBufferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void presentsRightWayUpAndKeepsWhatIsNotResolved_data();
    void presentsRightWayUpAndKeepsWhatIsNotResolved();

private:
    QWindow window; // its default framebuffer receives the picture
    QOpenGLContext context;
};

void BandBufferTest::initTestCase()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(0);
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.setFormat(format);
    window.setFlags(Qt::FramelessWindowHint);
    window.resize(kSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), 1.0);
    context.setFormat(format);
    QVERIFY(context.create());
    QVERIFY(context.makeCurrent(&window));
}

void BandBufferTest::cleanupTestCase() { context.doneCurrent(); }

void BandBufferTest::presentsRightWayUpAndKeepsWhatIsNotResolved_data()
{
    QTest::addColumn<BandBuffer::CopyOrder>("order");
    QTest::newRow("window order") << BandBuffer::CopyOrder::window;
    QTest::newRow("rgba") << BandBuffer::CopyOrder::rgba;
}

void BandBufferTest::presentsRightWayUpAndKeepsWhatIsNotResolved()
{
    QFETCH(BandBuffer::CopyOrder, order);
    QOpenGLFunctions& gl = *context.functions();
    BandBuffer buffer(order);
    QVERIFY(buffer.prepare(kSize, 4));
    QCOMPARE(buffer.samples(), 4);
    QVERIFY(!buffer.prepare(kSize, 4)); // the same buffers kept

    // A whole frame: the background with a block near the top left.
    const QRect first(4, 2, 10, 6), second(40, 20, 12, 8);
    fill(gl, buffer, QRect(QPoint(0, 0), kSize), kBackground);
    fill(gl, buffer, first, kFirst);
    buffer.resolve(QRect(QPoint(0, 0), kSize));
    buffer.present();
    QCOMPARE(wrongPixels(shown(gl), [&](int x, int y) { return first.contains(x, y) ? kFirst : kBackground; }), 0);

    // The next frame draws two blocks but resolves only the second: the
    // window shows the first block as it was kept.
    fill(gl, buffer, first, kSecond);
    fill(gl, buffer, second, kSecond);
    buffer.resolve(second);
    buffer.present();
    QCOMPARE(wrongPixels(shown(gl),
                         [&](int x, int y) {
                             return first.contains(x, y) ? kFirst : second.contains(x, y) ? kSecond : kBackground;
                         }),
             0);
    buffer.release();
}

QTEST_MAIN(BandBufferTest)
#include "bandbuffer_test.moc"
