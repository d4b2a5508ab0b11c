// SPDX-License-Identifier: GPL-3.0-or-later
// The asset generator is deterministic, and the committed models and
// texture are what it writes: run it twice into fresh folders and compare
// the bytes with each other and with the files in the source tree.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers must test
// for emptiness.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class Generator : public QObject {
    Q_OBJECT

    QTemporaryDir first_, second_;

    // QVERIFY and QCOMPARE return from this function only: after a failure in the first run,
    // initTestCase still starts the second. The failure is recorded all the same, and Qt Test then
    // skips the test functions.
    static void run(const QString& out)
    {
        QProcess p;
        p.start(QStringLiteral(ASSETGEN_PATH), {out});
        QVERIFY(p.waitForFinished(120000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(first_.isValid() && second_.isValid());
        run(first_.path());
        run(second_.path());
    }

    void sameBytes_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name : {"sousmarin", "helice", "periscope", "poisson", "supportlampebis", "lampe"})
            QTest::newRow(name) << QStringLiteral("models/%1.mesh").arg(QLatin1String(name));
        // These two are compared byte by byte like the models; the pictures and the PNG icons are
        // only checked for presence, in writesEveryAsset.
        QTest::newRow("texture") << QStringLiteral("textures/poisson.png");
        QTest::newRow("scalable icon") << QStringLiteral("icons/asservissement.svg");
    }

    void sameBytes()
    {
        QFETCH(QString, file);
        const QByteArray a = bytesOf(first_.filePath(file)), b = bytesOf(second_.filePath(file));
        // Two unreadable files would compare equal as empty arrays, so the first must hold
        // something before the comparisons count.
        QVERIFY(!a.isEmpty());
        QVERIFY(a == b);
        QVERIFY2(a == bytesOf(QStringLiteral(ASSETS_SOURCE_DIR "/") + file),
                 "the committed file differs from the generator's output: run the regenerate-assets target");
    }

    void writesEveryAsset()
    {
        // Missing names are gathered instead of failing at the first, so that one run reports them
        // all.
        QStringList missing;
        QStringList files{"pictures/image1.png", "pictures/image2.png", "pictures/image1@2x.png",
                          "pictures/image2@2x.png", "icons/asservissement.svg"};
        for (int s : {16, 22, 24, 32, 48, 64, 128, 256}) files << QStringLiteral("icons/asservissement-%1.png").arg(s);
        for (const QString& f : files)
            if (bytesOf(first_.filePath(f)).isEmpty()) missing << f;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
    }

    void rejectsUnknownOption()
    {
        QProcess p;
        p.start(QStringLiteral(ASSETGEN_PATH), {QStringLiteral("--bogus")});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(p.exitCode() != 0);
    }
};

QTEST_GUILESS_MAIN(Generator)
#include "generator_test.moc"
