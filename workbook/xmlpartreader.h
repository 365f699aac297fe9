#pragma once

#include <QXmlStreamReader>

class QIODevice;

// A workbook's XML part read element by element, within bounds: a document
// type (which could declare entities) is refused outright, nothing external
// is ever loaded, and nesting deeper than any workbook needs is damage.
class XmlPartReader
{
public:
    static constexpr int maxDepth = 64;

    explicit XmlPartReader(QIODevice *device);
    explicit XmlPartReader(const QByteArray &bytes);

    // The next start or end element; false at the end of the part or on
    // damage (then damaged() is true).
    bool next();
    bool isStart() const { return m_xml.isStartElement(); }
    bool isEnd() const { return m_xml.isEndElement(); }
    QStringView name() const { return m_xml.name(); }
    // The depth of the current element, the root's 1.
    int depth() const { return m_depth; }
    QStringView attribute(QLatin1StringView name) const;
    // An attribute of the relationships namespace (r:id) by its local name.
    QStringView relationshipAttribute(QLatin1StringView name) const;
    QXmlStreamAttributes attributes() const { return m_xml.attributes(); }

    // The text of the current element, children's text included, up to its end.
    bool readText(QString &text);
    // Passes over the current element to its end.
    bool skip();

    bool damaged() const { return m_damaged; }

private:
    bool fail();

    QXmlStreamReader m_xml;
    int m_depth = 0;
    bool m_damaged = false;
};
