// SPDX-License-Identifier: GPL-3.0-or-later
// The model block reader: accepts a well-formed block, rejects malformed
// ones with MeshFormatError and a message naming the fault.
#include "scene/meshloader.h"

#include <QTest>

#include <cstring>
#include <vector>

namespace {

// Builds a block field by field; tests then break one field at a time.
struct Block {
    int meshCount = 1;
    int vertexCount = 3;
    // Separate from vertexCount so that the header can announce more vertices than follow; a
    // well-formed block needs the two equal.
    int vertexRecords = 3; // how many vertices are actually written
    int indexCount = 3;
    std::vector<std::uint32_t> indices{0, 1, 2};
    int trailing = 0;
    int cut = 0; // bytes removed from the end

    // Writes the mesh count in 2 bytes, the vertex count in 4, 56 bytes per vertex, the index
    // count in 4 and 4 bytes per index, low byte first. The default block is thus 2 + 4 + 168 + 4
    // + 12 = 190 bytes.
    QByteArray bytes() const
    {
        QByteArray out;
        auto u16 = [&](int v) { out.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xff));
        };
        // Copies the float's bit pattern, so the value goes through the same byte order as the
        // integers.
        auto f32 = [&](float f) {
            std::uint32_t b;
            std::memcpy(&b, &f, 4);
            u32(b);
        };
        u16(meshCount);
        u32(std::uint32_t(vertexCount));
        for (int i = 0; i < vertexRecords; ++i) {
            // Position, normal and texture coordinates, then six zeros. The values vary with i so
            // that a misread record shows: vertex 3 has position (3, 9, 0.5).
            const float p[14] = {float(i), float(i * i), 0.5f, 0, 0, -1, 0.25f * i, 0.75f, 0, 0, 0, 0, 0, 0};
            for (float f : p) f32(f);
        }
        u32(std::uint32_t(indexCount));
        for (auto i : indices) u32(i);
        out.append(QByteArray(trailing, '\0'));
        // Comes last, so cut counts back from the finished block, trailing bytes included.
        out.chop(cut);
        return out;
    }
};

scene::Mesh parse(const QByteArray& b)
{
    return scene::parseModelBlock({reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())});
}

} // namespace

// Lets Qt carry a Block in a test data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Block)

class MeshLoader : public QObject {
    Q_OBJECT

private slots:
    void acceptsWellFormedBlock()
    {
        Block b;
        b.vertexCount = b.vertexRecords = 4;
        b.indexCount = 6;
        b.indices = {0, 1, 2, 2, 1, 3};
        const scene::Mesh m = parse(b.bytes());
        QCOMPARE(m.vertices.size(), std::size_t(4));
        QCOMPARE(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
        QCOMPARE(m.vertices[3].position[0], 3.0f);
        QCOMPARE(m.vertices[3].position[1], 9.0f);
        QCOMPARE(m.vertices[2].normal[2], -1.0f);
        QCOMPARE(m.vertices[2].uv[0], 0.5f);
        QCOMPARE(m.vertices[2].uv[1], 0.75f);
    }

    // Each row changes its own copy of the default block. Where cut is set from bytes(), cut is
    // still 0, so the full 190 bytes are measured: cutting 189 leaves one. With vertexCount 4, the
    // vertices would need 224 bytes but only 184 follow the count.
    void rejectsMalformedBlock_data()
    {
        QTest::addColumn<Block>("block");
        QTest::addColumn<QString>("message"); // part of the error text
        Block b;
        { Block x = b; x.cut = x.bytes().size(); QTest::newRow("empty") << x << "too short"; }
        { Block x = b; x.cut = x.bytes().size() - 1; QTest::newRow("one byte") << x << "too short"; }
        { Block x = b; x.meshCount = 0; QTest::newRow("no mesh") << x << "meshes"; }
        { Block x = b; x.meshCount = 2; QTest::newRow("two meshes") << x << "meshes"; }
        { Block x = b; x.vertexCount = -1; x.vertexRecords = 0; QTest::newRow("negative vertex count") << x << "negative"; }
        { Block x = b; x.vertexCount = 4; QTest::newRow("vertices missing") << x << "too short"; }
        { Block x = b; x.vertexCount = 0x7fffffff; QTest::newRow("huge vertex count") << x << "too short"; }
        { Block x = b; x.indexCount = -3; x.indices = {}; QTest::newRow("negative index count") << x << "negative"; }
        { Block x = b; x.indexCount = 4; x.indices = {0, 1, 2, 0}; QTest::newRow("index count not a multiple of three") << x << "multiple of three"; }
        { Block x = b; x.indexCount = 6; QTest::newRow("indices missing") << x << "too short"; }
        { Block x = b; x.cut = 2; QTest::newRow("last index cut") << x << "too short"; }
        { Block x = b; x.indices = {0, 1, 3}; QTest::newRow("index equal to vertex count") << x << "out of range"; }
        { Block x = b; x.indices = {0, 0xffffffffu, 1}; QTest::newRow("index far out of range") << x << "out of range"; }
        { Block x = b; x.trailing = 1; QTest::newRow("trailing byte") << x << "trailing"; }
    }

    void rejectsMalformedBlock()
    {
        QFETCH(Block, block);
        QFETCH(QString, message);
        // QFAIL records the failure and returns without throwing, so the handler sees only the
        // parser's own error. The message is checked too, since a block rejected for another
        // reason would otherwise pass.
        try {
            parse(block.bytes());
            QFAIL("the block was accepted");
        } catch (const scene::MeshFormatError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
    }

    void rejectsUnknownModel()
    {
        QVERIFY_THROWS_EXCEPTION(scene::MeshFormatError, scene::loadModel("baleine"));
    }
};

QTEST_GUILESS_MAIN(MeshLoader)
#include "meshloader_test.moc"
