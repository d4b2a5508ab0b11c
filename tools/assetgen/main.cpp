// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen: writes the application's models, fish texture, presentation
// pictures and icons into a folder (by default the source tree's assets/),
// or, with --preview, a sheet showing every model from a few angles.
#include "models.h"
#include "pictures.h"
#include "png.h"
#include "preview.h"
#include "texture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTranslator>

#include <cstdio>

#ifndef ASSETGEN_DEFAULT_OUT
// Applies when the build sets no folder of its own; being relative, it resolves against the
// directory the tool is run from.
#define ASSETGEN_DEFAULT_OUT "assets"
#endif

namespace {

// Replaces any existing file at path. Returns false if it cannot be opened or if write takes fewer
// bytes than given.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The result is not checked here: if the folder cannot be made, the open below fails and
    // reports the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return f.write(bytes) == bytes.size();
}

} // namespace

// Exit codes: 0 when all went well, 1 when something could not be written or loaded, 2 for bad
// arguments.
int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed;
    // offscreen lets fonts and painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--preview")) {
        if (!assetgen::renderPreview().save(args[1])) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(args[1]));
            return 1;
        }
        return 0;
    }
    // A lone argument starting with a dash is taken for a mistyped option, not a folder, so
    // --preview without its sheet name also ends here.
    if (args.size() > 1 || (!args.isEmpty() && args[0].startsWith(QLatin1Char('-')))) {
        std::fprintf(stderr, "usage: assetgen [output-folder]\n       assetgen --preview <sheet.png>\n");
        return 2;
    }
    QString out = QStringLiteral(ASSETGEN_DEFAULT_OUT);
    if (!args.isEmpty()) out = args.front();

    // A failed write clears this but does not stop the run, so the remaining files are still
    // attempted.
    bool ok = true;
    for (const auto& model : assetgen::modelCounts()) {
        // Throws if the shape cannot be brought to its listed counts; nothing here catches that,
        // so the run ends there.
        const assetgen::Mesh mesh = assetgen::buildModel(model.name);
        const auto e = assetgen::extents(mesh);
        std::printf("%-16s %5zu vertices %5zu triangles  x %.3f..%.3f  y %.3f..%.3f  z %.3f..%.3f\n",
                    model.name.c_str(), mesh.vertices.size(), mesh.triangleCount(), e.min.x, e.max.x, e.min.y,
                    e.max.y, e.min.z, e.max.z);
        const std::string block = assetgen::encodeModelBlock(mesh);
        // The length is passed explicitly because the block holds zero bytes: its leading u16
        // count of 1 is stored as 01 00.
        ok &= writeFile(out + "/models/" + QString::fromStdString(model.name) + ".mesh",
                        QByteArray(block.data(), qsizetype(block.size())));
    }
    ok &= writeFile(out + "/textures/poisson.png", assetgen::encodePng(assetgen::renderFishTexture()));
    // The pictures in French, then in each translation (image1_en.png ...).
    for (const QString& language : {QString(), QStringLiteral("en")}) {
        QTranslator translation;
        if (!language.isEmpty()) {
            // Stops at once, since going on would save untranslated labels under the _en names.
            if (!translation.load(QStringLiteral(":/i18n/asservissement_%1.qm").arg(language))) {
                std::fprintf(stderr, "assetgen: no translation %s\n", qPrintable(language));
                return 1;
            }
            // Has to be installed before the render calls below, which look up their labels while
            // they draw.
            QCoreApplication::installTranslator(&translation);
        }
        const QString name = language.isEmpty() ? QString() : QLatin1Char('_') + language;
        for (int scale : {1, 2}) {
            const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
            ok &= writeFile(out + "/pictures/image1" + name + suffix,
                            assetgen::encodePng(assetgen::renderFirstOrderPicture(scale)));
            ok &= writeFile(out + "/pictures/image2" + name + suffix,
                            assetgen::encodePng(assetgen::renderSecondOrderPicture(scale)));
        }
        // Does nothing in the French pass, where no translator was installed.
        QCoreApplication::removeTranslator(&translation);
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok &= writeFile(out + QStringLiteral("/icons/asservissement-%1.png").arg(size),
                        assetgen::encodePng(assetgen::renderIcon(size)));
    ok &= writeFile(out + QStringLiteral("/icons/asservissement.svg"), assetgen::renderIconSvg());
    return ok ? 0 : 1;
}
