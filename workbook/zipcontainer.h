#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>

#include <memory>

typedef struct _GsfInfile GsfInfile;
typedef struct _GsfInput GsfInput;

// The parts of a zip file (.xlsx, .xlsm, .ods), read through libgsf within
// bounds a zip bomb cannot pass: every part's size is checked against its
// compressed size and a cap before a byte of it is inflated, and the parts
// read from one container add up to no more than a total cap. libgsf never
// inflates a part past the size its directory gives, so the checks hold.
class ZipContainer
{
public:
    // The most one part may inflate to, and all the parts read together.
    static constexpr qint64 maxPartSize = qint64(256) << 20;
    static constexpr qint64 maxTotalSize = qint64(512) << 20;
    // Deflate packs ordinary XML tens of times, never a thousand; a part
    // larger than smallPart packed tighter than this is a bomb.
    static constexpr qint64 maxRatio = 400;
    static constexpr qint64 smallPart = qint64(1) << 20;

    enum class Status { Read, Missing, Damaged };

    ZipContainer();
    ~ZipContainer();
    ZipContainer(const ZipContainer &) = delete;
    ZipContainer &operator=(const ZipContainer &) = delete;

    // False when the file is no zip libgsf and the directory check can read.
    bool open(const QString &path);
    bool contains(const QString &name) const;

    // A part whole, when it holds at most limit bytes (names are matched
    // whatever their letter case, as Office matches them).
    Status read(const QString &name, QByteArray &bytes, qint64 limit = maxPartSize);
    // A part read as it inflates, for the parts that can be large; the
    // device fails a read once the part turns out damaged.
    std::unique_ptr<QIODevice> stream(const QString &name, Status *status);

private:
    struct Entry
    {
        qint64 packed = 0;
        qint64 size = 0;
    };
    bool readDirectory(const QString &path);
    Status check(const QString &name, qint64 limit) const;
    GsfInput *child(const QString &name) const;
    // The name as the zip holds it: as asked, else whatever its case.
    QString entryName(const QString &name) const;

    GsfInput *m_file = nullptr;
    GsfInfile *m_zip = nullptr;
    QHash<QString, Entry> m_entries;
    // The lower-cased names, for parts named in another case.
    QHash<QString, QString> m_names;
    qint64 m_read = 0;
};
