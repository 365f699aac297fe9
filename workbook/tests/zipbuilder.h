#pragma once

// Zip files put together part by part with libgsf's zip writer, and the
// parts of an Office Open XML workbook, for the cases the tests need: each
// fixture shows in code what the file holds.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <utility>

namespace ZipBuilder {

using Parts = QList<std::pair<QString, QByteArray>>;

// The parts in a zip, deflated, folders made as their names need them.
inline bool save(const QString &path, const Parts &parts)
{
    const QByteArray name = QFile::encodeName(path);
    GsfOutput *sink = gsf_output_stdio_new(name.constData(), nullptr);
    if (!sink)
        return false;
    GsfOutfile *zip = gsf_outfile_zip_new(sink, nullptr);
    if (!zip) {
        g_object_unref(sink);
        return false;
    }
    QHash<QString, GsfOutfile *> folders;
    QList<GsfOutfile *> opened;
    bool written = true;
    for (const auto &[partName, bytes] : parts) {
        const QStringList steps = partName.split(u'/');
        GsfOutfile *folder = zip;
        QString at;
        for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
            at += steps[i] + u'/';
            GsfOutfile *&known = folders[at];
            if (!known) {
                known = GSF_OUTFILE(gsf_outfile_new_child(folder, steps[i].toUtf8().constData(), TRUE));
                opened.prepend(known);
            }
            folder = known;
        }
        GsfOutput *child = gsf_outfile_new_child(folder, steps.last().toUtf8().constData(), FALSE);
        written = gsf_output_write(child, size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()))
            && written;
        written = gsf_output_close(child) && written;
        g_object_unref(child);
    }
    // Inner folders close before the ones that hold them.
    for (GsfOutfile *folder : std::as_const(opened)) {
        written = gsf_output_close(GSF_OUTPUT(folder)) && written;
        g_object_unref(folder);
    }
    written = gsf_output_close(GSF_OUTPUT(zip)) && written;
    written = (gsf_output_is_closed(sink) || gsf_output_close(sink)) && written;
    g_object_unref(zip);
    g_object_unref(sink);
    return written;
}

} // namespace ZipBuilder

namespace XlsxBuilder {

inline QByteArray xml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + body;
}

constexpr const char *mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char *relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A cell of the sheet: its reference, attributes after it (t="s", s="1"),
// and what it holds (<v>3</v>, <is><t>text</t></is>).
inline QByteArray cell(const char *reference, const QByteArray &attributes, const QByteArray &content)
{
    return "<c r=\"" + QByteArray(reference) + "\"" + (attributes.isEmpty() ? "" : " " + attributes) + ">" + content
        + "</c>";
}

inline QByteArray row(int number, const QByteArray &cells)
{
    return "<row r=\"" + QByteArray::number(number) + "\">" + cells + "</row>";
}

inline QByteArray worksheet(const QByteArray &rows)
{
    return xml("<worksheet xmlns=\"" + QByteArray(mainNs) + "\"><sheetData>" + rows + "</sheetData></worksheet>");
}

inline QByteArray sharedStrings(const QList<QByteArray> &items)
{
    QByteArray body;
    for (const QByteArray &item : items)
        body += "<si>" + item + "</si>";
    return xml("<sst xmlns=\"" + QByteArray(mainNs) + "\">" + body + "</sst>");
}

// Number formats by id and code, and cell formats naming them in order.
inline QByteArray styles(const QList<std::pair<int, QByteArray>> &numberFormats, const QList<int> &cellFormats)
{
    QByteArray formats;
    for (const auto &[id, code] : numberFormats)
        formats += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"" + code + "\"/>";
    QByteArray xfs;
    for (const int id : cellFormats)
        xfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\" fontId=\"0\"/>";
    return xml("<styleSheet xmlns=\"" + QByteArray(mainNs) + "\"><numFmts>" + formats
               + "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" + xfs
               + "</cellXfs></styleSheet>");
}

struct Sheet
{
    QByteArray part;
    // "worksheet" or "chartsheet".
    QByteArray kind = "worksheet";
};

// A whole workbook: the sheets (xl/worksheets/sheetN.xml), the sheet shown
// on opening, and the shared strings and styles when given.
inline ZipBuilder::Parts workbook(const QList<Sheet> &sheets, int activeTab = 0,
                                  const QByteArray &shared = QByteArray(), const QByteArray &style = QByteArray())
{
    const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray relationships;
    QByteArray listed;
    ZipBuilder::Parts parts;
    for (int i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const QByteArray folder = sheets[i].kind == "worksheet" ? "worksheets" : "chartsheets";
        relationships += "<Relationship Id=\"rId" + n + "\" Type=\"" + type + sheets[i].kind + "\" Target=\"" + folder
            + "/sheet" + n + ".xml\"/>";
        listed += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        parts.append({QStringLiteral("xl/") + QString::fromLatin1(folder) + QStringLiteral("/sheet")
                          + QString::number(i + 1) + QStringLiteral(".xml"),
                      sheets[i].part});
    }
    if (!shared.isEmpty()) {
        relationships += "<Relationship Id=\"rIdS\" Type=\"" + type + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.append({QStringLiteral("xl/sharedStrings.xml"), shared});
    }
    if (!style.isEmpty()) {
        relationships += "<Relationship Id=\"rIdT\" Type=\"" + type + "styles\" Target=\"/xl/styles.xml\"/>";
        parts.append({QStringLiteral("xl/styles.xml"), style});
    }
    const QByteArray packageNs = "http://schemas.openxmlformats.org/package/2006/relationships";
    parts.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"),
                   xml("<Relationships xmlns=\"" + packageNs + "\">" + relationships + "</Relationships>")});
    parts.prepend({QStringLiteral("xl/workbook.xml"),
                   xml("<workbook xmlns=\"" + QByteArray(mainNs) + "\" xmlns:r=\"" + QByteArray(relNs)
                       + "\"><bookViews><workbookView activeTab=\"" + QByteArray::number(activeTab)
                       + "\"/></bookViews><sheets>" + listed + "</sheets></workbook>")});
    parts.prepend({QStringLiteral("_rels/.rels"),
                   xml("<Relationships xmlns=\"" + packageNs + "\"><Relationship Id=\"rId1\" Type=\"" + type
                       + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")});
    parts.prepend({QStringLiteral("[Content_Types].xml"),
                   xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>")});
    return parts;
}

// A workbook of one worksheet.
inline ZipBuilder::Parts oneSheet(const QByteArray &rows, const QByteArray &shared = QByteArray(),
                                  const QByteArray &style = QByteArray())
{
    return workbook({Sheet{worksheet(rows)}}, 0, shared, style);
}

} // namespace XlsxBuilder
