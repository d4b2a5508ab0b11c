// SPDX-License-Identifier: GPL-3.0-or-later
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

    // Each picture at 1x and at 2x ("@2x" before ".png"); the regions are in
    // logical pixels.
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("drawing"); // where the chain is drawn
        QTest::addColumn<QRect>("legend");
        const struct {
            const char* name;
            std::string_view path;
            QRect drawing, legend;
        } pictures[] = {{"first order", assets::kFirstOrderPicture, QRect(70, 20, 256, 246), QRect(387, 20, 439, 240)},
                        {"second order", assets::kSecondOrderPicture, QRect(98, 10, 235, 262), QRect(400, 10, 390, 260)}};
        for (const auto& p : pictures)
            for (int scale : {1, 2}) {
                QString path = QString::fromLatin1(p.path.data(), qsizetype(p.path.size()));
                if (scale == 2) path.insert(path.lastIndexOf('.'), QLatin1String(assets::kDoubleResolutionSuffix.data()));
                QTest::addRow("%s %dx", p.name, scale) << path << scale << p.drawing << p.legend;
            }
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(int, scale);
        QFETCH(QRect, drawing);
        QFETCH(QRect, legend);
        const QImage img = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(874, 280) * scale);
        // In device pixels; at 2x a line on a region's edge reaches one
        // device pixel (half a logical one) beyond it.
        const auto inDevicePixels = [scale](QRect r) {
            const int reach = scale - 1;
            return QRect(r.topLeft() * scale, r.size() * scale).adjusted(-reach, -reach, reach, reach);
        };
        drawing = inDevicePixels(drawing);
        legend = inDevicePixels(legend);
        int notOpaque = 0, white = 0, darkInDrawing = 0, darkInLegend = 0, darkElsewhere = 0;
        QRect stray; // where the dark pixels outside both regions lie
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) != 255) ++notOpaque;
                if (c == qRgb(255, 255, 255)) ++white;
                if (qGray(c) < 100) {
                    if (drawing.contains(x, y)) ++darkInDrawing;
                    else if (legend.contains(x, y)) ++darkInLegend;
                    else ++darkElsewhere, stray |= QRect(x, y, 1, 1);
                }
            }
        QCOMPARE(notOpaque, 0);
        // White background, with line work and text only where described.
        QVERIFY(white > img.width() * img.height() * 6 / 10);
        for (int x = 0; x < img.width(); ++x) {
            QCOMPARE(img.pixel(x, 0), qRgb(255, 255, 255));
            QCOMPARE(img.pixel(x, img.height() - 1), qRgb(255, 255, 255));
        }
        QVERIFY(darkInDrawing > 1000 * scale * scale);
        QVERIFY(darkInLegend > 1000 * scale * scale);
        QVERIFY2(darkElsewhere == 0, qPrintable(QStringLiteral("%1 dark pixels in %2,%3 %4x%5").arg(darkElsewhere)
                                                    .arg(stray.x()).arg(stray.y()).arg(stray.width()).arg(stray.height())));
    }

    // The 2x picture is the 1x one drawn finer: brought down to 874 x 280 it
    // nearly matches it, and it does not match the other picture.
    void doubleResolutionMatches()
    {
        const auto load = [](std::string_view path, bool twice) {
            QString p = QString::fromLatin1(path.data(), qsizetype(path.size()));
            if (twice) p.insert(p.lastIndexOf('.'), QLatin1String(assets::kDoubleResolutionSuffix.data()));
            return QImage(p).convertToFormat(QImage::Format_RGB32);
        };
        const auto meanDifference = [](const QImage& a, const QImage& b) {
            double sum = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    for (int k = 0; k < 3; ++k) sum += std::abs(channel(a.pixel(x, y), k) - channel(b.pixel(x, y), k));
            return sum / (3.0 * a.width() * a.height());
        };
        const QImage first = load(assets::kFirstOrderPicture, false), second = load(assets::kSecondOrderPicture, false);
        const auto reduced = [&](std::string_view path) {
            return load(path, true).scaled(first.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const double same1 = meanDifference(reduced(assets::kFirstOrderPicture), first);
        const double same2 = meanDifference(reduced(assets::kSecondOrderPicture), second);
        const double other = meanDifference(reduced(assets::kFirstOrderPicture), second);
        QVERIFY2(same1 < other / 4 && same2 < other / 4,
                 qPrintable(QStringLiteral("%1 %2 vs %3").arg(same1).arg(same2).arg(other)));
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
