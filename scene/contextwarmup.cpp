/*
 * Runs one small OpenGL draw on a worker thread, so that the driver work it triggers happens away
 * from the thread that constructs the object. The thread's function makes its own surface and
 * context, hands the current context to drawOnce and then gives it up. No result is passed back: a
 * context that cannot be made or a program that does not link just ends the work early.
 */
#include "scene/contextwarmup.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QThread>

namespace scene {

namespace {

// One lit, depth-tested triangle into a multisampled framebuffer resolved
// into a plain one, as a frame of the scene view does: the driver builds
// its rasteriser, shader and resolve code on the way.
void drawOnce(QOpenGLContext& context)
{
    QOpenGLFunctions* gl = context.functions();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    format.setSamples(4);
    QOpenGLFramebufferObject drawn(QSize(64, 64), format);
    QOpenGLFramebufferObject resolved(QSize(64, 64));
    QOpenGLShaderProgram program;
    const QByteArray header = context.isOpenGLES() ? "#version 100\nprecision mediump float;\n" : "#version 120\n";
    program.addShaderFromSourceCode(QOpenGLShader::Vertex, header + R"(
attribute vec3 aPosition;
uniform mat4 uMvp;
varying vec3 vColour;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); vColour = clamp(aPosition, 0.0, 1.0); }
)");
    program.addShaderFromSourceCode(QOpenGLShader::Fragment, header + R"(
varying vec3 vColour;
void main() { gl_FragColor = vec4(vColour, 1.0); }
)");
    program.bindAttributeLocation("aPosition", 0);
    if (!program.link()) return;
    drawn.bind();
    gl->glViewport(0, 0, 64, 64);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glEnable(GL_SCISSOR_TEST);
    // The scissor limits the clear as well as the draw, here to 48 by 48 of the 64 by 64 pixels.
    gl->glScissor(0, 0, 48, 48);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    program.bind();
    program.setUniformValue("uMvp", QMatrix4x4());
    const GLfloat triangle[] = {-1, -1, 0, 1, -1, 0.5f, 0, 1, 0};
    program.enableAttributeArray(0);
    program.setAttributeArray(0, GL_FLOAT, triangle, 3);
    gl->glDrawArrays(GL_TRIANGLES, 0, 3);
    program.disableAttributeArray(0);
    program.release();
    // A framebuffer blit obeys the scissor test too, so the test goes off first to let the resolve
    // cover the whole target.
    gl->glDisable(GL_SCISSOR_TEST);
    QOpenGLFramebufferObject::blitFramebuffer(&resolved, &drawn);
    // Blocks until the queued commands have run, so their cost falls on this thread.
    gl->glFinish();
    drawn.release();
}

} // namespace

ContextWarmup::ContextWarmup(QObject* parent) : QObject(parent)
{
    thread_.reset(QThread::create([] {
        QOffscreenSurface surface;
        surface.setFormat(QSurfaceFormat::defaultFormat());
        surface.create();
        QOpenGLContext context;
        context.setFormat(QSurfaceFormat::defaultFormat());
        if (!context.create() || !context.makeCurrent(&surface)) return;
        drawOnce(context);
        context.doneCurrent();
    }));
    thread_->setObjectName(QStringLiteral("GL warm-up"));
    thread_->start();
}

// Destroying a QThread that still runs aborts the program, so the wait has to come before thread_
// is released.
ContextWarmup::~ContextWarmup() { thread_->wait(); }

} // namespace scene
