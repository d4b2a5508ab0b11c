#pragma once
// Readies the OpenGL driver while the window is being built.
//
// With a software renderer, loading the driver (libGL, Mesa's DRI driver,
// LLVM) and its first context, shader compilation and draw cost a few
// hundred milliseconds. Started at process start, a worker thread does all
// of that once with a throw-away context on an offscreen surface, in the
// format the scene view asks for, so that the view's own context and first
// frame, made later on the GUI thread, find the driver loaded and set up.
#include <QObject>

#include <memory>

class QThread;

namespace scene {

class ContextWarmup : public QObject {
    Q_OBJECT
public:
    // Starts the worker at once (QGuiApplication must exist).
    explicit ContextWarmup(QObject* parent = nullptr);
    // Waits for the worker.
    ~ContextWarmup() override;

private:
    std::unique_ptr<QThread> thread_;
};

} // namespace scene
