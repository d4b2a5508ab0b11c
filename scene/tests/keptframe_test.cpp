// SPDX-License-Identifier: GPL-3.0-or-later
// The kept first frame's file and conditions, without a display: the
// fields come back as written (lines, spaces, accents), a file's identity
// sees it changed, replaced or gone, and only bands of whole device pixels
// on screens of 24 or 32 bits are kept.
#include "scene/keptframe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <utime.h>

using scene::FrameConditions;
using scene::KeptFrame;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QImage band(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return picture;
}

} // namespace

class KeptFrameTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // What is written is read back whole when the conditions match, pixel
    // for pixel and field for field.
    void fieldsAndPixelsComeBackAsWritten()
    {
        const QSize size(87, 25);
        const QString path = dir_.filePath(QStringLiteral("sous-dossier/scene-first-frame.png"));
        KeptFrame frame;
        frame.picture = band(size);
        frame.conditions = scene::frameConditions(QStringLiteral("1.0"), size, 1, 24);
        frame.conditions.system += QStringLiteral("env  LP_NUM_THREADS=2 \n\tnext\n");
        const QString file = dir_.filePath(QStringLiteral("bibliothèque %20 ; à deux  espaces.so"));
        QVERIFY(writeFile(file, "x"));
        frame.conditions.files = scene::loadedFiles();
        // The path with spaces, a percent sign and accents, as loadedFiles writes it.
        struct stat s {};
        QVERIFY(::stat(QFile::encodeName(file).constData(), &s) == 0);
        frame.conditions.files += QStringLiteral("%1 %2.%3 %4 %5\n")
                                      .arg(qint64(s.st_size))
                                      .arg(qint64(s.st_mtim.tv_sec))
                                      .arg(qint64(s.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
                                      .arg(quint64(s.st_ino))
                                      .arg(file);
        frame.conditions.renderer = QStringLiteral("Mesa\nllvmpipe (LLVM 15.0.6, 256 bits)\n4.5 (Compatibility Profile) Mesa 22.3.6\n");
        QString error;
        QVERIFY2(scene::writeKeptFrame(path, frame, &error), qPrintable(error));
        const KeptFrame read = scene::readKeptFrame(path, frame.conditions, size);
        QCOMPARE(read.conditions, frame.conditions);
        QVERIFY(!read.picture.isNull());
        QCOMPARE(read.picture.format(), QImage::Format_RGB32);
        QCOMPARE(read.picture, frame.picture);
        // Under other conditions the picture is not given.
        FrameConditions other = frame.conditions;
        other.system.replace(QStringLiteral("LP_NUM_THREADS=2"), QStringLiteral("LP_NUM_THREADS=1"));
        QVERIFY(scene::readKeptFrame(path, other, size).picture.isNull());
        QVERIFY(scene::readKeptFrame(path, frame.conditions, QSize(87, 26)).picture.isNull());
        // Nor once one of its files has changed.
        QVERIFY(writeFile(file, "xy"));
        QVERIFY(scene::readKeptFrame(path, frame.conditions, size).picture.isNull());
    }

    // A file listed by loadedFiles() is the same file while its size, time
    // and inode are; a file absent stays so.
    void filesUnchangedSeesEachChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("grown") << "grow" << false;
        QTest::newRow("touched") << "touch" << false;
        QTest::newRow("replaced by a copy") << "replace" << false;
        QTest::newRow("removed") << "remove" << false;
        QTest::newRow("an absent file created") << "create" << false;
    }
    void filesUnchangedSeesEachChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, unchanged);
        QTemporaryDir d;
        const QString library = d.filePath(QStringLiteral("libexemple.so"));
        const QString absent = d.filePath(QStringLiteral("absent.conf"));
        QVERIFY(writeFile(library, "ELF"));
        utimbuf past{1000000000, 1000000000};
        QVERIFY(::utime(QFile::encodeName(library).constData(), &past) == 0);
        QStringList lines = scene::loadedFiles().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // loadedFiles() names the executable first and absent files with "- ".
        QVERIFY(lines.size() > 3);
        QVERIFY(lines.first().endsWith(QCoreApplication::applicationFilePath()));
        struct stat s {};
        QVERIFY(::stat(QFile::encodeName(library).constData(), &s) == 0);
        lines << QStringLiteral("3 1000000000.000000000 %1 %2").arg(quint64(s.st_ino)).arg(library)
              << QStringLiteral("- ") + absent;
        const QString files = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        QVERIFY(scene::filesUnchanged(files));
        if (change == "grow") QVERIFY(writeFile(library, "ELF!"));
        if (change == "touch") {
            utimbuf later{1000000001, 1000000001};
            QVERIFY(::utime(QFile::encodeName(library).constData(), &later) == 0);
        }
        if (change == "replace") {
            // The same bytes and time, another file (as a package upgrade
            // renames a new file into place).
            const QString copy = d.filePath(QStringLiteral("copie"));
            QVERIFY(writeFile(copy, "ELF"));
            QVERIFY(::utime(QFile::encodeName(copy).constData(), &past) == 0);
            QVERIFY(QFile::remove(library));
            QVERIFY(QFile::rename(copy, library));
        }
        if (change == "remove") QVERIFY(QFile::remove(library));
        if (change == "create") QVERIFY(writeFile(absent, "option"));
        QCOMPARE(scene::filesUnchanged(files), unchanged);
        QVERIFY(!scene::filesUnchanged(QString()));
    }

    void keptOnlyInWholeDevicePixels_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("keepable");
        QTest::newRow("1, 24 bits") << qreal(1) << 24 << true;
        QTest::newRow("1, 32 bits") << qreal(1) << 32 << true;
        QTest::newRow("2") << qreal(2) << 24 << true;
        QTest::newRow("1.5") << qreal(1.5) << 24 << true;
        QTest::newRow("1.25: 874 × 1.25 is not whole") << qreal(1.25) << 24 << false;
        QTest::newRow("1.1: 380 × 1.1 is not whole") << qreal(1.1) << 24 << false;
        QTest::newRow("1.3") << qreal(1.3) << 24 << false;
        QTest::newRow("16 bits") << qreal(1) << 16 << false;
        QTest::newRow("30 bits") << qreal(1) << 30 << false;
    }
    void keptOnlyInWholeDevicePixels()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, depth);
        QFETCH(bool, keepable);
        QCOMPARE(scene::frameKeepable(QRect(0, 380, 874, 256), ratio, depth), keepable);
        QVERIFY(!scene::frameKeepable(QRect(0, 380, 0, 256), 1, 24));
        QCOMPARE(scene::devicePixels(QSize(874, 256), 1.5), QSize(1311, 384));
    }

    // This start's conditions name what they depend on.
    void conditionsNameTheirParts()
    {
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        qputenv("ASSERV_UNRELATED", "1");
        const FrameConditions c = scene::frameConditions(QStringLiteral("9.9"), QSize(1748, 512), 2, 24);
        QVERIFY(c.program.contains(QStringLiteral("version 9.9\n")));
        QVERIFY(c.program.contains(QStringLiteral("qt ") + QLatin1String(qVersion())));
        QVERIFY(c.display.contains(QStringLiteral("ratio 2\n")));
        QVERIFY(c.display.contains(QStringLiteral("size 1748x512\n")));
        QVERIFY(c.display.contains(QStringLiteral("depth 24\n")));
        QVERIFY(c.system.contains(QStringLiteral("env LIBGL_ALWAYS_SOFTWARE=1\n")));
        QVERIFY(!c.system.contains(QStringLiteral("ASSERV_UNRELATED")));
        QVERIFY(c.system.contains(QStringLiteral("\ncpu ")));
        QVERIFY(c.files.isEmpty() && c.renderer.isEmpty());
        QVERIFY(scene::frameConditions(QStringLiteral("9.9"), QSize(1748, 512), 2, 24) == c);
    }

    // A file the program cannot write into is reported with its name, and
    // nothing is left in its place.
    void writeFailureNamesTheFile()
    {
        const QString blocker = dir_.filePath(QStringLiteral("un-fichier"));
        QVERIFY(writeFile(blocker, "x"));
        const QString path = blocker + QStringLiteral("/scene-first-frame.png");
        KeptFrame frame{band(QSize(4, 4)), {}};
        QString error;
        QVERIFY(!scene::writeKeptFrame(path, frame, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(KeptFrameTest)
#include "keptframe_test.moc"
