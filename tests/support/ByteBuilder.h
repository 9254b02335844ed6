/*
 * Appends values to one growing byte array, each call returning the builder so that a fixture
 * reads as a chain.
 */
#pragma once
#include <QByteArray>
#include <QString>
#include <cstring>

namespace TestSupport {

/// Builds binary fixtures by hand, little-endian, with 7-bit length-prefixed texts.
struct ByteBuilder {
    QByteArray bytes;

    ByteBuilder& U8(int v) {
        bytes.append(char(v));
        return *this;
    }
    // Takes the lowest byte first: Le(0x1234, 2) appends 34 12. The count must not exceed 8, the
    // bytes in v.
    ByteBuilder& Le(quint64 v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
        return *this;
    }
    ByteBuilder& I32(qint32 v) { return Le(quint32(v), 4); }
    ByteBuilder& I64(qint64 v) { return Le(quint64(v), 8); }
    ByteBuilder& F32(float f) {
        quint32 raw;
        std::memcpy(&raw, &f, 4);
        return Le(raw, 4);
    }
    ByteBuilder& Text(const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        quint32 n = quint32(utf8.size());
        // A set high bit means more length bytes follow: 300 becomes AC 02. An empty text still
        // writes one 0.
        do {
            U8(int((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes.append(utf8);
        return *this;
    }
    qsizetype Size() const { return bytes.size(); }
};

} // namespace TestSupport
