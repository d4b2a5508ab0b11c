// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/glprobe.h"

#include "scene/scenerenderer.h"
#include "scene/sceneview.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace scene {

namespace {

// Keeps what is written to the error stream while it lives: Qt's messages
// through a message handler, and (on Unix) what the OpenGL driver writes
// straight to file descriptor 2, through a temporary file put in its place.
class ErrorStreamCapture {
public:
    ErrorStreamCapture()
    {
        previousHandler_ = qInstallMessageHandler(&ErrorStreamCapture::keep);
#ifdef Q_OS_UNIX
        // Empties stdio's buffer first, so that text written before the capture reaches the real
        // stream and not the file.
        std::fflush(stderr);
        char name[] = "/tmp/asserv-glprobe-XXXXXX";
        file_ = mkstemp(name);
        if (file_ >= 0) {
            // The name goes at once, but the file lives until its last descriptor closes, so
            // nothing stays in /tmp even if the process dies during the probe.
            unlink(name);
            savedFd_ = dup(2);
            // When the copy of descriptor 2 cannot be made, the stream is left as it was; when the
            // replacement fails, the copy is put back and closed. Qt's messages are still
            // collected either way.
            if (savedFd_ < 0 || dup2(file_, 2) < 0) restoreFd();
        }
#endif
    }
    ~ErrorStreamCapture()
    {
        release();
        if (file_ >= 0) close(file_);
    }
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    // Gives the error stream back; returns the non-empty lines written.
    QStringList release()
    {
        // Only the first call does the work, so the destructor may call this again after run() has
        // taken the lines.
        if (released_) return {};
        released_ = true;
        qInstallMessageHandler(previousHandler_);
#ifdef Q_OS_UNIX
        // Pending text must be flushed while descriptor 2 is still the file, or it would come out
        // on the real stream.
        std::fflush(stderr);
        restoreFd();
        if (file_ >= 0) {
            QByteArray text;
            char buffer[1024];
            // Descriptor 2 shared its offset with file_, so writing left it at the end.
            lseek(file_, 0, SEEK_SET);
            for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
            // These lines follow Qt's messages, already in the list, whichever was written first;
            // withDetail() therefore quotes a Qt message when there is one.
            for (const QByteArray& line : text.split('\n'))
                if (!line.trimmed().isEmpty()) lines().append(QString::fromLocal8Bit(line.trimmed()));
            close(file_);
            file_ = -1;
        }
#endif
        // Empties the shared list too, so the next capture starts afresh.
        return std::exchange(lines(), {});
    }

private:
    // Static, because a Qt message handler is a plain function with no object to reach.
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        lines().append(message.simplified());
    }
#ifdef Q_OS_UNIX
    void restoreFd()
    {
        if (savedFd_ >= 0) {
            dup2(savedFd_, 2);
            close(savedFd_);
            savedFd_ = -1;
        }
    }
    int savedFd_ = -1;
    int file_ = -1;
#endif
    QtMessageHandler previousHandler_ = nullptr;
    bool released_ = false;
};

// The reason, with the first line the platform gave about it.
QString withDetail(const QString& reason, const QStringList& said)
{
    return said.isEmpty() ? reason : reason + QStringLiteral(" (") + said.first() + QLatin1Char(')');
}

// Goes through surface, context, version and shaders, stopping at the first that fails. Each
// failure leaves through fail(), which ends the capture and adds its first line to the reason.
GlProbe run()
{
    ErrorStreamCapture capture;
    GlProbe result;
    const auto fail = [&](const QString& reason) {
        result.reason = withDetail(reason, capture.release());
        return result;
    };
    QOffscreenSurface surface;
    surface.setFormat(SceneView::surfaceFormat());
    surface.create();
    if (!surface.isValid()) return fail(QStringLiteral("no OpenGL surface can be made"));
    QOpenGLContext context;
    context.setFormat(SceneView::surfaceFormat());
    if (!context.create()) return fail(QStringLiteral("no OpenGL context can be made"));
    if (!context.makeCurrent(&surface)) return fail(QStringLiteral("the OpenGL context cannot be made current"));
    // Set before the later checks: a result that fails on version or shaders still says that a
    // context was made, and names its renderer.
    result.contextMade = true;
    QOpenGLFunctions* gl = context.functions();
    for (GLenum name : {GLenum(GL_VENDOR), GLenum(GL_RENDERER), GLenum(GL_VERSION)}) {
        const auto* text = reinterpret_cast<const char*>(gl->glGetString(name));
        result.renderer += QString::fromLatin1(text ? text : "") + QLatin1Char('\n');
    }
    // After create() this is the format obtained, which may differ from the one requested.
    const QSurfaceFormat got = context.format();
    if (got.majorVersion() < 2 || !QOpenGLShaderProgram::hasOpenGLShaderPrograms(&context)) {
        context.doneCurrent();
        return fail(QStringLiteral("OpenGL %1.%2 has no shader programs").arg(got.majorVersion()).arg(got.minorVersion()));
    }
    QString log;
    // Has to run while the context is current; only success or failure is kept, with the log for
    // the reason.
    const bool built = SceneRenderer::buildProgram(&log) != nullptr;
    context.doneCurrent();
    if (!built) {
        const QString said = log.simplified();
        return fail(QStringLiteral("the scene's shaders do not compile and link on OpenGL %1.%2%3")
                        .arg(got.majorVersion())
                        .arg(got.minorVersion())
                        .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
    }
    capture.release(); // a working context: what was said is of no interest
    result.ok = true;
    return result;
}

} // namespace

namespace {

// Empty until the first probeOpenGl(), which lets openGlProbed() tell "not probed yet" from
// "probed and failed".
std::optional<GlProbe>& answer()
{
    static std::optional<GlProbe> probe;
    return probe;
}

} // namespace

// Probes on the first call only and keeps the answer, a failure included. The answer is not
// replaced afterwards, so the reference stays good.
const GlProbe& probeOpenGl()
{
    if (!answer()) answer() = run();
    return *answer();
}

// Never starts a probe itself.
const GlProbe* openGlProbed() { return answer() ? &*answer() : nullptr; }

} // namespace scene
