#pragma once

#include <QString>

// What every workbook reader tells the user, in one place.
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

} // namespace WorkbookMessages
