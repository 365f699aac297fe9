#pragma once

#include <QString>

#include <memory>

class WorkbookReader;

// A workbook file as the questionnaire meets it: which names are
// workbooks, what a file really is (by its content, whatever its name),
// and the reader that reads it.
class WorkbookFile
{
public:
    enum class Format {
        Xls,      // a compound file (or a bare Excel 2-4 worksheet, or nothing known)
        Xlsx,     // a zip with [Content_Types].xml: .xlsx and .xlsm
        Ods,      // a zip whose mimetype names an OpenDocument spreadsheet, or a flat .fods
        Xlsb,     // the binary Excel format, not read
        OtherZip, // any other zip
    };

    // False, with the reason for the user, unless path names a regular file
    // (not a folder, a device or a pipe, which would block or never end).
    static bool isRegularFile(const QString &path, QString *error);

    // What the file is, by its first bytes and, for a zip, its parts; for
    // OtherZip, reason says what it is.
    static Format formatOf(const QString &path, QString *reason = nullptr);

    // The file opened by the reader of its format; nullptr, with the reason
    // for the user, when it cannot be read.
    static std::unique_ptr<WorkbookReader> open(const QString &path, QString *error);

    // Whether a file name is a workbook's: .xls, .xlsx, .xlsm or .ods, in any letter case.
    static bool isWorkbookName(const QString &fileName);
    // The name without its workbook extension.
    static QString topicName(const QString &fileName);
    // Of two workbooks of one topic, the one of the lower rank is read.
    static int rank(const QString &fileName);
};
