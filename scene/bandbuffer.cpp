// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/bandbuffer.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <utility>
#include <vector>

namespace scene {

namespace {

// glTexImage2D's BGRA source order (desktop OpenGL 1.2) and the sized
// 8-bit RGBA format. OpenGL ES resolves only between equal formats: there
// the copy is RGBA.
constexpr GLenum kBgra = 0x80E1;
constexpr GLint kRgba8 = 0x8058;
// Read as 32-bit words 0xAARRGGBB, whatever the machine's byte order.
constexpr GLenum kUnsignedInt8888Rev = 0x8367;

} // namespace

bool BandBuffer::prepare(const QSize& size, int samples)
{
    // 0 and 1 both mean one sample. Folding 1 into 0 makes the comparison below treat them alike:
    // prepare(size, 1) after prepare(size, 0) keeps the buffers.
    samples = samples > 1 ? samples : 0;
    if (drawn_ && drawn_->size() == size && drawn_->format().samples() == samples) return false;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    format.setSamples(samples);
    // The old copy must go first: makeResolved() overwrites the two names without deleting what
    // they held, and present() and picture() prefer a copy whenever there is one, so a leftover
    // would hide a new one-sample drawn_.
    releaseResolved();
    drawn_ = std::make_unique<QOpenGLFramebufferObject>(size, format);
    // Asks drawn_ and not the parameter, as the GL may grant fewer samples than requested.
    if (drawn_->format().samples() > 1 && !makeResolved(size)) {
        // Without a one-sample copy the picture cannot be kept: draw it
        // with one sample.
        format.setSamples(0);
        // With no copy, resolve() does nothing and present() and picture() read drawn_ itself.
        drawn_ = std::make_unique<QOpenGLFramebufferObject>(size, format);
    }
    return true;
}

// Tries the layouts in order and keeps the first that the GL accepts as a render target. On
// failure both names are back to 0, which the other methods take as "no copy".
bool BandBuffer::makeResolved(const QSize& size)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    struct Layout {
        GLint internalFormat;
        GLenum order;
    };
    // BGRA first (an unsized internal format: the GL keeps the bytes in the
    // order given), else plain 8-bit RGBA.
    std::vector<Layout> layouts;
    if (context->isOpenGLES())
        layouts = {{GL_RGBA, GL_RGBA}};
    else if (order_ == CopyOrder::window)
        layouts = {{GL_RGBA, kBgra}, {kRgba8, GL_RGBA}};
    else
        layouts = {{kRgba8, GL_RGBA}};
    QOpenGLFunctions* gl = context->functions();
    for (const Layout& layout : layouts) {
        gl->glGenTextures(1, &resolvedTexture_);
        gl->glBindTexture(GL_TEXTURE_2D, resolvedTexture_);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, size.width(), size.height(), 0, layout.order,
                         GL_UNSIGNED_BYTE, nullptr);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        gl->glGenFramebuffers(1, &resolvedFramebuffer_);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedTexture_, 0);
        // Completeness tells whether this GL can render to the layout; if BGRA is refused on the
        // desktop, the loop goes on to RGBA8.
        const bool complete = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
        if (complete) return true;
        // Deletes the refused pair before the next turn generates new names over it.
        releaseResolved();
    }
    return false;
}

void BandBuffer::releaseResolved()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Without a current context no GL call is possible, and only the names are forgotten. Deleting
    // a name that is 0 is harmless, so one test covers both.
    if (context && (resolvedFramebuffer_ || resolvedTexture_)) {
        QOpenGLFunctions* gl = context->functions();
        gl->glDeleteFramebuffers(1, &resolvedFramebuffer_);
        gl->glDeleteTextures(1, &resolvedTexture_);
    }
    resolvedFramebuffer_ = 0;
    resolvedTexture_ = 0;
}

void BandBuffer::release()
{
    drawn_.reset();
    releaseResolved();
}

// Needs an earlier prepare(): drawn_ is null before it and after release().
void BandBuffer::bindForDrawing() { drawn_->bind(); }

void BandBuffer::resolve(const QRect& rect)
{
    // With one sample, drawn_ is already the kept picture.
    if (!resolvedFramebuffer_) return;
    QOpenGLExtraFunctions* gl = QOpenGLContext::currentContext()->extraFunctions();
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_->handle());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    // Blit corners are exclusive, whereas QRect::right() is x + width - 1. A rect at (10, 20) of
    // 30 x 40 gives x1 = 40, y1 = 60.
    const int x1 = rect.x() + rect.width(), y1 = rect.y() + rect.height();
    // A multisampled source demands identical source and destination rectangles, so the picture
    // cannot be turned over here; present() does that from one sample.
    gl->glBlitFramebuffer(rect.x(), rect.y(), x1, y1, rect.x(), rect.y(), x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void BandBuffer::present()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    const int w = drawn_->width(), h = drawn_->height();
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_ ? resolvedFramebuffer_ : drawn_->handle());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, context->defaultFramebufferObject());
    // The destination's y runs from h down to 0, which flips the picture: GL counts rows from the
    // bottom, so with h = 100 the source's row 0, the band's top, lands in the window's row 99.
    gl->glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
}

} // namespace scene

namespace scene {

QImage BandBuffer::picture()
{
    if (!drawn_) return {};
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    const int w = drawn_->width(), h = drawn_->height();
    // The buffers hold the band upside down, as window buffers are stored:
    // their row 0, read first, is the band's top row.
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_ ? resolvedFramebuffer_ : drawn_->handle());
    // Both formats take 4 bytes a pixel, so rows of w * 4 bytes need no padding and match QImage's
    // 32-bit aligned scan lines.
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    QImage image;
    if (context->isOpenGLES()) {
        image = QImage(w, h, QImage::Format_RGBA8888);
        gl->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    } else {
        // ARGB32 holds each pixel as a 0xAARRGGBB word, just what the BGRA order with the reversed
        // packed type delivers.
        image = QImage(w, h, QImage::Format_ARGB32);
        gl->glReadPixels(0, 0, w, h, kBgra, kUnsignedInt8888Rev, image.bits());
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    // The window shows colour only.
    return std::move(image).convertToFormat(QImage::Format_RGB32);
}

} // namespace scene
