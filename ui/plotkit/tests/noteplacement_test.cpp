// SPDX-License-Identifier: GPL-3.0-or-later
// Where the charts' notes go: the preferred place when it is free, else
// the nearest free place around the point, always inside the plot area,
// never over a rectangle taken before nor over the point itself; notes
// belonging to points close together are stacked without overlapping.
#include "ui/plotkit/noteplacement.h"

#include <QtTest>

using asserv::placeNote;
using asserv::pointSquare;

Q_DECLARE_METATYPE(std::vector<QRectF>)

namespace {
const QRectF kPlot(50, 20, 400, 300);
const QSizeF kText(90, 16);
} // namespace

class NotePlacementTest : public QObject {
    Q_OBJECT

private slots:
    void oneNote_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<std::vector<QRectF>>("taken");
        QTest::addColumn<bool>("preferred"); // whether the preferred place is kept

        const QPointF p(200, 150);
        QTest::newRow("free: the preferred place") << p << QPointF(8, -8) << std::vector<QRectF>{pointSquare(p, 3)} << true;
        QTest::newRow("left of the point when the offset says so")
            << p << QPointF(-8, 2) << std::vector<QRectF>{pointSquare(p, 3)} << true;
        QTest::newRow("a preferred place over the point itself")
            << p << QPointF(-2, -8) << std::vector<QRectF>{pointSquare(p, 3)} << false;
        QTest::newRow("a note already there")
            << p << QPointF(8, -8) << std::vector<QRectF>{pointSquare(p, 3), QRectF(205, 140, 100, 20)} << false;
        QTest::newRow("a marked point under the preferred place")
            << p << QPointF(8, -8) << std::vector<QRectF>{pointSquare(p, 3), pointSquare({240, 150}, 4)} << false;
        QTest::newRow("at the right edge of the plot")
            << QPointF(440, 150) << QPointF(8, -8) << std::vector<QRectF>{pointSquare({440, 150}, 3)} << false;
        QTest::newRow("in the top-left corner of the plot")
            << QPointF(52, 22) << QPointF(-8, -20) << std::vector<QRectF>{pointSquare({52, 22}, 3)} << false;
    }
    void oneNote()
    {
        QFETCH(QPointF, point);
        QFETCH(QPointF, offset);
        QFETCH(std::vector<QRectF>, taken);
        QFETCH(bool, preferred);
        const asserv::NotePlace place = placeNote(point, kText, offset, kPlot, taken);
        QVERIFY(place.free);
        QCOMPARE(place.rect.size(), kText);
        QVERIFY(kPlot.contains(place.rect));
        for (const QRectF& t : taken) QVERIFY2(!place.rect.intersects(t), qPrintable(QString("covers a taken rectangle")));
        QPointF corner = point + offset;
        if (offset.x() < 0) corner.rx() -= kText.width();
        QCOMPARE(place.rect.topLeft() == corner, preferred);
        // Beside the point: within the farthest ring of places.
        QVERIFY(QLineF(place.rect.center(), point).length() < 64 + kText.width());
    }

    // Every place taken: the preferred place, said not to be free.
    void noFreePlace()
    {
        const QPointF p(200, 150);
        const asserv::NotePlace place = placeNote(p, kText, QPointF(8, -8), kPlot, {kPlot});
        QVERIFY(!place.free);
        QCOMPARE(place.rect, QRectF(QPointF(208, 142), kText));
    }

    // Without a free place, the note goes where it covers the least: not
    // over a second note when another place covers only the first.
    void noFreePlaceCoversTheLeast()
    {
        const QPointF p(200, 150);
        const QRectF second(QPointF(208, 142), kText);
        const asserv::NotePlace place = placeNote(p, kText, QPointF(8, -8), kPlot, {kPlot, second}, 140);
        QVERIFY(!place.free);
        QVERIFY(!place.rect.intersects(second));
        QVERIFY(kPlot.contains(place.rect));
    }

    // A place farther than the reach is not taken: the note is said not
    // to have one.
    void reachLimitsThePlaces()
    {
        const QPointF p(200, 150);
        // Taken all around the point, 36 pixels above and below it.
        const std::vector<QRectF> taken{QRectF(p - QPointF(110, 36), QSizeF(220, 72))};
        QVERIFY(!placeNote(p, kText, QPointF(8, -8), kPlot, taken, 14).free);
        const asserv::NotePlace far = placeNote(p, kText, QPointF(8, -8), kPlot, taken, 64);
        QVERIFY(far.free);
        QVERIFY(!far.rect.intersects(taken.front()));
    }

    // Notes of points close together (margins and the critical point near
    // -180 degrees), each placed after the others: none overlaps another,
    // none covers a point.
    void stackedNotes_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::newRow("the same point five times") << QList<QPointF>(5, QPointF(250, 160));
        QTest::newRow("a cluster") << QList<QPointF>{{250, 160}, {255, 162}, {248, 170}, {262, 150}, {240, 158}, {251, 175}};
        QTest::newRow("along the plot's bottom edge") << QList<QPointF>{{100, 316}, {130, 316}, {160, 316}, {190, 316}};
    }
    void stackedNotes()
    {
        QFETCH(QList<QPointF>, points);
        std::vector<QRectF> taken;
        for (QPointF p : points) taken.push_back(pointSquare(p, 3));
        const std::size_t marks = taken.size();
        for (QPointF p : points) {
            const asserv::NotePlace place = placeNote(p, kText, QPointF(8, -8), kPlot, taken);
            QVERIFY(place.free);
            QVERIFY(kPlot.contains(place.rect));
            taken.push_back(place.rect);
        }
        for (std::size_t i = marks; i < taken.size(); ++i)
            for (std::size_t j = 0; j < taken.size(); ++j)
                if (j != i) QVERIFY2(!taken[i].intersects(taken[j]), qPrintable(QString("note %1 covers %2").arg(i).arg(j)));
    }
};

QTEST_GUILESS_MAIN(NotePlacementTest)
#include "noteplacement_test.moc"
