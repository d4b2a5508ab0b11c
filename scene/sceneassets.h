// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene's geometry and images: the model meshes by model name and the
// textures by material name, either the embedded ones (read from the
// resources) or given by a test.
#include "scene/meshloader.h"

#include <QImage>
#include <QString>

#include <utility>

#include <map>
#include <string>

namespace scene {

// An image given as it is, or read from a file (resource) when it is first
// asked for, so that start-up does not wait for it.
class LazyImage {
public:
    LazyImage() = default;
    LazyImage(QImage image) : image_(std::move(image)) {} // NOLINT: an image is a LazyImage
    static LazyImage fromFile(QString path);

    // The image, read now if it has not been; null when there is none (a
    // file that cannot be read gives a warning, once).
    const QImage& image() const;

private:
    mutable QImage image_;
    mutable QString path_;
};

struct SceneAssets {
    // By model name: the six models of the scene description.
    std::map<std::string, Mesh> meshes;
    // By material name; a textured material without one is drawn untextured.
    std::map<QString, LazyImage> textures;

    // The embedded models and textures the scene description names. Raises
    // MeshFormatError when a model is missing; a missing texture is found
    // out (with a warning) when it is first asked for.
    static SceneAssets embedded();
};

} // namespace scene
