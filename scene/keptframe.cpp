// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/keptframe.h"

#include "scene/scenesources.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <utility>

#ifdef ASSERV_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#ifdef Q_OS_LINUX
#include <link.h>
#include <sys/stat.h>
#endif

namespace scene {

namespace {

// The layout of the kept file; a file of another layout is not read.
constexpr char kFormat[] = "1";

// The environment variables that choose or steer the OpenGL driver, the
// libraries loaded, or the scale the window is drawn at.
bool steersDrawing(const QString& name)
{
    static const char* const prefixes[] = {"MESA_", "LIBGL_", "GALLIUM_", "GALLIVM_", "LP_", "__GLX_", "__EGL_",
                                           "EGL_", "DRI_", "QT_XCB_GL", "QT_OPENGL", "QT_SCALE", "QT_SCREEN_SCALE",
                                           "QT_ENABLE_HIGHDPI", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI", "LD_"};
    static const char* const names[] = {"WAYLAND_DISPLAY", "vblank_mode"};
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p))) return true;
    for (const char* n : names)
        if (name == QLatin1String(n)) return true;
    return false;
}

QString environmentLines()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList names = env.keys();
    names.sort();
    QString lines;
    for (const QString& name : names)
        if (steersDrawing(name)) lines += QStringLiteral("env %1=%2\n").arg(name, env.value(name));
    // The display's host (none: this machine), not its number, which
    // changes nothing drawn.
    if (env.contains(QStringLiteral("DISPLAY")))
        lines += QStringLiteral("display-host %1\n").arg(env.value(QStringLiteral("DISPLAY")).section(QLatin1Char(':'), 0, 0));
    return lines;
}

// The processor as the first one of /proc/cpuinfo describes it: what a
// software rasteriser compiles its shaders for.
QString processorLines()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    static const char* const kept[] = {"vendor_id", "cpu family", "model", "model name", "stepping", "flags",
                                       "Features", "CPU implementer", "CPU architecture", "CPU variant",
                                       "CPU part", "CPU revision", "isa", "uarch", "cpu"};
    QString lines;
    // Read whole: the kernel gives the file no size.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty()) {
            if (!lines.isEmpty()) break; // the first processor only
            continue;
        }
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
        for (const char* k : kept)
            if (key == QLatin1String(k)) {
                lines += QStringLiteral("cpu %1\n").arg(line.simplified());
                break;
            }
    }
    return lines;
}

// The X server the window is drawn by, from the connection's set-up (no
// round trip).
QString xServerLine()
{
#ifdef ASSERV_HAS_XCB
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t* connection = x11->connection()) {
            const xcb_setup_t* setup = xcb_get_setup(connection);
            const QString vendor = QString::fromLatin1(xcb_setup_vendor(setup), xcb_setup_vendor_length(setup));
            return QStringLiteral("x-server %1 %2 %3.%4\n")
                .arg(vendor)
                .arg(setup->release_number)
                .arg(setup->protocol_major_version)
                .arg(setup->protocol_minor_version);
        }
#endif
    return {};
}

// "size mtime inode path", or "- path" when there is no such file.
QString identity(const QString& path)
{
#ifdef Q_OS_LINUX
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0) return QStringLiteral("- ") + path;
    return QStringLiteral("%1 %2.%3 %4 %5")
        .arg(qint64(s.st_size))
        .arg(qint64(s.st_mtim.tv_sec))
        .arg(qint64(s.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(quint64(s.st_ino))
        .arg(path);
#else
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("- ") + path;
    return QStringLiteral("%1 %2 0 %3").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()).arg(path);
#endif
}

#ifdef Q_OS_LINUX
int addLoaded(dl_phdr_info* info, size_t, void* data)
{
    // The executable comes with no name, the kernel's virtual object with
    // one that is not a path.
    if (info->dlpi_name && info->dlpi_name[0] == '/')
        static_cast<QStringList*>(data)->append(QFile::decodeName(info->dlpi_name));
    return 0;
}
#endif

// The fields are kept percent-encoded, spaces included: the PNG writer
// folds white space, and lines and paths must come back as they were.
QString fieldText(const QImageReader& reader, const char* key)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(reader.text(QLatin1String(key)).toLatin1()));
}
QString encoded(const QString& field) { return QString::fromLatin1(field.toUtf8().toPercentEncoding("/.:=-")); }

} // namespace

FrameConditions frameConditions(const QString& programVersion, const QSize& devicePixels, qreal dpr, int depth)
{
    FrameConditions c;
    c.program = QStringLiteral("version %1\nscene %2\nqt %3\n")
                    .arg(programVersion, QLatin1String(kSceneSourcesHash), QLatin1String(qVersion()));
    c.display = QStringLiteral("platform %1\ndepth %2\nratio %3\nsize %4x%5\n")
                    .arg(QGuiApplication::platformName())
                    .arg(depth)
                    .arg(dpr, 0, 'g', 17)
                    .arg(devicePixels.width())
                    .arg(devicePixels.height());
    c.system = environmentLines() + xServerLine() + processorLines();
    return c;
}

QString loadedFiles()
{
    QStringList paths{QCoreApplication::applicationFilePath()};
#ifdef Q_OS_LINUX
    dl_iterate_phdr(&addLoaded, &paths);
#endif
    // What the dynamic loader and Mesa's driver read besides: the loader's
    // cache (another library found first) and the driver's options.
    paths << QStringLiteral("/etc/ld.so.cache") << QStringLiteral("/etc/drirc")
          << QStringLiteral("/usr/share/drirc.d") << QDir::homePath() + QStringLiteral("/.drirc");
    paths.removeDuplicates();
    QString lines;
    for (const QString& path : paths) lines += identity(path) + QLatin1Char('\n');
    return lines;
}

bool filesUnchanged(const QString& files)
{
    const QStringList lines = files.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty()) return false;
    for (const QString& line : lines) {
        // The path is what follows the identity's fields.
        const int fields = line.startsWith(QLatin1String("- ")) ? 1 : 3;
        int at = -1;
        for (int i = 0; i < fields; ++i) {
            at = line.indexOf(QLatin1Char(' '), at + 1);
            if (at < 0) return false;
        }
        if (identity(line.mid(at + 1)) != line) return false;
    }
    return true;
}

bool frameKeepable(const QRect& band, qreal dpr, int depth)
{
    if (depth != 24 && depth != 32) return false;
    for (int v : {band.x(), band.y(), band.width(), band.height()}) {
        const qreal device = v * dpr;
        if (std::abs(device - std::round(device)) > 1e-9) return false;
    }
    return !band.isEmpty();
}

QSize devicePixels(const QSize& size, qreal dpr)
{
    return {int(std::lround(size.width() * dpr)), int(std::lround(size.height() * dpr))};
}

QString keptFramePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/scene-first-frame.png");
}

KeptFrame readKeptFrame(const QString& path, const FrameConditions& now, const QSize& devicePixels)
{
    KeptFrame kept;
    if (!QFileInfo::exists(path)) return kept;
    QImageReader reader(path, "png");
    reader.setAutoTransform(false);
    if (!reader.canRead() || fieldText(reader, "format") != QLatin1String(kFormat)) return kept;
    kept.conditions = {fieldText(reader, "program"), fieldText(reader, "display"), fieldText(reader, "system"),
                       fieldText(reader, "files"), fieldText(reader, "renderer")};
    const FrameConditions& c = kept.conditions;
    if (c.program != now.program || c.display != now.display || c.system != now.system || c.renderer.isEmpty()
        || reader.size() != devicePixels || !filesUnchanged(c.files))
        return kept;
    QImage picture;
    if (!reader.read(&picture) || picture.size() != devicePixels) return kept;
    kept.picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    return kept;
}

bool writeKeptFrame(const QString& path, const KeptFrame& frame, QString* error)
{
    const auto failed = [&](const QString& why) {
        if (error) *error = QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return failed(QStringLiteral("dossier impossible à créer"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
    QImageWriter writer(&file, "png");
    // Little compression: the band is mostly one colour, and the next start
    // decodes it before its first frame.
    writer.setQuality(85);
    writer.setText(QStringLiteral("format"), QLatin1String(kFormat));
    writer.setText(QStringLiteral("program"), encoded(frame.conditions.program));
    writer.setText(QStringLiteral("display"), encoded(frame.conditions.display));
    writer.setText(QStringLiteral("system"), encoded(frame.conditions.system));
    writer.setText(QStringLiteral("files"), encoded(frame.conditions.files));
    writer.setText(QStringLiteral("renderer"), encoded(frame.conditions.renderer));
    if (!writer.write(frame.picture.convertToFormat(QImage::Format_RGB32))) {
        file.cancelWriting();
        return failed(writer.errorString());
    }
    if (!file.commit()) return failed(file.errorString());
    return true;
}

} // namespace scene
