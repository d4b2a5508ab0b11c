// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band's picture kept between frames, so that a frame may draw again
// only part of it.
//
// The scene is drawn, with depth and multisampled, into a framebuffer of
// its own, upside down: row 0 is the band's top row, as in the window
// system's buffers, so that each pixel's samples lie where they would if
// the frame were drawn straight into a multisampled window. The changed
// part is resolved into a one-sample copy, which is copied whole, turned
// right way up, to the window's (one-sample) framebuffer.
//
// The one-sample copy is a texture in the window system's byte order
// (BGRA, with desktop OpenGL): a software GL then copies it to the window
// row by row instead of running a shader over every pixel.
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QRect>
#include <QSize>

#include <memory>

namespace scene {

class BandBuffer {
public:
    // The byte order of the one-sample copy: the window system's (BGRA,
    // else RGBA where the GL cannot render to it), or RGBA.
    enum class CopyOrder { window, rgba };
    explicit BandBuffer(CopyOrder order = CopyOrder::window) : order_(order) {}
    BandBuffer(const BandBuffer&) = delete;
    BandBuffer& operator=(const BandBuffer&) = delete;

    // Makes the buffers match size (device pixels) and samples (0 or 1: one
    // sample) in the current context; true when they were made anew (their
    // content is then undefined and the whole band must be drawn).
    bool prepare(const QSize& size, int samples);
    void release(); // in the current context

    // Binds the framebuffer the scene is drawn into.
    void bindForDrawing();
    // Resolves rect (device pixels, row 0 at the top) into the kept picture.
    void resolve(const QRect& rect);
    // Copies the kept picture to the context's default framebuffer.
    void present();
    // The kept picture as the window shows it (row 0 at the top, RGB32),
    // read back in the current context; null before the first prepare.
    QImage picture();

    int samples() const { return drawn_ ? drawn_->format().samples() : 0; }

private:
    // The one-sample copy, a texture attached to a framebuffer of its own
    // (none when drawn_ has one sample).
    bool makeResolved(const QSize& size);
    void releaseResolved();

    CopyOrder order_;
    std::unique_ptr<QOpenGLFramebufferObject> drawn_;
    GLuint resolvedTexture_ = 0;
    GLuint resolvedFramebuffer_ = 0;
};

} // namespace scene
