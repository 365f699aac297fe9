#include "platform/writefailure.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

QString folderOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// A folder that is missing may be so because it could not be made: the
// nearest folder that exists tells why (a read-only disk, a folder this user
// may not write, a full disk), and that folder is named.
WriteFailure missingFolder(const QString &path)
{
    QFileInfo missing(QFileInfo(path).absolutePath());
    QFileInfo existing(missing.absolutePath());
    while (!existing.exists() && !existing.isRoot()) {
        missing = existing;
        existing = QFileInfo(existing.absolutePath());
    }
    if (!existing.isDir())
        return WriteFailure(WriteFailure::Reason::NoFolder, path);
    // A file with no name, gone when closed, asks the folder what a new
    // folder would meet there.
    const int fd =
        ::open(QFile::encodeName(existing.absoluteFilePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
        return WriteFailure(WriteFailure::Reason::NoFolder, path);
    }
    switch (error) {
    case EROFS:
    case EACCES:
    case EPERM:
    case ENOSPC:
    case EDQUOT:
        // Named as the folder would be made: its name in the folder that exists.
        return WriteFailure::fromErrno(error, existing.absoluteFilePath() + QLatin1Char('/') + missing.fileName());
    default:
        return WriteFailure(WriteFailure::Reason::NoFolder, path);
    }
}

} // namespace

WriteFailure::WriteFailure(Reason reason, QString path, QString detail)
    : m_reason(reason)
    , m_path(std::move(path))
    , m_detail(std::move(detail))
{}

WriteFailure WriteFailure::fromErrno(int number, const QString &path)
{
    switch (number) {
    case 0:
        return WriteFailure(Reason::Other, path);
    case ENOSPC:
    case EDQUOT:
        return WriteFailure(Reason::DiskFull, path);
    case EFBIG:
        return WriteFailure(Reason::TooLarge, path);
    case EACCES:
    case EPERM:
        return WriteFailure(Reason::NoPermission, path);
    case ENOENT:
    case ENOTDIR:
        return missingFolder(path);
    case EROFS:
        return WriteFailure(Reason::ReadOnlyDisk, path);
    case EISDIR:
    case ENXIO:
        return WriteFailure(Reason::NotAFile, path);
    default:
        return WriteFailure(Reason::Other, path, qt_error_string(number));
    }
}

WriteFailure WriteFailure::fromErrorString(const QString &text, const QString &path)
{
    // Qt's file devices word a failed call as qt_error_string does: the same
    // words name the same error.
    for (const int number : {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, ENOENT, ENOTDIR, EROFS, EISDIR}) {
        if (text == qt_error_string(number) || text.endsWith(QStringLiteral(": ") + qt_error_string(number)))
            return fromErrno(number, path);
    }
    return WriteFailure(Reason::Other, path, text);
}

QString WriteFailure::message() const
{
    const QString file = QDir::toNativeSeparators(m_path);
    switch (m_reason) {
    case Reason::None:
        return QString();
    case Reason::ReadOnlyFile:
        return QStringLiteral("Файл «%1» доступен только для чтения.").arg(file);
    case Reason::DiskFull:
        return QStringLiteral("На диске не хватает места для файла «%1».").arg(file);
    case Reason::TooLarge:
        return QStringLiteral("Файл «%1» слишком велик для этого диска.").arg(file);
    case Reason::NoPermission:
        return QStringLiteral("Нет прав на запись в папку «%1».").arg(folderOf(m_path));
    case Reason::NoFilePermission:
        return QStringLiteral("Нет прав на запись в файл «%1».").arg(file);
    case Reason::NoFolder:
        return QStringLiteral("Папки «%1» нет.").arg(folderOf(m_path));
    case Reason::ReadOnlyDisk:
        return QStringLiteral("Диск с папкой «%1» доступен только для чтения.").arg(folderOf(m_path));
    case Reason::NotAFile:
        return QStringLiteral("«%1» — не файл: под этим именем папка или устройство.").arg(file);
    case Reason::Other:
        break;
    }
    if (m_detail.isEmpty())
        return QStringLiteral("Файл «%1» не удалось записать.").arg(file);
    return QStringLiteral("Файл «%1» не удалось записать: %2.").arg(file, m_detail);
}
