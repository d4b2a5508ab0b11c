// The embedded pictures: the fish texture (size, PNG layout and colour
// chunks, opacity, mean colour, seamless edges), the two presentation
// pictures and the icons.
#include "assets/assets.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

QByteArray resource(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList pngChunks(const QByteArray& png)
{
    QStringList types;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 len = quint32(quint8(png[at])) << 24 | quint32(quint8(png[at + 1])) << 16
            | quint32(quint8(png[at + 2])) << 8 | quint32(quint8(png[at + 3]));
        types << QString::fromLatin1(png.mid(at + 4, 4));
        at += qsizetype(len) + 12;
    }
    return types;
}

double channel(QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); }

// Mean absolute difference, over all channels, between column (or row) a
// and column (or row) b.
double lineDifference(const QImage& img, bool columns, int a, int b)
{
    const int n = columns ? img.height() : img.width();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const QRgb p = columns ? img.pixel(a, i) : img.pixel(i, a);
        const QRgb q = columns ? img.pixel(b, i) : img.pixel(i, b);
        for (int k = 0; k < 3; ++k) sum += std::abs(channel(p, k) - channel(q, k));
    }
    return sum / (3.0 * n);
}

} // namespace

class ImageAssets : public QObject {
    Q_OBJECT

private slots:
    void textureFormat()
    {
        const QByteArray png = resource(QString::fromLatin1(assets::kFishTexture.data()));
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        // IHDR: 512 x 512, 8 bits per channel, colour type 6 (RGBA).
        QCOMPARE(png.mid(16, 8), QByteArray("\0\0\2\0\0\0\2\0", 8));
        QCOMPARE(int(png[24]), 8);
        QCOMPARE(int(png[25]), 6);
        const QStringList chunks = pngChunks(png);
        QVERIFY2(chunks.contains("sRGB"), qPrintable(chunks.join(' ')));
        QVERIFY2(chunks.contains("gAMA"), qPrintable(chunks.join(' ')));
        QCOMPARE(chunks.front(), QStringLiteral("IHDR"));
        QCOMPARE(chunks.back(), QStringLiteral("IEND"));
    }

    void textureContent()
    {
        QImage img(QString::fromLatin1(assets::kFishTexture.data()));
        QCOMPARE(img.size(), QSize(512, 512));
        img = img.convertToFormat(QImage::Format_ARGB32);
        double mean[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
        int notOpaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) != 255) ++notOpaque;
                for (int k = 0; k < 3; ++k) mean[k] += channel(c, k), sq[k] += channel(c, k) * channel(c, k);
            }
        QCOMPARE(notOpaque, 0);
        const double n = 512.0 * 512.0;
        const double expected[3] = {149, 139, 92};
        for (int k = 0; k < 3; ++k) {
            mean[k] /= n;
            QVERIFY2(std::abs(mean[k] - expected[k]) <= 3, qPrintable(QString::number(mean[k])));
            // A pattern, not a flat fill.
            QVERIFY(std::sqrt(sq[k] / n - mean[k] * mean[k]) > 10);
        }
    }

    // Laid side by side or one above the other, copies of the texture meet
    // without a visible seam: the last column continues into the first as
    // smoothly as neighbouring columns inside the picture do; same for rows.
    void textureSeamless_data()
    {
        QTest::addColumn<bool>("columns");
        QTest::newRow("left and right edges") << true;
        QTest::newRow("top and bottom edges") << false;
    }

    void textureSeamless()
    {
        QFETCH(bool, columns);
        const QImage img = QImage(QString::fromLatin1(assets::kFishTexture.data())).convertToFormat(QImage::Format_ARGB32);
        const int n = columns ? img.width() : img.height();
        double inside = 0;
        for (int i = 0; i + 1 < n; ++i) inside += lineDifference(img, columns, i, i + 1);
        inside /= n - 1;
        const double seam = lineDifference(img, columns, n - 1, 0);
        QVERIFY2(seam <= 1.5 * inside, qPrintable(QStringLiteral("seam %1, inside %2").arg(seam).arg(inside)));
        // Wrapping the other way round (first column against the middle one)
        // is no continuation: the check can tell a seam from a join.
        QVERIFY(lineDifference(img, columns, 0, n / 2 + 7) > 1.5 * inside);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QRect>("drawing"); // where the chain is drawn
        QTest::addColumn<QRect>("legend");
        QTest::newRow("first order") << QString::fromLatin1(assets::kFirstOrderPicture.data()) << QRect(70, 20, 256, 246)
                                     << QRect(387, 20, 439, 240);
        QTest::newRow("second order") << QString::fromLatin1(assets::kSecondOrderPicture.data())
                                      << QRect(98, 10, 235, 262) << QRect(400, 10, 390, 260);
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QRect, drawing);
        QFETCH(QRect, legend);
        const QImage img = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(874, 280));
        int notOpaque = 0, white = 0, darkInDrawing = 0, darkInLegend = 0, darkElsewhere = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) != 255) ++notOpaque;
                if (c == qRgb(255, 255, 255)) ++white;
                if (qGray(c) < 100) {
                    if (drawing.contains(x, y)) ++darkInDrawing;
                    else if (legend.contains(x, y)) ++darkInLegend;
                    else ++darkElsewhere;
                }
            }
        QCOMPARE(notOpaque, 0);
        // White background, with line work and text only where described.
        QVERIFY(white > img.width() * img.height() * 6 / 10);
        for (int x = 0; x < img.width(); ++x) {
            QCOMPARE(img.pixel(x, 0), qRgb(255, 255, 255));
            QCOMPARE(img.pixel(x, img.height() - 1), qRgb(255, 255, 255));
        }
        QVERIFY(darkInDrawing > 1000);
        QVERIFY(darkInLegend > 1000);
        QCOMPARE(darkElsewhere, 0);
    }

    void icons_data()
    {
        QTest::addColumn<int>("size");
        for (int s : assets::kIconSizes) QTest::newRow(qPrintable(QString::number(s))) << s;
    }

    void icons()
    {
        QFETCH(int, size);
        const QImage img(QStringLiteral(":/icons/asservissement-%1.png").arg(size));
        QCOMPARE(img.size(), QSize(size, size));
        // Opaque in the middle, transparent in the rounded corners.
        QCOMPARE(qAlpha(img.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    }
};

QTEST_GUILESS_MAIN(ImageAssets)
#include "imageassets_test.moc"
