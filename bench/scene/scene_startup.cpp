// SPDX-License-Identifier: GPL-3.0-or-later
// Time from process start to the first frame of the band view on screen:
// builds the scene, binds its materials, shows the view and prints the
// milliseconds elapsed when its first frame has been swapped.
#include "scene/scene.h"
#include "scene/sceneview.h"
#include "scene/tests/framing.h"

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Milliseconds since this process started (10 ms resolution: the kernel
// keeps the start time in clock ticks).
double msSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream rest(content.substr(content.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) rest >> field; // field 22: start time
    const double startSeconds = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - startSeconds) * 1000;
}

} // namespace

int main(int argc, char** argv)
{
    const double atMain = msSinceProcessStart();
    QGuiApplication app(argc, argv);
    scene::Scene s;
    s.bindMaterials();
    const double built = msSinceProcessStart();
    scene::SceneView view(s, scene::testing::kViewSize, scene::testing::kBand);
    QObject::connect(&view, &QOpenGLWindow::frameSwapped, &app, [&] {
        static bool first = true;
        if (!first) return;
        first = false;
        std::printf("main entered %.0f ms, scene built %.0f ms, first frame swapped %.0f ms after process start\n",
                    atMain, built, msSinceProcessStart());
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    view.show();
    return app.exec();
}
