// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the device pixel ratio its registration sets with
// QT_SCALE_FACTOR: the presentation pictures and the icon are drawn from
// images with as many pixels as the screen gives them, so that they are as
// sharp as the text around them; at a ratio of 1 they stay the files' own
// pixels, drawn one for one.
#include "assets/assets.h"
#include "ui/mainwindow.h"
#include "shownwindow.h"
#include "ui/tabcontrol.h"

#include <QLabel>
#include <QTabBar>
#include <QtTest>

#include <cstring>

class ScaleTest : public QObject {
    Q_OBJECT

    static QString resource(std::string_view picture, int ratio)
    {
        QString path = QString::fromLatin1(picture.data(), qsizetype(picture.size()));
        if (ratio == 2) path.insert(path.lastIndexOf('.'), QLatin1String(assets::kDoubleResolutionSuffix.data()));
        return path;
    }

    // Same size and same pixels, whatever the formats' and colour spaces'
    // bookkeeping.
    static bool samePixels(QImage a, QImage b)
    {
        if (a.size() != b.size()) return false;
        a = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        b = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < a.height(); ++y)
            if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0) return false;
        return true;
    }

private slots:
    void picturesAndIconHaveThePixelsOfTheScreen()
    {
        const int ratio = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");
        QVERIFY(ratio == 1 || ratio == 2);
        MainWindow form(",");
        const Controls ui(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.devicePixelRatioF(), qreal(ratio));

        const struct {
            QLabel* label;
            std::string_view picture;
            int tab;
        } pictures[] = {{ui.firstOrderChainPicture, assets::kFirstOrderPicture, 0},
                        {ui.secondOrderChainPicture, assets::kSecondOrderPicture, 1}};
        for (const auto& p : pictures) {
            QTabBar* bar = form.chainTabs()->tabBar();
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              bar->mapTo(&form, bar->tabRect(p.tab).center()));
            QVERIFY(p.label->isVisible());
            const QPixmap held = p.label->pixmap();
            QCOMPARE(held.devicePixelRatio(), qreal(ratio));
            QCOMPARE(held.size(), QSize(874, 280) * ratio);
            // What the label draws is the file's pixels, one for one.
            const QImage drawn = p.label->grab().toImage();
            const QImage file(resource(p.picture, ratio));
            QCOMPARE(drawn.size(), file.size());
            QVERIFY(samePixels(drawn, file));
        }

        for (int size : {16, 32, 64}) {
            const QPixmap icon = form.windowIcon().pixmap(QSize(size, size), qreal(ratio));
            QCOMPARE(icon.size(), QSize(size, size) * ratio);
            const QImage file(QStringLiteral(":/icons/asservissement-%1.png").arg(size * ratio));
            QVERIFY(samePixels(icon.toImage(), file));
        }
    }
};

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
