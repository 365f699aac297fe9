/*
 * Opens an OpenDocument spreadsheet and fills m_sheet with the table shown on opening. open first
 * checks that the path is a regular file, then looks at the first two bytes. Without the zip
 * signature, the whole file is one flat document, passed to readContent as both settings and
 * content. With it, the manifest, settings.xml and content.xml come out of the zip container in
 * that order. Each refusal resets m_sheet and gives the caller a WorkbookMessages text, so a
 * failed open keeps no rows.
 */
#include "workbook/odsworkbookreader.h"

#include "workbook/workbookfile.h"
#include "workbook/workbookmessages.h"
#include "workbook/zipcontainer.h"

#include <QFile>

bool OdsWorkbookReader::open(const QString &path, QString *error)
{
    // Reset first so a reader reused after an earlier open keeps none of that file's rows.
    m_sheet = OdsSpreadsheet();
    QString reason;
    const auto fail = [&](const QString &why) {
        m_sheet = OdsSpreadsheet();
        if (error)
            *error = why;
        return false;
    };
    if (!WorkbookFile::isRegularFile(path, &reason))
        return fail(reason);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(WorkbookMessages::notFound);
    // peek leaves the two bytes unread, so readAll below still starts at the file's beginning.
    if (!file.peek(2).startsWith("PK")) {
        // A flat .fods: its one document holds the settings and the content.
        if (file.size() > ZipContainer::maxPartSize)
            return fail(WorkbookMessages::damagedOds);
        const QByteArray document = file.readAll();
        return readContent(document, OdsSpreadsheet::activeTableName(document), error);
    }
    // The zip container opens the path on its own, so this handle is closed here.
    file.close();
    ZipContainer zip;
    if (!zip.open(path))
        return fail(WorkbookMessages::damagedOds);

    // The manifest marks an encrypted part; a package without one is read all the same.
    QByteArray manifest;
    const ZipContainer::Status manifestStatus = zip.read(QStringLiteral("META-INF/manifest.xml"), manifest);
    if (manifestStatus == ZipContainer::Status::Damaged)
        return fail(WorkbookMessages::damagedOds);
    if (manifestStatus == ZipContainer::Status::Read) {
        switch (OdsSpreadsheet::checkManifest(manifest)) {
        case OdsSpreadsheet::Verdict::Encrypted:
            return fail(WorkbookMessages::encryptedOds);
        case OdsSpreadsheet::Verdict::Damaged:
            return fail(WorkbookMessages::damagedOds);
        default:
            break;
        }
    }

    // Settings that cannot be read only lose the table shown on opening.
    QByteArray settings;
    if (zip.read(QStringLiteral("settings.xml"), settings) == ZipContainer::Status::Damaged)
        settings.clear();
    QByteArray content;
    // Any status but Read, a package without content.xml included, counts as damaged.
    if (zip.read(QStringLiteral("content.xml"), content) != ZipContainer::Status::Read)
        return fail(WorkbookMessages::damagedOds);
    return readContent(content, OdsSpreadsheet::activeTableName(settings), error);
}

bool OdsWorkbookReader::readContent(const QByteArray &content, const QString &activeTable, QString *error)
{
    QString reason;
    switch (m_sheet.read(content, activeTable, maxRows)) {
    case OdsSpreadsheet::Verdict::Read:
        return true;
    case OdsSpreadsheet::Verdict::NoTable:
        reason = WorkbookMessages::noSheet;
        break;
    case OdsSpreadsheet::Verdict::Encrypted:
        reason = WorkbookMessages::encryptedOds;
        break;
    case OdsSpreadsheet::Verdict::Damaged:
        reason = WorkbookMessages::damagedOds;
        break;
    }
    m_sheet = OdsSpreadsheet();
    if (error)
        *error = reason;
    return false;
}
