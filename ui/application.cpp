// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include "ui/errorreport.h"
#include "ui/language.h"

#include <QAbstractEventDispatcher>
#include <QFont>
#include <QLocale>
#include <QTimer>

#include <exception>

namespace asserv {

AsservApplication::AsservApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("asservissement"));
    // The layout is made for a 12-pixel interface font.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    setFont(font);
    // The program's texts and Qt's own (dialogs) in the chosen language:
    // main() chooses it before the command line is answered; a window made
    // without main() (the tests) takes the one its arguments and the
    // user's settings choose.
    if (!languageLoaded()) loadLanguage(chosenLanguage(arguments()));
    installLanguage();

    // No window-system event waits for an unrelated one to be handled.
    //
    // Under X11, Qt reads the X connection on a thread of its own and
    // queues what it reads; the main thread empties that queue only in a
    // pass of its event loop where the X source is ready, and (with the
    // GLib loop, Qt's default) it is ready only when the event dispatcher
    // has been woken since the posted-events source last reset its wake-up
    // count. That count is shared with posted events, and nothing ties the
    // two together: a wake-up that the reader thread gives after a pass has
    // sampled the count (the posted-events source being ready anyway, its
    // check is skipped and the X source keeps the stale answer) and before
    // the posted-events source resets it is consumed by that pass while the
    // X source is not run; the event then stays in Qt's queue and the loop
    // goes to sleep with it. Likewise, a pass that excludes user input
    // (QEventLoop::ExcludeUserInputEvents, as Qt D-Bus's waits for a reply
    // with the interface running) sets aside WM_DELETE_WINDOW, which Qt's
    // X backend counts as user input, until a later pass, and nothing wakes
    // the loop for it. Either way the event is handled only when something
    // else wakes the loop: a close request of the title bar (WM_DELETE_WINDOW)
    // sent once start-up is over, the window idle, was so left unanswered
    // until a second request or any input came. Waking the dispatcher
    // makes the next pass run the X source, which hands on everything
    // queued or set aside; doing it four times a second bounds that wait at
    // a quarter of a second, for a pass of a few microseconds when there is
    // nothing to do.
    auto* nudge = new QTimer(this);
    nudge->setInterval(250);
    connect(nudge, &QTimer::timeout, this, [] {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    });
    nudge->start();
}

bool AsservApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showErrorReport(coreMessage(e.what()));
    } catch (...) {
        showErrorReport(tr("Erreur inconnue"));
    }
    return true;
}

std::string AsservApplication::regionalDecimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    if (separator.isEmpty()) return ".";
    return separator.toStdString();
}

} // namespace asserv
