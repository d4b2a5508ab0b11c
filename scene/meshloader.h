// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a model's geometry block, the form of the embedded model files:
// mesh count (u16), then per mesh: vertex count (i32), vertices of 56 bytes
// (position, normal, texture coordinate, binormal, tangent: 32-bit reals),
// index count (i32), indices (u32); all little-endian.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace scene {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

class MeshFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a block holding exactly one mesh. Raises MeshFormatError on short
// data, a negative count, an index count not a multiple of three, an index
// out of range, a mesh count other than 1 or trailing bytes.
Mesh parseModelBlock(std::span<const std::uint8_t> block);

// Loads the embedded model ":/models/<name>.mesh".
Mesh loadModel(const std::string& name);

} // namespace scene
