/*
 * Works out from a file's content what kind of workbook it is, hands the file to the matching
 * reader, and orders workbook names by their extension. open first requires a regular file.
 * formatOf then reads the first 4096 bytes and, for a zip, its entry names and mimetype entry, to
 * choose the Xls, Xlsx or Ods reader; Xlsb and other zips get only a message. The extension table
 * drives isWorkbookName, topicName and rank alike, so its order is also the rank order.
 */
#include "workbook/workbookfile.h"

#include "workbook/odsworkbookreader.h"
#include "workbook/workbookmessages.h"
#include "workbook/xlsworkbookreader.h"
#include "workbook/xlsxworkbookreader.h"
#include "workbook/zipcontainer.h"

#include <QFile>

#include <array>
#include <sys/stat.h>

namespace {

// In the order of their rank: a workbook saved anew in a newer format
// leaves the old file behind it, and the newer is the one being edited.
constexpr std::array<QLatin1StringView, 4> extensions = {QLatin1StringView(".xlsx"), QLatin1StringView(".xlsm"),
                                                         QLatin1StringView(".ods"), QLatin1StringView(".xls")};

int extensionIndex(const QString &fileName)
{
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        // A name that is only the extension, such as ".xls", leaves no topic and is not matched.
        if (fileName.size() > extensions[i].size() && fileName.endsWith(extensions[i], Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

const QByteArray oleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool isSpreadsheetType(const QByteArray &mimetype)
{
    return mimetype == "application/vnd.oasis.opendocument.spreadsheet"
        || mimetype == "application/vnd.oasis.opendocument.spreadsheet-template";
}

} // namespace

bool WorkbookFile::isRegularFile(const QString &path, QString *error)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    QString reason;
    // A failing stat, for any cause, reads as not found; stat follows links, so a link to a
    // regular file passes.
    if (::stat(name.constData(), &status) != 0)
        reason = WorkbookMessages::notFound;
    else if (S_ISDIR(status.st_mode))
        reason = WorkbookMessages::folder;
    else if (!S_ISREG(status.st_mode))
        reason = WorkbookMessages::notRegular;
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason;
    return false;
}

WorkbookFile::Format WorkbookFile::formatOf(const QString &path, QString *reason)
{
    // A file that is not regular or cannot be opened goes to the Xls reader, whose own open then
    // reports the failure.
    if (!isRegularFile(path, nullptr))
        return Format::Xls;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Format::Xls;
    const QByteArray head = file.read(4096);
    file.close();
    // A flat OpenDocument spreadsheet (.fods): one XML document that names its type.
    if (head.contains("<office:document") && head.contains("application/vnd.oasis.opendocument.spreadsheet"))
        return Format::Ods;
    // Anything that does not start like a zip, oleMagic included, is left to the Xls reader, which
    // also reads bare record streams.
    if (head.startsWith(oleMagic) || !(head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")))
        return Format::Xls;

    ZipContainer zip;
    // A damaged zip goes to the reader of the commonest zip workbook, which says so.
    if (!zip.open(path))
        return Format::Xlsx;
    // [Content_Types].xml marks an Office Open XML package; xl/workbook.bin within it sets the
    // binary form apart.
    if (zip.contains(QStringLiteral("[Content_Types].xml"))) {
        if (zip.contains(QStringLiteral("xl/workbook.bin")))
            return Format::Xlsb;
        return Format::Xlsx;
    }
    QByteArray mimetype;
    if (zip.read(QStringLiteral("mimetype"), mimetype, 256) == ZipContainer::Status::Read) {
        mimetype = mimetype.trimmed();
        if (isSpreadsheetType(mimetype))
            return Format::Ods;
        // reason is written only when OtherZip is returned, so other formats leave the caller's
        // text untouched.
        if (reason && mimetype.startsWith("application/vnd.oasis.opendocument.")) {
            *reason = WorkbookMessages::otherOpenDocument.arg(QString::fromLatin1(mimetype));
            return Format::OtherZip;
        }
    }
    if (reason)
        *reason = WorkbookMessages::otherZip;
    return Format::OtherZip;
}

std::unique_ptr<WorkbookReader> WorkbookFile::open(const QString &path, QString *error)
{
    QString reason;
    if (!isRegularFile(path, &reason)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    std::unique_ptr<WorkbookReader> reader;
    // Xlsb and OtherZip leave reader null, so reason, set by formatOf or just below, becomes the
    // error.
    switch (formatOf(path, &reason)) {
    case Format::Xls:
        reader = std::make_unique<XlsWorkbookReader>();
        break;
    case Format::Xlsx:
        reader = std::make_unique<XlsxWorkbookReader>();
        break;
    case Format::Ods:
        reader = std::make_unique<OdsWorkbookReader>();
        break;
    case Format::Xlsb:
        reason = WorkbookMessages::binaryXlsb;
        break;
    case Format::OtherZip:
        break;
    }
    // A chosen reader that fails to open fills reason with its own message, which is passed on.
    if (reader && reader->open(path, &reason))
        return reader;
    if (error)
        *error = reason;
    return nullptr;
}

bool WorkbookFile::isWorkbookName(const QString &fileName)
{
    return extensionIndex(fileName) >= 0;
}

QString WorkbookFile::topicName(const QString &fileName)
{
    const int index = extensionIndex(fileName);
    // "Survey.XLSX" gives "Survey"; a name with no workbook extension comes back whole.
    return index < 0 ? fileName : fileName.chopped(extensions[std::size_t(index)].size());
}

int WorkbookFile::rank(const QString &fileName)
{
    const int index = extensionIndex(fileName);
    // "a.xlsx" ranks 0, "a.ods" 2, "a.xls" 3; any other name ranks 4, after every workbook.
    return index < 0 ? int(extensions.size()) : index;
}
