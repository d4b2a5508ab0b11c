// SPDX-License-Identifier: GPL-3.0-or-later
#include "png.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <array>
#include <cstdint>

namespace assetgen {

namespace {

// Encodes a QImage as PNG bytes whose colour description is set by this code and not by Qt.
// encodePng lets QImageWriter produce a whole PNG in memory, then walks its chunks, drops the
// colour, text and time ones and puts its own sRGB and gAMA chunks right after IHDR. readU32 and
// appendU32 convert the big-endian numbers, and chunk frames new data with the CRC that crc32
// computes from a table built on first use.
std::uint32_t crc32(const QByteArray& data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffU;
    for (char ch : data) c = table[(c ^ std::uint8_t(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffU;
}

void appendU32(QByteArray& out, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xff));
}

// The length field counts the data alone while the CRC covers type and data, hence the separate
// body. The type must have at least four characters.
QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray body(type, 4);
    body.append(data);
    QByteArray out;
    appendU32(out, std::uint32_t(data.size()));
    out.append(body);
    appendU32(out, crc32(body));
    return out;
}

std::uint32_t readU32(const QByteArray& b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16
        | std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

} // namespace

QByteArray encodePng(const QImage& image)
{
    QImage plain = image;
    plain.setColorSpace(QColorSpace()); // colour information is written below
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0); // strongest zlib compression
    if (!writer.write(plain)) return {};
    const QByteArray raw = buffer.data();

    // Keep the signature, IHDR, then the colour chunks, then every data chunk
    // except colour, text and time chunks.
    QByteArray out = raw.left(8);
    qsizetype at = 8;
    // Twelve bytes are the least a chunk takes: length, type and CRC around empty data.
    while (at + 12 <= raw.size()) {
        const std::uint32_t len = readU32(raw, at);
        const QByteArray type = raw.mid(at + 4, 4);
        const QByteArray whole = raw.mid(at, qsizetype(len) + 12);
        at += qsizetype(len) + 12;
        if (type == "gAMA" || type == "sRGB" || type == "iCCP" || type == "cHRM" || type == "tEXt" || type == "zTXt"
            || type == "iTXt" || type == "tIME")
            continue;
        out.append(whole);
        if (type == "IHDR") {
            out.append(chunk("sRGB", QByteArray(1, '\0'))); // perceptual intent
            QByteArray gamma;
            // gAMA stores the exponent times 100000, and 100000 / 2.2 rounds to 45455.
            appendU32(gamma, 45455);
            out.append(chunk("gAMA", gamma));
        }
    }
    return out;
}

} // namespace assetgen
