/*
 * Wraps QXmlStreamReader so that callers see only start and end elements, with a depth count and a
 * failure flag that stays set. After fail(), next() returns false for good. next() and readText()
 * both keep m_depth, and skip() builds on next(), so the three can be mixed while walking a part.
 */
#include "workbook/xmlpartreader.h"

XmlPartReader::XmlPartReader(QIODevice *device)
    : m_xml(device)
{}

XmlPartReader::XmlPartReader(const QByteArray &bytes)
    : m_xml(bytes)
{}

bool XmlPartReader::fail()
{
    m_damaged = true;
    return false;
}

bool XmlPartReader::next()
{
    if (m_damaged)
        return false;
    // Depth is lowered late, on the call after an end element. An end element therefore reports
    // the same depth as its start, and callers compare it with a depth they saved at the start.
    if (m_xml.isEndElement())
        --m_depth;
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++m_depth > maxDepth)
                return fail();
            return true;
        case QXmlStreamReader::EndElement:
            return true;
        // A document type or an entity reference fails the part, so no declared entity is ever
        // expanded.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return fail();
        case QXmlStreamReader::Invalid:
            return fail();
        // Text, comments and processing instructions are passed over.
        default:
            break;
        }
    }
    // Reaching the end through a parse error, such as truncated XML, is damage; a clean end is
    // not.
    if (m_xml.hasError())
        return fail();
    return false;
}

QStringView XmlPartReader::attribute(QLatin1StringView name) const
{
    const QXmlStreamAttributes all = m_xml.attributes();
    for (const QXmlStreamAttribute &one : all) {
        // Only unprefixed attributes match, so "r:id" never answers for "id".
        if (one.name() == name && one.prefix().isEmpty())
            return one.value();
    }
    return {};
}

QStringView XmlPartReader::relationshipAttribute(QLatin1StringView name) const
{
    const QXmlStreamAttributes all = m_xml.attributes();
    for (const QXmlStreamAttribute &one : all) {
        // Matched by namespace URI rather than prefix, so any prefix a writer binds works.
        if (one.name() == name && one.namespaceUri().endsWith(QLatin1StringView("/relationships")))
            return one.value();
    }
    return {};
}

bool XmlPartReader::readText(QString &text)
{
    text.clear();
    const int depth = m_depth;
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++m_depth > maxDepth)
                return fail();
            break;
        case QXmlStreamReader::EndElement:
            // The element's own end leaves the reader on that end element, so the next call to
            // next() lowers the depth.
            if (m_depth == depth)
                return true;
            --m_depth;
            break;
        case QXmlStreamReader::Characters:
            text += m_xml.text();
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid:
            return fail();
        default:
            break;
        }
    }
    // The part ended before the element closed.
    return fail();
}

bool XmlPartReader::skip()
{
    QString ignored;
    const int depth = m_depth;
    // Called on a start element, whose saved depth is the one its end element reports.
    while (next()) {
        if (isEnd() && m_depth == depth)
            return true;
    }
    return false;
}
