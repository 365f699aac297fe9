/*
 * Pulls BIFF records from a libgsf input. next() reads a four-byte header and checks the payload
 * length against maxRecordSize and against the bytes left. It then folds each following CONTINUE
 * record into the same BiffRecord and notes where each part starts. A short read or an oversized
 * length sets m_damaged, and from then on next() only returns false; seek() moves back to a
 * record's saved offset.
 */
#include "workbook/biffrecordstream.h"

#include <gsf/gsf-input.h>

BiffRecordStream::BiffRecordStream(GsfInput *input)
    : m_input(input)
{}

bool BiffRecordStream::seek(qint64 offset)
{
    if (offset < 0 || offset > gsf_input_size(m_input))
        return false;
    // libgsf's seek returns true on error, hence the negation.
    return !gsf_input_seek(m_input, offset, G_SEEK_SET);
}

bool BiffRecordStream::readHeader(quint16 &type, quint16 &length)
{
    const guint8 *header = gsf_input_read(m_input, 4, nullptr);
    if (!header)
        return false;
    // Both fields are little-endian: the bytes 0x3C, 0x00 give the type 0x003C.
    type = quint16(header[0] | header[1] << 8);
    length = quint16(header[2] | header[3] << 8);
    return true;
}

bool BiffRecordStream::append(QByteArray &data, quint16 length)
{
    if (length == 0)
        return true;
    const guint8 *bytes = gsf_input_read(m_input, length, nullptr);
    if (!bytes)
        return false;
    data.append(reinterpret_cast<const char *>(bytes), length);
    return true;
}

bool BiffRecordStream::next(BiffRecord &record)
{
    record.data.clear();
    record.parts.clear();
    if (m_damaged || gsf_input_remaining(m_input) < 4)
        return false;
    record.offset = gsf_input_tell(m_input);
    quint16 length = 0;
    if (!readHeader(record.type, length) || length > maxRecordSize
        || gsf_input_remaining(m_input) < gsf_off_t(length)) {
        m_damaged = true;
        return false;
    }
    if (!append(record.data, length)) {
        m_damaged = true;
        return false;
    }

    while (gsf_input_remaining(m_input) >= 4) {
        quint16 type = 0;
        if (!readHeader(type, length)) {
            m_damaged = true;
            return false;
        }
        if (type != continueType) {
            // That header belongs to the next record, so the input steps back four bytes and
            // leaves it for the following call.
            gsf_input_seek(m_input, -4, G_SEEK_CUR);
            break;
        }
        if (length > maxRecordSize || gsf_input_remaining(m_input) < gsf_off_t(length)) {
            m_damaged = true;
            return false;
        }
        // Where this CONTINUE's payload starts in data: after one full 8224-byte record, that is
        // 8224.
        record.parts.append(record.data.size());
        if (!append(record.data, length)) {
            m_damaged = true;
            return false;
        }
    }
    return true;
}
