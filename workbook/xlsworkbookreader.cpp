#include "workbook/xlsworkbookreader.h"

#include "platform/textcodec.h"
#include "workbook/biffcursor.h"
#include "workbook/biffrecordstream.h"
#include "workbook/workbookfile.h"
#include "workbook/workbookmessages.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <memory>
#include <mutex>

namespace {

template <typename T>
struct GObjectUnref
{
    void operator()(T *object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

const QString &kNotFound = WorkbookMessages::notFound;
const QString &kDamaged = WorkbookMessages::damagedXls;
const QString &kEncrypted = WorkbookMessages::encrypted;
const QString &kNoSheet = WorkbookMessages::noSheet;

namespace Record {
constexpr quint16 Bof2 = 0x0009;
constexpr quint16 Bof3 = 0x0209;
constexpr quint16 Bof4 = 0x0409;
constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Sst = 0x00FC;
} // namespace Record

// A BOF's kind of substream.
constexpr quint16 worksheetSubstream = 0x0010;

bool isBof(quint16 type)
{
    return type == Record::Bof || type == Record::Bof2 || type == Record::Bof3 || type == Record::Bof4;
}

// An RK value: a 30-bit integer or the top of a double, perhaps in hundredths.
double rkValue(quint32 raw)
{
    double value = 0;
    if (raw & 0x02) {
        value = double(qint32(raw) >> 2);
    } else {
        const quint64 bits = quint64(raw & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (raw & 0x01) ? value / 100 : value;
}

// The workbook stream of a compound file, whatever the case of its name:
// Excel 97 and later write "Workbook", Excel 5 "Book".
GsfInput *workbookStream(GsfInfile *ole)
{
    for (const char *wanted : {"workbook", "book"}) {
        for (int i = 0; i < gsf_infile_num_children(ole); ++i) {
            const char *name = gsf_infile_name_by_index(ole, i);
            if (name && g_ascii_strcasecmp(name, wanted) == 0)
                return gsf_infile_child_by_index(ole, i);
        }
    }
    return nullptr;
}

// libgsf complains on stderr about every damaged container; the verdict on
// the file, and its message to the user, are the reader's.
void quietContainerWarnings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const auto levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE);
        for (const char *domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(
                domain, levels, [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {}, nullptr);
    });
}

bool encryptedPackage(GsfInfile *ole)
{
    GObjectPtr<GsfInput> package(gsf_infile_child_by_name(ole, "EncryptedPackage"));
    return package != nullptr;
}

} // namespace

XlsWorkbookReader::XlsWorkbookReader() = default;

XlsWorkbookReader::~XlsWorkbookReader() = default;

void XlsWorkbookReader::close()
{
    m_version = Version::Biff8;
    m_codePage = 1252;
    m_grid.clear();
    m_pendingString.reset();
    m_nextCellFormat.reset();
}

bool XlsWorkbookReader::open(const QString &path, QString *error)
{
    close();
    quietContainerWarnings();
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        close();
        return false;
    };
    // A device or a pipe would be read without end, or block.
    QString reason;
    if (!WorkbookFile::isRegularFile(path, &reason))
        return fail(reason);
    const QByteArray name = QFile::encodeName(path);
    GObjectPtr<GsfInput> file(gsf_input_stdio_new(name.constData(), nullptr));
    if (!file)
        return fail(kNotFound);
    GObjectPtr<GsfInfile> ole(gsf_infile_msole_new(file.get(), nullptr));
    GObjectPtr<GsfInput> stream;
    if (ole) {
        stream.reset(workbookStream(ole.get()));
        if (!stream)
            return fail(encryptedPackage(ole.get()) ? kEncrypted : kDamaged);
    } else if (gsf_input_seek(file.get(), 0, G_SEEK_SET)) {
        return fail(kDamaged);
    }
    // Excel 2 to 4 wrote the bare record stream, with no container.
    BiffRecordStream records(stream ? stream.get() : file.get());
    switch (read(records)) {
    case Outcome::Read:
        return true;
    case Outcome::Encrypted:
        return fail(kEncrypted);
    case Outcome::NoSheet:
        return fail(kNoSheet);
    case Outcome::Damaged:
        break;
    }
    return fail(kDamaged);
}

XlsWorkbookReader::Outcome XlsWorkbookReader::read(BiffRecordStream &records)
{
    BiffRecord bof;
    if (!records.next(bof) || !isBof(bof.type) || bof.data.size() < 4)
        return Outcome::Damaged;
    BiffCursor cursor(bof);
    quint16 version = 0;
    quint16 substream = 0;
    cursor.u16(version);
    cursor.u16(substream);
    switch (bof.type) {
    case Record::Bof2:
        m_version = Version::Biff2;
        break;
    case Record::Bof3:
        m_version = Version::Biff3;
        break;
    case Record::Bof4:
        m_version = Version::Biff4;
        break;
    default:
        if (version == 0x0600)
            m_version = Version::Biff8;
        else if (version == 0x0500)
            m_version = Version::Biff5;
        else
            return Outcome::Damaged;
    }
    if (m_version <= Version::Biff4) {
        // One worksheet, its formats and cells together; an Excel 4
        // workbook of bound sheets is not read.
        if (substream != worksheetSubstream)
            return Outcome::NoSheet;
        return readSheet(records);
    }

    QList<qint64> sheets;
    if (const Outcome outcome = readGlobals(records, sheets); outcome != Outcome::Read)
        return outcome;
    for (const qint64 offset : std::as_const(sheets)) {
        BiffRecord sheetBof;
        if (!records.seek(offset) || !records.next(sheetBof))
            return Outcome::Damaged;
        // A sheet listed as a worksheet that turns out to be something else is passed over.
        BiffCursor fields(sheetBof);
        if (sheetBof.type != Record::Bof || !fields.skip(2) || !fields.u16(substream)
            || substream != worksheetSubstream)
            continue;
        return readSheet(records);
    }
    return Outcome::NoSheet;
}

XlsWorkbookReader::Outcome XlsWorkbookReader::readGlobals(BiffRecordStream &records, QList<qint64> &sheets)
{
    struct Sheet
    {
        qint64 offset;
        bool worksheet;
    };
    QList<Sheet> listed;
    quint16 active = 0;
    BiffRecord record;
    while (records.next(record)) {
        BiffCursor cursor(record);
        switch (record.type) {
        case Record::Eof: {
            // The sheet shown on opening; when it is a chart or a macro
            // sheet, the first worksheet, then the others in their order.
            if (active < listed.size() && listed[active].worksheet)
                sheets.append(listed[active].offset);
            for (const Sheet &sheet : std::as_const(listed)) {
                if (sheet.worksheet && (sheets.isEmpty() || sheet.offset != sheets.front()))
                    sheets.append(sheet.offset);
            }
            return Outcome::Read;
        }
        case Record::FilePass:
            return Outcome::Encrypted;
        case Record::Window1:
            if (!cursor.skip(10) || !cursor.u16(active))
                return Outcome::Damaged;
            break;
        case Record::BoundSheet: {
            quint32 offset = 0;
            quint8 visibility = 0;
            quint8 kind = 0;
            if (!cursor.u32(offset) || !cursor.u8(visibility) || !cursor.u8(kind))
                return Outcome::Damaged;
            listed.append({qint64(offset), kind == 0});
            break;
        }
        case Record::Sst:
            if (m_version == Version::Biff8 && !addSharedStrings(record))
                return Outcome::Damaged;
            break;
        default:
            if (!addFormatRecord(record))
                return Outcome::Damaged;
            break;
        }
    }
    // The globals end at their EOF.
    return Outcome::Damaged;
}

bool XlsWorkbookReader::addFormatRecord(const BiffRecord &record)
{
    BiffCursor cursor(record);
    switch (record.type) {
    case Record::CodePage:
        return cursor.u16(m_codePage);
    case Record::DateMode: {
        quint16 mode = 0;
        if (!cursor.u16(mode))
            return false;
        m_grid.formats().setDate1904(mode == 1);
        return true;
    }
    case 0x0043: { // XF of Excel 2: the number format in the low bits of its third byte
        quint8 format = 0;
        if (m_version != Version::Biff2)
            return true;
        if (!cursor.skip(2) || !cursor.u8(format))
            return false;
        m_grid.formats().addCellFormat(format & 0x3F);
        return true;
    }
    case 0x0243: // XF of Excel 3 and 4: the number format in the second byte
    case 0x0443: {
        quint8 format = 0;
        if (m_version != Version::Biff3 && m_version != Version::Biff4)
            return true;
        if (!cursor.skip(1) || !cursor.u8(format))
            return false;
        m_grid.formats().addCellFormat(format);
        return true;
    }
    case 0x00E0: { // XF of Excel 5 and later
        quint16 format = 0;
        if (m_version < Version::Biff5)
            return true;
        if (!cursor.skip(2) || !cursor.u16(format))
            return false;
        m_grid.formats().addCellFormat(format);
        return true;
    }
    case 0x001E: { // FORMAT of Excel 2 and 3, numbered in order
        QString code;
        if (m_version > Version::Biff3)
            return true;
        // A format whose text runs past its record only loses its dates.
        if (!cursor.byteString(
                1, [this](QByteArrayView bytes) { return decode(bytes); }, code))
            code.clear();
        m_grid.formats().addNumberFormat(code);
        return true;
    }
    case 0x041E: { // FORMAT of Excel 4 and later
        quint16 index = 0;
        QString code;
        if (!cursor.u16(index))
            return false;
        // A format whose text runs past its record only loses its dates.
        const bool read = m_version == Version::Biff8
            ? cursor.unicodeString(2, code)
            : cursor.byteString(
                1, [this](QByteArrayView bytes) { return decode(bytes); }, code);
        if (!read)
            code.clear();
        // Excel 4 numbers its formats in order; the first word is unused.
        if (m_version == Version::Biff4)
            m_grid.formats().addNumberFormat(code);
        else
            m_grid.formats().addNumberFormat(index, code);
        return true;
    }
    default:
        return true;
    }
}

bool XlsWorkbookReader::addSharedStrings(const BiffRecord &record)
{
    BiffCursor cursor(record);
    quint32 total = 0;
    quint32 unique = 0;
    if (!cursor.u32(total) || !cursor.u32(unique))
        return false;
    // The count is the file's word: strings are taken while there are bytes.
    QString text;
    for (quint32 i = 0; i < unique && cursor.remaining() > 0; ++i) {
        if (!cursor.unicodeString(2, text))
            return false;
        m_grid.addSharedString(text);
    }
    return true;
}

XlsWorkbookReader::Outcome XlsWorkbookReader::readSheet(BiffRecordStream &records)
{
    int depth = 1;
    BiffRecord record;
    while (records.next(record)) {
        // Embedded charts are substreams of their own within the sheet.
        if (isBof(record.type)) {
            ++depth;
            continue;
        }
        if (record.type == Record::Eof) {
            if (--depth == 0)
                return Outcome::Read;
            continue;
        }
        if (depth > 1)
            continue;
        if (record.type == Record::FilePass)
            return Outcome::Encrypted;
        if (!addFormatRecord(record) || !addCellRecord(record))
            return Outcome::Damaged;
    }
    // A sheet that ends with the stream, its EOF missing, keeps what was read.
    return records.damaged() ? Outcome::Damaged : Outcome::Read;
}

namespace {

// The cell records. Excel 2 numbers the same records 0x0200 lower; its INTEGER
// and IXFE are its own.
namespace Cells {
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Blank = 0x0201;
constexpr quint16 Integer = 0x0202;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Ixfe = 0x0244;
constexpr quint16 Rk = 0x027E;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 MulBlank = 0x00BE;
constexpr quint16 RString = 0x00D6;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Formula = 0x0006;
constexpr quint16 Formula3 = 0x0206;
constexpr quint16 Formula4 = 0x0406;
} // namespace Cells

} // namespace

bool XlsWorkbookReader::readPosition(BiffCursor &cursor, Position &at)
{
    if (!cursor.u16(at.row) || !cursor.u16(at.column))
        return false;
    // Excel 3 and later give the cell format in a word, Excel 2 in three bytes of attributes.
    if (m_version != Version::Biff2)
        return cursor.u16(at.cellFormat);
    quint8 attributes = 0;
    if (!cursor.u8(attributes) || !cursor.skip(2))
        return false;
    at.cellFormat = attributes & 0x3F;
    // 63: the format was given by the IXFE record just before.
    if (at.cellFormat == 63 && m_nextCellFormat)
        at.cellFormat = *m_nextCellFormat;
    m_nextCellFormat.reset();
    return true;
}

bool XlsWorkbookReader::readText(BiffCursor &cursor, QString &text) const
{
    if (m_version == Version::Biff8)
        return cursor.unicodeString(2, text);
    return cursor.byteString(
        m_version == Version::Biff2 ? 1 : 2, [this](QByteArrayView bytes) { return decode(bytes); }, text);
}

bool XlsWorkbookReader::addDimensions(BiffCursor &cursor)
{
    // The declared rectangle, which cells may still lie outside; an Excel 97
    // sheet claiming rows beyond any sheet's is damaged.
    quint32 rows = 0;
    if (m_version == Version::Biff8) {
        if (!cursor.skip(4) || !cursor.u32(rows) || rows > quint32(maxRows))
            return false;
    } else {
        // Some writers claim every row a 16-bit field can name: the
        // sheet is as long as the version's grid, or its farthest cell.
        quint16 shortRows = 0;
        if (!cursor.skip(2) || !cursor.u16(shortRows))
            return false;
        rows = std::min<quint32>(shortRows, maxRowsBefore97);
    }
    m_grid.extendRows(int(rows));
    return true;
}

// MULRK: a cell format and an RK value a column, the last column at the end;
// MULBLANK: a cell format a column.
bool XlsWorkbookReader::addCellRun(const BiffRecord &record, BiffCursor &cursor)
{
    if (m_version < Version::Biff5)
        return true;
    const qsizetype each = record.type == Cells::MulRk ? 6 : 2;
    quint16 row = 0;
    quint16 column = 0;
    if (!cursor.u16(row) || !cursor.u16(column) || record.data.size() < 6)
        return false;
    const quint16 last = qFromLittleEndian<quint16>(record.data.constData() + record.data.size() - 2);
    if (last < column || 4 + (qsizetype(last - column) + 1) * each + 2 > record.data.size())
        return false;
    for (quint32 at = column; at <= last && at < quint32(columnsRead); ++at) {
        quint16 cellFormat = 0;
        quint32 raw = 0;
        if (!cursor.u16(cellFormat) || (each == 6 && !cursor.u32(raw)))
            return false;
        if (each == 6)
            m_grid.setNumber(row, at, rkValue(raw), cellFormat);
        else
            m_grid.setEmpty(row, at);
    }
    return true;
}

// A formula's result: a number, or a marker word 0xFFFF at its end with the
// kind in its first byte.
bool XlsWorkbookReader::addFormula(const BiffRecord &record, BiffCursor &cursor)
{
    Position at;
    if (!readPosition(cursor, at) || cursor.remaining() < 8)
        return false;
    m_pendingString.reset();
    const QByteArray &data = record.data;
    const qsizetype result = cursor.position();
    if (quint8(data[result + 6]) != 0xFF || quint8(data[result + 7]) != 0xFF) {
        double value = 0;
        cursor.f64(value);
        m_grid.setNumber(at.row, at.column, value, at.cellFormat);
        return true;
    }
    switch (quint8(data[result])) {
    case 0: // text, in the STRING record that follows
        m_grid.setEmpty(at.row, at.column);
        if (at.column < columnsRead)
            m_pendingString = at;
        break;
    case 1:
        m_grid.setBoolean(at.row, at.column, quint8(data[result + 2]) != 0);
        break;
    case 2:
        m_grid.setError(at.row, at.column, quint8(data[result + 2]));
        break;
    default: // 3: an empty text
        m_grid.setEmpty(at.row, at.column);
        break;
    }
    return true;
}

bool XlsWorkbookReader::addCellRecord(const BiffRecord &record)
{
    quint16 type = record.type;
    if (m_version == Version::Biff2) {
        if (type <= 0x0007 && type != Cells::Formula)
            type |= 0x0200;
        else if (type == 0x0044)
            type = Cells::Ixfe;
    } else if (type == Cells::Integer || type == Cells::Ixfe) {
        return true;
    }

    BiffCursor cursor(record);
    Position at;
    switch (type) {
    case Cells::Dimensions:
        return addDimensions(cursor);
    case Cells::Ixfe: {
        quint16 format = 0;
        if (!cursor.u16(format))
            return false;
        m_nextCellFormat = format;
        return true;
    }
    case Cells::Blank:
        if (!readPosition(cursor, at))
            return false;
        m_grid.setEmpty(at.row, at.column);
        return true;
    case Cells::Integer: {
        quint16 value = 0;
        if (!readPosition(cursor, at) || !cursor.u16(value))
            return false;
        m_grid.setNumber(at.row, at.column, value, at.cellFormat);
        return true;
    }
    case Cells::Number:
    case Cells::Rk: {
        double value = 0;
        quint32 raw = 0;
        if (!readPosition(cursor, at) || (type == Cells::Rk ? !cursor.u32(raw) : !cursor.f64(value)))
            return false;
        m_grid.setNumber(at.row, at.column, type == Cells::Rk ? rkValue(raw) : value, at.cellFormat);
        return true;
    }
    case Cells::MulRk:
    case Cells::MulBlank:
        return addCellRun(record, cursor);
    case Cells::Label:
    case Cells::RString: { // RSTRING: a LABEL with formatting runs after it
        QString text;
        if (!readPosition(cursor, at) || !readText(cursor, text))
            return false;
        m_grid.setText(at.row, at.column, text);
        return true;
    }
    case Cells::LabelSst: { // a shared string by its index
        quint32 index = 0;
        if (m_version < Version::Biff8)
            return true;
        if (!readPosition(cursor, at) || !cursor.u32(index) || index >= quint32(m_grid.sharedStringCount()))
            return false;
        m_grid.setShared(at.row, at.column, index);
        return true;
    }
    case Cells::BoolErr: {
        quint8 value = 0;
        quint8 isError = 0;
        if (!readPosition(cursor, at) || !cursor.u8(value) || !cursor.u8(isError))
            return false;
        if (isError)
            m_grid.setError(at.row, at.column, value);
        else
            m_grid.setBoolean(at.row, at.column, value != 0);
        return true;
    }
    case Cells::Formula:
    case Cells::Formula3:
    case Cells::Formula4:
        return addFormula(record, cursor);
    case Cells::String: { // a formula's text result
        QString text;
        if (!readText(cursor, text))
            return false;
        if (m_pendingString)
            m_grid.setText(m_pendingString->row, m_pendingString->column, text);
        m_pendingString.reset();
        return true;
    }
    default:
        return true;
    }
}

QString XlsWorkbookReader::decode(QByteArrayView bytes) const
{
    switch (m_codePage) {
    case 1251:
        return TextCodec::fromCp1251(bytes);
    case 1200:
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.data()), bytes.size() / 2);
    default:
        break;
    }
    QByteArray name;
    switch (m_codePage) {
    case 367:
        name = "ASCII";
        break;
    case 10000:
    case 32768:
        name = "MACINTOSH";
        break;
    case 32769:
        name = "CP1252";
        break;
    default:
        name = "CP" + QByteArray::number(m_codePage);
        break;
    }
    // A byte the code page leaves undefined is taken as Windows takes it, as
    // the control character of its value; the rest of the text keeps its page.
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        gsize read = 0;
        gsize written = 0;
        GError *error = nullptr;
        gchar *utf8 =
            g_convert(bytes.data() + at, gssize(bytes.size() - at), "UTF-8", name.constData(), &read, &written, &error);
        if (utf8) {
            text += QString::fromUtf8(utf8, qsizetype(written));
            g_free(utf8);
            break;
        }
        const bool illegal = error && g_error_matches(error, G_CONVERT_ERROR, G_CONVERT_ERROR_ILLEGAL_SEQUENCE);
        g_clear_error(&error);
        if (!illegal)
            return text + QString::fromLatin1(bytes.sliced(at));
        // What came before the undefined byte converts on its own.
        if (read > 0) {
            gsize done = 0;
            gchar *part =
                g_convert(bytes.data() + at, gssize(read), "UTF-8", name.constData(), nullptr, &done, nullptr);
            if (part) {
                text += QString::fromUtf8(part, qsizetype(done));
                g_free(part);
            } else {
                text += QString::fromLatin1(bytes.sliced(at, qsizetype(read)));
            }
        }
        at += qsizetype(read);
        if (at < bytes.size())
            text += QChar(quint8(bytes[at]));
        ++at;
    }
    return text;
}
