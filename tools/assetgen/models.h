// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six models of the submarine scene, built from parametric shapes.
#include "geometry.h"

#include <string>
#include <vector>

namespace assetgen {

struct ModelCounts {
    std::string name;
    std::size_t vertices;
    std::size_t triangles;
};

// The models in the order the scene binds them.
const std::vector<ModelCounts>& modelCounts();

// Builds the named model at exactly its stored vertex and triangle counts.
Mesh buildModel(const std::string& name);

// The fish's letters and where they stand in its X-Z plane (read with X to
// the right and Z downward, seen from the fish's +Y side).
struct FishLetters {
    std::string text;
    double left;   // X of the first letter's left edge
    double top;    // Z of the letters' top edge
    double width;  // of one letter
    double height; // of one letter
    double gap;    // between letters
    double stroke; // bar thickness
};
const FishLetters& fishLetters();

} // namespace assetgen
