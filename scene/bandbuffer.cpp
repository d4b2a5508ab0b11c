#include "scene/bandbuffer.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace scene {

bool BandBuffer::prepare(const QSize& size, int samples)
{
    samples = samples > 1 ? samples : 0;
    if (drawn_ && drawn_->size() == size && drawn_->format().samples() == samples) return false;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    format.setSamples(samples);
    drawn_ = std::make_unique<QOpenGLFramebufferObject>(size, format);
    resolved_.reset();
    if (drawn_->format().samples() > 1) resolved_ = std::make_unique<QOpenGLFramebufferObject>(size);
    return true;
}

void BandBuffer::release()
{
    drawn_.reset();
    resolved_.reset();
}

void BandBuffer::bindForDrawing() { drawn_->bind(); }

void BandBuffer::resolve(const QRect& rect)
{
    if (resolved_)
        QOpenGLFramebufferObject::blitFramebuffer(resolved_.get(), rect, drawn_.get(), rect, GL_COLOR_BUFFER_BIT,
                                                  GL_NEAREST);
}

void BandBuffer::present()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    const QOpenGLFramebufferObject& picture = resolved_ ? *resolved_ : *drawn_;
    const int w = picture.width(), h = picture.height();
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.handle());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, context->defaultFramebufferObject());
    gl->glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
}

} // namespace scene
