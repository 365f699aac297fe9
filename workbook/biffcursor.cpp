/*
 * Reads little-endian fields and strings from one record's bytes, moving the offset m_at forward
 * as it goes. m_record.parts holds the offsets where CONTINUE parts begin and must be sorted
 * ascending, since partEnd and unicodeString search it. The fixed-size readers check remaining()
 * first and leave the offset unmoved on short data. The string readers can fail after their length
 * fields have already been consumed.
 */
#include "workbook/biffcursor.h"

#include <QtEndian>

#include <algorithm>

bool BiffCursor::skip(qint64 bytes)
{
    // A negative count, or one past the end, fails and leaves the offset where it was.
    if (bytes < 0 || bytes > remaining())
        return false;
    m_at += qsizetype(bytes);
    return true;
}

bool BiffCursor::u8(quint8 &value)
{
    if (remaining() < 1)
        return false;
    value = quint8(m_record.data[m_at]);
    ++m_at;
    return true;
}

bool BiffCursor::u16(quint16 &value)
{
    if (remaining() < 2)
        return false;
    value = qFromLittleEndian<quint16>(m_record.data.constData() + m_at);
    m_at += 2;
    return true;
}

bool BiffCursor::u32(quint32 &value)
{
    if (remaining() < 4)
        return false;
    value = qFromLittleEndian<quint32>(m_record.data.constData() + m_at);
    m_at += 4;
    return true;
}

bool BiffCursor::f64(double &value)
{
    if (remaining() < 8)
        return false;
    value = qFromLittleEndian<double>(m_record.data.constData() + m_at);
    m_at += 8;
    return true;
}

qsizetype BiffCursor::partEnd() const
{
    // This is the first part start strictly after m_at. With parts {100, 250}, m_at 100 gives 250,
    // and m_at 260 gives the data's size.
    const auto next = std::upper_bound(m_record.parts.cbegin(), m_record.parts.cend(), m_at);
    return next == m_record.parts.cend() ? m_record.data.size() : *next;
}

bool BiffCursor::unicodeString(int lengthBytes, QString &text)
{
    text.clear();
    quint16 chars = 0;
    quint8 flags = 0;
    // A lengthBytes of 1 reads an 8-bit count; any other value reads a 16-bit count.
    if (lengthBytes == 1) {
        quint8 shortCount = 0;
        if (!u8(shortCount))
            return false;
        chars = shortCount;
    } else if (!u16(chars)) {
        return false;
    }
    if (!u8(flags))
        return false;
    quint16 runs = 0;
    quint32 phonetic = 0;
    // Only the sizes are read here; the run and phonetic data after the characters are skipped at
    // the end.
    if ((flags & 0x08) && !u16(runs))
        return false;
    if ((flags & 0x04) && !u32(phonetic))
        return false;

    // Bit 0x01 means two bytes per character; otherwise each byte is one Latin-1 character.
    bool wide = flags & 0x01;
    qsizetype left = chars;
    while (left > 0) {
        // Characters that go on in a CONTINUE record start there with a flags
        // byte of their own, saying how wide they are.
        if (std::binary_search(m_record.parts.cbegin(), m_record.parts.cend(), m_at)) {
            quint8 partFlags = 0;
            if (!u8(partFlags))
                return false;
            wide = partFlags & 0x01;
        }
        const qsizetype end = partEnd();
        const qsizetype width = wide ? 2 : 1;
        // This counts the whole characters that fit before the part ends. With wide on and 5 bytes
        // left, it takes 2 characters and leaves one byte, which the check below rejects.
        const qsizetype here = std::min<qsizetype>(left, (end - m_at) / width);
        const char *bytes = m_record.data.constData() + m_at;
        if (wide) {
            for (qsizetype i = 0; i < here; ++i)
                text.append(QChar(qFromLittleEndian<quint16>(bytes + 2 * i)));
        } else {
            text.append(QLatin1String(bytes, here));
        }
        m_at += here * width;
        left -= here;
        // What is left must start a CONTINUE: a character cut in two, or
        // characters beyond the last record, are damage.
        if (left > 0 && (m_at != end || m_at >= m_record.data.size()))
            return false;
    }
    // Each run takes 4 bytes, so 3 runs and 10 phonetic bytes skip 22. This fails if they run past
    // the end.
    return skip(qint64(runs) * 4 + phonetic);
}

bool BiffCursor::byteString(int lengthBytes, const Decoder &decode, QString &text)
{
    quint16 length = 0;
    if (lengthBytes == 1) {
        quint8 shortLength = 0;
        if (!u8(shortLength))
            return false;
        length = shortLength;
    } else if (!u16(length)) {
        return false;
    }
    // Unlike unicodeString, this ignores part boundaries. The whole length must lie within the
    // remaining bytes.
    if (length > remaining())
        return false;
    text = decode(QByteArrayView(m_record.data.constData() + m_at, length));
    m_at += length;
    return true;
}
