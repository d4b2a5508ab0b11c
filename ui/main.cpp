// SPDX-License-Identifier: GPL-3.0-or-later
// Etude asservissement: one window to study a first-order and a
// second-order servo loop.
#include "ui/application.h"
#include "ui/mainwindow.h"
#include "ui/commandline.h"
#include "ui/language.h"

#include "core/version.h"
#include "scene/rasteriserthreads.h"

#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    using namespace asserv;
    QTextStream out(stdout), err(stderr);
    // Before anything loads OpenGL.
    scene::limitRasteriserThreads();
    // The language first: the help and the messages are written in it.
    loadLanguage(chosenLanguage(argumentList(argc, argv)));
    // --help and --version are answered before any display is opened.
    if (auto early = parseCommandLine(argumentList(argc, argv), CommandLineStage::beforeToolkit, out, err);
        early.exitStatus)
        return *early.exitStatus;
    AsservApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(ASSERV_VERSION));
    // Matches the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.tornavel.asservissement"));
    const CommandLine options =
        parseCommandLine(app.arguments(), CommandLineStage::toolkitOptionsRemoved, out, err);
    if (options.exitStatus) return *options.exitStatus;

    const std::string separator = AsservApplication::regionalDecimalSeparator();
    MainWindow window(separator);
    if (options.dumpLayout) {
        for (const QString& line : window.layoutLines()) out << line << '\n';
        return 0;
    }
    if (options.page) window.showPage(*options.page);
    window.show();
    // A recording on the command line: opened over the shown window.
    if (options.recording) {
        const QString file = QFileInfo(*options.recording).absoluteFilePath();
        QTimer::singleShot(0, &window, [&window, file] { window.openRecording(file); });
    }
    return app.exec();
}
