/*
 * Opens a zip package for the readers and bounds what gets inflated. open first parses the central
 * directory itself, to learn each entry's packed and inflated size, then hands the file to libgsf.
 * stream checks a part against those sizes, a per-part limit, a running total and a compression
 * ratio before libgsf inflates anything. It then finds the part through libgsf's folder tree and
 * returns it as a read-only sequential device. read drains such a device into memory. Every part
 * streamed adds to m_read, which the total limit is checked against.
 */
#include "workbook/zipcontainer.h"

#include <QFile>
#include <QtEndian>

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

namespace {

// A part of the zip as a sequential device: bytes come as libgsf inflates them.
class PartDevice final : public QIODevice
{
public:
    explicit PartDevice(GsfInput *part)
        : m_part(part)
    {
        // The device is opened on construction so callers can read at once. It takes over the
        // reference to part and releases it in the destructor.
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~PartDevice() override { g_object_unref(m_part); }
    bool isSequential() const override { return true; }
    // Buffered bytes plus what libgsf has yet to give; read() takes this as the part's whole size.
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + qint64(gsf_input_remaining(m_part)); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 wanted = std::min<qint64>(maxSize, gsf_input_remaining(m_part));
        // -1 tells QIODevice the data has ended once the part is used up.
        if (wanted <= 0)
            return -1;
        if (!gsf_input_read(m_part, size_t(wanted), reinterpret_cast<guint8 *>(data))) {
            setErrorString(QStringLiteral("damaged part"));
            return -1;
        }
        return wanted;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    GsfInput *m_part;
};

quint32 u32At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// libgsf makes every entry an infile; a file's has no list of children.
bool isFolder(GsfInput *input)
{
    // A negative child count marks an entry that is a file.
    return GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0;
}

} // namespace

ZipContainer::ZipContainer() = default;

ZipContainer::~ZipContainer()
{
    if (m_zip)
        g_object_unref(m_zip);
    if (m_file)
        g_object_unref(m_file);
}

// The central directory gives each part's packed and inflated size, which
// libgsf keeps to itself; it is read here before libgsf inflates anything.
bool ZipContainer::readDirectory(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // The end record, at most 64 KB of comment from the end.
    const qint64 tail = std::min<qint64>(size, 22 + 0xFFFF);
    if (tail < 22 || !file.seek(size - tail))
        return false;
    const QByteArray end = file.read(tail);
    // The last signature in the tail is taken, as the one nearest the end.
    const qsizetype at = end.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (at < 0 || at + 22 > end.size())
        return false;
    // Within the end record, the entry count is at offset 10, the directory's size at 12 and its
    // offset at 16.
    const quint16 count = u16At(end, at + 10);
    const quint32 directorySize = u32At(end, at + 12);
    const quint32 directoryStart = u32At(end, at + 16);
    // The directory must lie within the file, and it is capped at 16 MiB before it is read.
    if (qint64(directoryStart) + directorySize > size || directorySize > (16u << 20) || !file.seek(directoryStart))
        return false;
    const QByteArray directory = file.read(directorySize);
    qsizetype entry = 0;
    for (int i = 0; i < count; ++i) {
        // Each entry has a 46-byte fixed header starting with the 0x02014B50 signature, with the
        // sizes at offsets 20 and 24. The name, extra-field and comment lengths at 28, 30 and 32
        // give the entry's full span: a 19-byte name with no extra field or comment puts the next
        // entry 65 bytes on.
        if (entry + 46 > directory.size() || u32At(directory, entry) != 0x02014B50)
            return false;
        const quint32 packed = u32At(directory, entry + 20);
        const quint32 inflated = u32At(directory, entry + 24);
        const qsizetype nameSize = u16At(directory, entry + 28);
        const qsizetype next = entry + 46 + nameSize + u16At(directory, entry + 30) + u16At(directory, entry + 32);
        if (next > directory.size())
            return false;
        const QString name = QString::fromUtf8(directory.mid(entry + 46, nameSize));
        // Sizes too large for the 32-bit fields (ZIP64) are beyond any part read here.
        const qint64 big = maxPartSize + 1;
        // A name listed twice keeps the sizes of its last entry.
        m_entries.insert(
            name,
            Entry{packed == 0xFFFFFFFFu ? big : qint64(packed), inflated == 0xFFFFFFFFu ? big : qint64(inflated)});
        // Of names alike but for their case, the first is the one found.
        if (!m_names.contains(name.toLower()))
            m_names.insert(name.toLower(), name);
        entry = next;
    }
    return true;
}

bool ZipContainer::open(const QString &path)
{
    // The directory is read before libgsf opens the file, so a file whose directory does not parse
    // never reaches libgsf.
    if (!readDirectory(path))
        return false;
    // encodeName gives the path in the file system's encoding, as the C API expects.
    const QByteArray name = QFile::encodeName(path);
    m_file = gsf_input_stdio_new(name.constData(), nullptr);
    if (!m_file)
        return false;
    m_zip = gsf_infile_zip_new(m_file, nullptr);
    return m_zip != nullptr;
}

QString ZipContainer::entryName(const QString &name) const
{
    // An exact match wins. Otherwise the lowercased name finds the first spelling listed, and an
    // unknown name gives an empty string.
    return m_entries.contains(name) ? name : m_names.value(name.toLower());
}

bool ZipContainer::contains(const QString &name) const
{
    return !entryName(name).isEmpty();
}

ZipContainer::Status ZipContainer::check(const QString &name, qint64 limit) const
{
    const auto found = m_entries.constFind(entryName(name));
    if (found == m_entries.cend())
        return Status::Missing;
    const Entry &entry = found.value();
    // A part is refused if it is larger than the caller's limit or maxPartSize, or if it would
    // bring the total past maxTotalSize.
    if (entry.size > std::min(limit, maxPartSize) || m_read + entry.size > maxTotalSize)
        return Status::Damaged;
    // A part above smallPart must not inflate to more than maxRatio times its packed size; smaller
    // parts are spared the ratio test.
    if (entry.size > smallPart && entry.size > entry.packed * maxRatio)
        return Status::Damaged;
    return Status::Read;
}

GsfInput *ZipContainer::child(const QString &name) const
{
    if (!m_zip)
        return nullptr;
    // libgsf gives the zip as a tree of folders; each step is matched as
    // written, else whatever its case.
    GsfInfile *folder = m_zip;
    // An extra reference on the zip lets every step release its folder the same way, the first
    // step included.
    g_object_ref(folder);
    GsfInput *found = nullptr;
    const QStringList steps = name.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype s = 0; s < steps.size(); ++s) {
        found = nullptr;
        const QByteArray wanted = steps[s].toUtf8();
        // Each step tries the exact name first, then scans the folder's children, ASCII case
        // aside.
        found = gsf_infile_child_by_name(folder, wanted.constData());
        for (int i = 0; i < gsf_infile_num_children(folder) && !found; ++i) {
            const char *childName = gsf_infile_name_by_index(folder, i);
            if (childName && g_ascii_strcasecmp(childName, wanted.constData()) == 0)
                found = gsf_infile_child_by_index(folder, i);
        }
        g_object_unref(folder);
        if (!found)
            return nullptr;
        if (s + 1 < steps.size()) {
            if (!isFolder(found)) {
                g_object_unref(found);
                return nullptr;
            }
            // found's reference now stands for the next folder and is released at the next step.
            folder = GSF_INFILE(found);
        }
    }
    // The caller owns the reference returned.
    return found;
}

ZipContainer::Status ZipContainer::read(const QString &name, QByteArray &bytes, qint64 limit)
{
    bytes.clear();
    Status status = Status::Read;
    const std::unique_ptr<QIODevice> part = stream(name, &status);
    if (!part)
        return status;
    const qint64 size = part->bytesAvailable();
    // The caller's limit, such as 16 MiB for a relationships part, is applied to the inflated size
    // here; stream has checked only maxPartSize.
    if (size > limit)
        return Status::Damaged;
    bytes = part->read(size);
    // A short read means libgsf stopped before the size it reported.
    return bytes.size() == size ? Status::Read : Status::Damaged;
}

std::unique_ptr<QIODevice> ZipContainer::stream(const QString &name, Status *status)
{
    *status = check(name, maxPartSize);
    if (*status != Status::Read)
        return nullptr;
    // The stored spelling is the one walked in libgsf, so a name matched case-insensitively in the
    // directory is looked up as the zip writes it.
    const QString stored = entryName(name);
    GsfInput *part = child(stored);
    // A part libgsf cannot find although the directory lists it, or whose
    // size it takes otherwise, is damage.
    if (!part || isFolder(part) || gsf_input_size(part) != m_entries.value(stored).size) {
        if (part)
            g_object_unref(part);
        *status = Status::Damaged;
        return nullptr;
    }
    // Counted when handed out, not as read, so a part opened but left unread still counts toward
    // maxTotalSize.
    m_read += gsf_input_size(part);
    return std::make_unique<PartDevice>(part);
}
