#pragma once

#include <QString>

// What every workbook reader tells the user, in one place. The windows show
// the Russian text; palmora-anketa outside a Russian locale says the English
// one beside it, so that a line of its output keeps to one language.
namespace WorkbookMessages {

inline const QString notFound = QStringLiteral("Файл не найден или недоступен для чтения.");
inline const QString damagedXls = QStringLiteral("Файл повреждён или не является книгой Excel 97-2003 (.xls).");
inline const QString damagedXlsx = QStringLiteral("Файл повреждён или не является книгой Excel (.xlsx, .xlsm).");
inline const QString damagedOds =
    QStringLiteral("Файл повреждён или не является электронной таблицей OpenDocument (.ods).");
inline const QString encrypted =
    QStringLiteral("Книга защищена паролем, и прочитать её нельзя. Снимите пароль в Excel и сохраните книгу снова.");
inline const QString encryptedOds =
    QStringLiteral("Таблица защищена паролем, и прочитать её нельзя. Снимите пароль и сохраните таблицу снова.");
inline const QString noSheet = QStringLiteral("В книге нет листа с вопросами.");
inline const QString folder = QStringLiteral("Это папка, а не файл книги.");
inline const QString notRegular =
    QStringLiteral("Это не обычный файл (устройство, канал или сокет), и прочитать его как книгу нельзя.");
inline const QString binaryXlsb = QStringLiteral("Это двоичная книга Excel (.xlsb), её анкета не читает. "
                                                 "Сохраните книгу в Excel как .xlsx или .xls.");
inline const QString otherZip =
    QStringLiteral("Это zip-архив, а не книга Excel (.xlsx, .xlsm) или таблица OpenDocument (.ods).");
// %1: the document's MIME type.
inline const QString otherOpenDocument =
    QStringLiteral("Это документ OpenDocument другого вида (%1), а не электронная таблица (.ods).");

// Every message above with its English text, for the tools; a new message
// goes into this list too (the tests read every one back through it).
struct Message
{
    const QString &russian;
    const char *english;
};
inline const Message all[] = {
    {notFound, "the file does not exist or cannot be read"},
    {damagedXls, "the file is damaged or not an Excel 97-2003 workbook (.xls)"},
    {damagedXlsx, "the file is damaged or not an Excel workbook (.xlsx, .xlsm)"},
    {damagedOds, "the file is damaged or not an OpenDocument spreadsheet (.ods)"},
    {encrypted, "the workbook is protected by a password and cannot be read; remove the password in Excel and "
                "save the workbook again"},
    {encryptedOds, "the spreadsheet is protected by a password and cannot be read; remove the password and save "
                   "the spreadsheet again"},
    {noSheet, "the workbook has no sheet of questions"},
    {folder, "this is a folder, not a workbook file"},
    {notRegular, "this is not a regular file (a device, a pipe or a socket) and cannot be read as a workbook"},
    {binaryXlsb, "this is a binary Excel workbook (.xlsb), which questionnaires do not read; save it in Excel as "
                 ".xlsx or .xls"},
    {otherZip, "this is a zip archive, not an Excel workbook (.xlsx, .xlsm) or an OpenDocument spreadsheet (.ods)"},
    {otherOpenDocument, "this is an OpenDocument of another kind (%1), not a spreadsheet (.ods)"},
};

// The English text of a message a reader gave (its argument filled in as in
// the Russian); a text that is none of them is returned as it is.
QString inEnglish(const QString &russian);

} // namespace WorkbookMessages
