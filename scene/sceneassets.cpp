// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/sceneassets.h"
#include "scene/scenedescription.h"

#include <utility>

namespace scene {

// Holds images that are decoded on first request, and gathers the embedded assets: meshes are
// loaded at once, while textures are stored as paths.
LazyImage LazyImage::fromFile(QString path)
{
    LazyImage image;
    image.path_ = std::move(path);
    return image;
}

const QImage& LazyImage::image() const
{
    if (image_.isNull() && !path_.isEmpty()) {
        image_ = QImage(path_);
        if (image_.isNull())
            qWarning("scene: cannot read the texture %s; its material is drawn untextured", qPrintable(path_));
        // An empty path marks the read as done, so a failed file is not tried again on later
        // calls.
        path_.clear();
    }
    return image_;
}

SceneAssets SceneAssets::embedded()
{
    SceneAssets assets;
    for (const NodeDescription& n : nodeDescriptions())
        if (n.kind == NodeKind::Model) assets.meshes.emplace(n.name, loadModel(n.name));
    // The key is the material's name, not the texture's: couleurpoisson maps to
    // :/textures/poisson.png, and SceneGraph::texture looks it up by that key.
    for (const MaterialDescription& m : materialDescriptions())
        if (m.texture)
            assets.textures.emplace(QString::fromLatin1(m.name),
                                    LazyImage::fromFile(QStringLiteral(":/textures/%1.png").arg(QLatin1String(m.texture))));
    return assets;
}

} // namespace scene
