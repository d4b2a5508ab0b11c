// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/meshloader.h"

#include <QFile>
#include <QString>

#include <cstring>

namespace scene {

namespace {

// A cursor over the block that checks the remaining length before each read and throws instead of
// passing the end. It holds a view, not a copy, so the bytes must outlive it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint32_t u32(const char* what)
    {
        need(4, what);
        // Shifting bytes together gives the same value on any host: 01 02 00 00 reads as 513. Each
        // byte is widened first, so the shift by 24 cannot overflow a signed int.
        const std::uint32_t v = std::uint32_t(data_[pos_]) | std::uint32_t(data_[pos_ + 1]) << 8
            | std::uint32_t(data_[pos_ + 2]) << 16 | std::uint32_t(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    std::uint16_t u16(const char* what)
    {
        need(2, what);
        const std::uint16_t v = std::uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::int32_t i32(const char* what) { return static_cast<std::int32_t>(u32(what)); }
    float f32(const char* what)
    {
        const std::uint32_t bits = u32(what);
        float f;
        // Copying the bits avoids the undefined behaviour of reading an integer through a float
        // pointer.
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    void skip(std::size_t n, const char* what)
    {
        need(n, what);
        pos_ += n;
    }
    std::size_t remaining() const { return data_.size() - pos_; }

private:
    void need(std::size_t n, const char* what) const
    {
        // pos_ never exceeds the size, so this subtraction cannot wrap, whereas pos_ + n could for
        // a huge n.
        if (data_.size() - pos_ < n)
            throw MeshFormatError(std::string("model block too short: ") + what + " missing at byte "
                                  + std::to_string(pos_));
    }
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Eight floats that are kept take 32 bytes, and the 24 skipped ones make 56; this must match what
// the vertex loop reads.
constexpr std::size_t kVertexBytes = 56;

} // namespace

Mesh parseModelBlock(std::span<const std::uint8_t> block)
{
    Reader in(block);
    const std::uint16_t meshCount = in.u16("mesh count");
    if (meshCount != 1)
        throw MeshFormatError("model block holds " + std::to_string(meshCount) + " meshes, expected 1");

    const std::int32_t vertexCount = in.i32("vertex count");
    if (vertexCount < 0) throw MeshFormatError("negative vertex count");
    // Tested before the resize, so a false count cannot cause a huge allocation, and by division,
    // so no product can overflow. With 100 bytes left, 100 / 56 is 1 and a count of 2 is refused.
    if (in.remaining() / kVertexBytes < std::size_t(vertexCount))
        throw MeshFormatError("model block too short for " + std::to_string(vertexCount) + " vertices");

    Mesh mesh;
    mesh.vertices.resize(std::size_t(vertexCount));
    for (auto& v : mesh.vertices) {
        for (float& c : v.position) c = in.f32("position");
        for (float& c : v.normal) c = in.f32("normal");
        for (float& c : v.uv) c = in.f32("texture coordinate");
        in.skip(24, "binormal and tangent");
    }

    const std::int32_t indexCount = in.i32("index count");
    if (indexCount < 0) throw MeshFormatError("negative index count");
    if (indexCount % 3 != 0)
        throw MeshFormatError("index count " + std::to_string(indexCount) + " is not a multiple of three");
    if (in.remaining() / 4 < std::size_t(indexCount))
        throw MeshFormatError("model block too short for " + std::to_string(indexCount) + " indices");
    mesh.indices.resize(std::size_t(indexCount));
    for (auto& index : mesh.indices) {
        index = in.u32("index");
        // Users of the mesh, such as meshChunks(), index the vertices without checking and rely on
        // this test. With no vertices every index fails, so only an empty index list passes.
        if (index >= std::uint32_t(vertexCount))
            throw MeshFormatError("index " + std::to_string(index) + " out of range (" + std::to_string(vertexCount)
                                  + " vertices)");
    }
    if (in.remaining() != 0) throw MeshFormatError("trailing bytes after the mesh");
    return mesh;
}

Mesh loadModel(const std::string& name)
{
    QFile file(QStringLiteral(":/models/%1.mesh").arg(QString::fromStdString(name)));
    if (!file.open(QIODevice::ReadOnly)) throw MeshFormatError("no embedded model named " + name);
    const QByteArray bytes = file.readAll();
    // The parser sees bytes only through a view, so the array has to live until it returns; the
    // mesh holds its own values.
    return parseModelBlock({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

} // namespace scene
