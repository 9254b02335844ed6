#pragma once
#include <QByteArray>
#include <QString>

/// The byte side shared by the codec's readers (not part of the codec's interface).
namespace Platform::Nrbf::detail {

/// Why a stream was rejected.
struct Failure {
    QString why;
};

/// Reads little-endian values and 7-bit length-prefixed UTF-8 texts; every read checks the
/// bytes left first and throws `Failure`, so nothing past the stream is read or allocated.
class ByteCursor {
public:
    ByteCursor(const QByteArray& bytes, qint32 maxTextBytes)
        : b(bytes)
        , maxText(maxTextBytes) {}

    void Need(qint64 n) {
        if (n < 0 || b.size() - pos < n)
            throw Failure{QStringLiteral("cut short at byte %1").arg(pos)};
    }
    quint8 U8() {
        Need(1);
        return quint8(b[pos++]);
    }
    quint64 Raw(int n) {
        Need(n);
        quint64 v = 0;
        for (int i = 0; i < n; ++i)
            v |= quint64(quint8(b[pos + i])) << (8 * i);
        pos += n;
        return v;
    }
    qint32 I32() { return qint32(quint32(Raw(4))); }
    QString Text() {
        quint32 n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28)
                throw Failure{QStringLiteral("bad text length")};
            const quint8 part = U8();
            if (shift == 28 && (part & 0x70))
                throw Failure{QStringLiteral("bad text length")};
            n |= quint32(part & 0x7f) << shift;
            if (!(part & 0x80))
                break;
        }
        if (n > quint32(maxText))
            throw Failure{QStringLiteral("text too long")};
        Need(n);
        const QString s = QString::fromUtf8(b.constData() + pos, qsizetype(n));
        pos += n;
        return s;
    }

protected:
    const QByteArray& b;
    qsizetype pos = 0;
    const qint32 maxText;
};

} // namespace Platform::Nrbf::detail
