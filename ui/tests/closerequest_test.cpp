// SPDX-License-Identifier: GPL-3.0-or-later
// A close request (WM_DELETE_WINDOW, sent through the X server as a title
// bar's close button sends it) that a pass of the event loop has set aside
// is still answered once the loop is idle, with nothing else happening: the
// application object wakes its loop for it (see ui/application.cpp).
#include "ui/application.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>

#include <functional>

namespace {

class ClosableWindow : public QWidget {
public:
    int closeEvents = 0;
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        event->accept();
        if (onClose)
            onClose();
    }
};

// Sends WM_DELETE_WINDOW to the window on a connection of its own, as a
// window manager would.
bool sendCloseRequest(WId window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0;
}

} // namespace

class CloseRequestTest : public QObject {
    Q_OBJECT
private slots:
    void requestSetAsideByAPassIsAnsweredWhenIdle_data();
    void requestSetAsideByAPassIsAnsweredWhenIdle();
};

void CloseRequestTest::requestSetAsideByAPassIsAnsweredWhenIdle_data()
{
    QTest::addColumn<bool>("excludeUserInput");
    QTest::newRow("passes excluding user input") << true;
    QTest::newRow("ordinary passes") << false;
}

void CloseRequestTest::requestSetAsideByAPassIsAnsweredWhenIdle()
{
    QFETCH(bool, excludeUserInput);
    ClosableWindow window;
    window.setWindowTitle(QStringLiteral("Demande de fermeture"));
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The request arrives while the loop makes passes of its own, as a run
    // or a wait for a reply does; the reader thread has long read it when
    // they end.
    QVERIFY(sendCloseRequest(window.winId()));
    const QEventLoop::ProcessEventsFlags flags =
        excludeUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
    QElapsedTimer passes;
    passes.start();
    while (passes.elapsed() < 400 && window.closeEvents == 0) {
        QCoreApplication::processEvents(flags);
        QThread::msleep(10);
    }
    QCOMPARE(window.closeEvents, excludeUserInput ? 0 : 1);
    if (!excludeUserInput)
        return;

    // Then the loop waits, with nothing else to wake it: the request must
    // be answered within a second.
    QEventLoop idle;
    window.onClose = [&idle] { idle.quit(); };
    QTimer::singleShot(3000, &idle, &QEventLoop::quit);
    QElapsedTimer waited;
    waited.start();
    idle.exec();
    QCOMPARE(window.closeEvents, 1);
    QVERIFY2(waited.elapsed() < 1000, qPrintable(QStringLiteral("answered after %1 ms").arg(waited.elapsed())));
}

int main(int argc, char** argv)
{
    asserv::AsservApplication app(argc, argv);
    CloseRequestTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "closerequest_test.moc"
