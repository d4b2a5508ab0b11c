// SPDX-License-Identifier: GPL-3.0-or-later
// A chart taken out of the window through its context menu: image (PNG,
// SVG), data (CSV), printing (PDF), the clipboard, and saves that cannot be
// completed. One window, with a current first-order run and a kept one, is
// shared by the cases; files go to a temporary folder.
#include "core/studywindow.h"
#include "tools/study-table/studytable.h"
#include "ui/chart/chartcontextmenu.h"
#include "ui/chart/responsechart.h"
#include "ui/floatslider.h"
#include "ui/mainwindow.h"
#include "ui/runcomparison.h"
#include "ui/tabcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include "shownwindow.h"

#include <QtTest>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

using asserv::StudyOrder;
using asserv::chart::Row;

namespace {

// The dialogs answered by the test: the file name it has set, and a printer
// set to write a PDF file.
class AnsweringDialogs : public asserv::ExportDialogs {
public:
    QString name;
    QString proposed;
    QString caption;
    QString saveFileName(QWidget*, const QString& c, const QString& p, const QString&) override
    {
        caption = c;
        proposed = p;
        return name;
    }
    bool setUpPrinter(QWidget*, QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
        return true;
    }
};

// While it lives, this thread can write only where the file permissions let
// it, even as root (which otherwise writes into read-only folders).
class WithoutOverride {
public:
    WithoutOverride()
    {
        syscall(SYS_capget, &header_, saved_);
        std::memcpy(reduced_, saved_, sizeof saved_);
        reduced_[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, reduced_);
    }
    ~WithoutOverride() { syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    __user_cap_data_struct reduced_[2]{};
};

// While it lives, no file can grow beyond `bytes`; a write past it fails
// (with the signal it would raise ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

std::vector<QByteArrayList> csvRows(const QByteArray& text)
{
    std::vector<QByteArrayList> rows;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty()) rows.push_back(line.split(','));
    return rows;
}

// study-table's CSV for a first-order run.
QByteArray studyTable(const char* gain, const char* tau, const char* setpoint)
{
    const std::vector<std::string_view> args{"first", "--gain", gain, "--tau", tau, "--setpoint", setpoint};
    std::ostringstream out, err;
    if (asserv::runStudyTable(args, out, err) != asserv::kTableOk) return {};
    return QByteArray::fromStdString(out.str());
}

} // namespace

class ChartExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    Controls ui;
    AnsweringDialogs* dialogs = nullptr;
    QTemporaryDir folder;

    QWindow* handle() const { return form->windowHandle(); }
    asserv::ResponseChart* chart() const { return ui.firstOrderChart; }
    QPoint inForm(QWidget* w, QPoint local) const { return w->mapTo(form.get(), local); }
    QPoint plotCentre() const { return inForm(chart(), chart()->currentLayout().plot.center().toPoint()); }
    void keys(FloatSlider* slider, const QList<Qt::Key>& sequence)
    {
        QVERIFY(clickThumbAndType(*form, slider, sequence));
    }
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static QStringList entries(QMenu* menu)
    {
        QStringList out;
        for (QAction* a : menu->actions()) out << a->text();
        return out;
    }
    // Right click on the plot, then a left click on the entry.
    void choose(const QString& entry)
    {
        QTest::mouseClick(handle(), Qt::RightButton, Qt::NoModifier, plotCentre());
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()) != nullptr);
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == entry) action = a;
        QVERIFY2(action, qPrintable(entry));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        QTRY_VERIFY(!openMenu());
    }
    // Chooses the entry with the file name given, answers a failure box if
    // one comes (its text in failure), and waits until the save is over.
    void save(const QString& entry, const QString& path, QString* failure = nullptr, QString written = {})
    {
        if (written.isEmpty()) written = path;
        dialogs->name = path;
        bool boxSeen = false;
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(20, answer);
                return;
            }
            boxSeen = true;
            if (failure) *failure = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        };
        if (failure) QTimer::singleShot(20, answer);
        choose(entry);
        if (failure)
            QTRY_VERIFY(boxSeen);
        else
            QTRY_VERIFY(QFile::exists(written));
        QTest::qWait(50);
    }
    QString inFolder(const QString& name) const { return folder.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        form = std::make_unique<MainWindow>(",");
        ui = Controls(*form);
        QVERIFY(showAndActivate(*form));
        auto owned = std::make_unique<AnsweringDialogs>();
        dialogs = owned.get();
        form->runComparison()->setDialogs(std::move(owned));
        QTabBar* bar = form->pageTabs()->tabBar();
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(bar, bar->tabRect(1).center()));
        // A run with gain 0.5, kept, then the current one with gain 1.
        keys(ui.tau, {Qt::Key_Right});
        keys(ui.vitesseangulaire, QList<Qt::Key>(10, Qt::Key_Right));
        keys(ui.gain, QList<Qt::Key>(5, Qt::Key_Right));
        QCheckBox* superposer = form->runComparison()->superposer(StudyOrder::first);
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(superposer, superposer->rect().center()));
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(ui.tracer, ui.tracer->rect().center()));
        keys(ui.gain, {Qt::Key_End});
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(ui.tracer, ui.tracer->rect().center()));
        QCOMPARE(chart()->model().overlays.size(), std::size_t(1));
        QTest::mouseMove(handle(), QPoint(5, 5)); // nothing hovered on the chart
    }
    void cleanupTestCase() { form.reset(); }

    void menuOpensOnAClickNotOnADrag()
    {
        // Right click without movement: the menu, with its four entries.
        QTest::mouseClick(handle(), Qt::RightButton, Qt::NoModifier, plotCentre());
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()) != nullptr);
        QCOMPARE(entries(menu), (QStringList{"Copier l'image", "Enregistrer l'image…", "Enregistrer les données…",
                                             "Imprimer…"}));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!openMenu());

        // A right drag pans, and opens nothing.
        const asserv::chart::Range before = chart()->model().bottomRange();
        QTest::mousePress(handle(), Qt::RightButton, Qt::NoModifier, plotCentre());
        QTest::mouseMove(handle(), plotCentre() + QPoint(30, 0));
        QTest::mouseRelease(handle(), Qt::RightButton, Qt::NoModifier, plotCentre() + QPoint(30, 0));
        QTest::qWait(100);
        QVERIFY(!openMenu());
        QVERIFY(chart()->model().bottomView.fixed.has_value());
        QVERIFY(chart()->model().bottomRange().min < before.min);

        // The keyboard, with the chart focused: Shift+F10 and the Menu key.
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, plotCentre());
        QVERIFY(chart()->hasFocus());
        for (auto [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
            QVERIFY(!openMenu());
            QTest::keyClick(handle(), key, modifiers);
            QTRY_VERIFY(openMenu() != nullptr);
            QTest::keyClick(openMenu(), Qt::Key_Escape);
            QTRY_VERIFY(!openMenu());
        }
        QTest::keyClick(handle(), Qt::Key_F10);
        QTest::qWait(100);
        QVERIFY(!openMenu()); // F10 alone is not the menu's key

        // Undo the pan (leftwards zoom drag) for the cases that follow.
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, plotCentre() + QPoint(40, 30));
        QTest::mouseMove(handle(), plotCentre());
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, plotCentre() + QPoint(-40, -30));
        QVERIFY(!chart()->model().zoomedOrScrolled());
    }

    void chartWithoutRunOffersNoData()
    {
        QTabBar* bar = form->pageTabs()->tabBar();
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(bar, bar->tabRect(2).center()));
        asserv::ResponseChart* other = ui.secondOrderChart;
        QTest::mouseClick(handle(), Qt::RightButton, Qt::NoModifier, inForm(other, other->rect().center()));
        QTRY_VERIFY(openMenu() != nullptr);
        QCOMPARE(entries(openMenu()), (QStringList{"Copier l'image", "Enregistrer l'image…", "Imprimer…"}));
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!openMenu());
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inForm(bar, bar->tabRect(1).center()));
    }

    void copiesTheImage()
    {
        QApplication::clipboard()->clear();
        choose(QStringLiteral("Copier l'image"));
        QTRY_COMPARE(QApplication::clipboard()->image().size(), chart()->size() * 2);
    }

    void savesPngAtTwiceTheResolution()
    {
        save(QStringLiteral("Enregistrer l'image…"), inFolder("chart.png"));
        QImage png(inFolder("chart.png"));
        QCOMPARE(png.size(), chart()->size() * 2);
        // The chart as drawn: the response orange is there.
        int orange = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) orange += (png.pixel(x, y) & 0xFFFFFF) == 0xF39C35;
        QVERIFY(orange > 400);
        // The dialog proposed a name made of the study and its parameters,
        // in the folder of the last save (the session's first save: home).
        QCOMPARE(QFileInfo(dialogs->proposed).fileName(), QStringLiteral("premier-ordre_K1_tau2_1000trmn.png"));
        QCOMPARE(form->runComparison()->lastFolder(), QFileInfo(inFolder("chart.png")).absolutePath());
        save(QStringLiteral("Enregistrer l'image…"), inFolder("again.png"));
        QCOMPARE(QFileInfo(dialogs->proposed).absolutePath(), QFileInfo(inFolder("chart.png")).absolutePath());
    }

    void savesSvgThatParses()
    {
        save(QStringLiteral("Enregistrer l'image…"), inFolder("chart.svg"));
        QFile f(inFolder("chart.svg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        int texts = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text")) ++texts;
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(texts > 5); // title, legend, labels
        QSvgRenderer renderer(inFolder("chart.svg"));
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), chart()->size()));
    }

    // The CSV's numbers are those study-table prints for the same
    // parameters: the current run (gain 1) and the kept one (gain 0.5).
    void savesCsvWithTheRunsNumbers()
    {
        save(QStringLiteral("Enregistrer les données…"), inFolder("data"), nullptr, inFolder("data.csv"));
        QFile f(inFolder("data.csv")); // the suffix is added
        QVERIFY(f.open(QIODevice::ReadOnly));
        const std::vector<QByteArrayList> rows = csvRows(f.readAll());
        QCOMPARE(rows.front().join(','), QByteArray("temps (s),consigne (tr/mn),Valeur sortie (tr/mn),"
                                                    "\"K = 0,5 ; \xCF\x84 = 2 ; 1000 tr/mn (tr/mn)\""));
        QCOMPARE(rows.size(), std::size_t(1 + 192));
        const std::vector<QByteArrayList> current = csvRows(studyTable("1", "2", "1000"));
        const std::vector<QByteArrayList> kept = csvRows(studyTable("0.5", "2", "1000"));
        QCOMPARE(current.size(), std::size_t(1 + 193)); // study-table goes on to time 24
        for (std::size_t n = 1; n < rows.size(); ++n) {
            const QByteArrayList& r = rows[n];
            QCOMPARE(r.size(), 4);
            const auto value = [](const QByteArray& text) { return std::strtod(text.constData(), nullptr); };
            const auto exact = [](const QByteArray& text) {
                return static_cast<double>(std::strtold(text.constData(), nullptr));
            };
            QCOMPARE(value(r[0]), exact(current[n][0]));
            QCOMPARE(value(r[1]), exact(current[n][1]));
            QCOMPARE(value(r[2]), exact(current[n][2]));
            QCOMPARE(value(r[3]), exact(kept[n][2]));
            QVERIFY(!r[2].contains(' ') && !r[3].isEmpty());
        }
    }

    void printsOnePdfPage()
    {
        save(QStringLiteral("Imprimer…"), inFolder("chart.pdf"));
        QFile f(inFolder("chart.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        const qsizetype pages = QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?![s\\w])"));
        QCOMPARE(pages, qsizetype(1));
        // Landscape: the media box is wider than high.
        const QRegularExpressionMatch box =
            QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)").match(QString::fromLatin1(pdf));
        QVERIFY(box.hasMatch());
        QVERIFY(box.captured(1).toDouble() > box.captured(2).toDouble());
    }

    // A save that cannot be completed reports why in French, names the file,
    // and leaves the file already there byte for byte, with no temporary
    // file beside it.
    void failedSaveLeavesTheFileIntact_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QString>("reason");
        const QString image = QStringLiteral("Enregistrer l'image…");
        const QString data = QStringLiteral("Enregistrer les données…");
        const QString denied = QStringLiteral("le dossier n'est pas accessible en écriture");
        const QString limit = QStringLiteral("la taille maximale permise pour un fichier est atteinte");
        QTest::newRow("png, read-only folder") << image << "kept.png" << true << denied;
        QTest::newRow("svg, read-only folder") << image << "kept.svg" << true << denied;
        QTest::newRow("csv, read-only folder") << data << "kept.csv" << true << denied;
        QTest::newRow("png, size limit") << image << "kept.png" << false << limit;
        QTest::newRow("csv, size limit") << data << "kept.csv" << false << limit;
        QTest::newRow("pdf, size limit") << QStringLiteral("Imprimer…") << "kept.pdf" << false << limit;
    }
    void failedSaveLeavesTheFileIntact()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        const QByteArray original("an earlier file, not to be touched\n");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        QString failure;
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
            WithoutOverride asAUser;
            save(entry, path, &failure);
        } else {
            FileSizeLimit limit(1024);
            save(entry, path, &failure);
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(failure, QStringLiteral("Impossible d'enregistrer le fichier « %1 » : %2.").arg(path, reason));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), original);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
    }
};

QTEST_MAIN(ChartExportTest)
#include "chartexport_test.moc"
