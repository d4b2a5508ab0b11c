// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band's first frame, kept between starts.
//
// The scene at rest looks the same at every start drawn by the same
// renderer at the same size: the picture of the band's first frame, read
// back from the view, is kept in the user's cache folder with the
// conditions it was drawn under, so that the next start can show it in the
// band at once, before OpenGL is even loaded, and hand over to the live
// view when that has drawn the same pixels.
//
// Conditions are text. Before OpenGL is loaded a start knows all but the
// renderer's strings: the program (its version, the scene's code, shaders
// and assets, Qt's version), the display (window system, screen depth,
// device pixel ratio, the band's size in device pixels), the system (the
// environment that chooses and steers the OpenGL driver, the X server, the
// processor) and the files that drew the picture (the executable, every
// library loaded when it was read back, the files the driver reads), each
// with its size, time and inode. A kept picture is shown only when all
// of these are the same. The renderer's strings follow from them; they are
// checked once OpenGL is up, and a picture whose renderer differs is
// withdrawn then.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace scene {

struct FrameConditions {
    QString program;
    QString display;
    QString system;
    QString files;    // one line per file: "size mtime inode path" ("- path": no such file)
    QString renderer; // OpenGL's vendor, renderer and version strings

    bool operator==(const FrameConditions&) const = default;
};

// The conditions this process knows without OpenGL (files and renderer are
// left empty), for a band of devicePixels on a screen of depth bits at the
// given device pixel ratio.
FrameConditions frameConditions(const QString& programVersion, const QSize& devicePixels, qreal dpr, int depth);

// The executable, the libraries the process has loaded and the files the
// OpenGL driver reads, with their identities.
QString loadedFiles();
// Whether every file of a list made by loadedFiles() is still the same
// file (or still absent).
bool filesUnchanged(const QString& files);

// Whether a picture of band (window pixels) can be kept and shown exactly:
// it covers a whole number of device pixels, on a screen of 24 or 32 bits.
bool frameKeepable(const QRect& band, qreal dpr, int depth);

// The size in device pixels of a band of size at that ratio.
QSize devicePixels(const QSize& size, qreal dpr);

struct KeptFrame {
    QImage picture; // the band, device pixels (RGB32), null when there is none
    FrameConditions conditions;
};

// Where the picture is kept: scene-first-frame.png in the cache folder.
QString keptFramePath();

// The picture kept at path, when it was drawn under now's program, display
// and system, its files are unchanged and it is devicePixels large; a null
// picture otherwise (no file, a file that cannot be read, or one drawn
// under other conditions). The conditions read are returned with it.
KeptFrame readKeptFrame(const QString& path, const FrameConditions& now, const QSize& devicePixels);

// Writes the picture and its conditions to path, whole or not at all;
// false with the reason (naming the file) on failure.
bool writeKeptFrame(const QString& path, const KeptFrame& frame, QString* error);

} // namespace scene
