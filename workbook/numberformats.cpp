/*
 * Classifies number-format codes and turns a cell's double into display text. kindOfCode scans a
 * code once. addNumberFormat stores the kind it finds, keeping the code itself only for elapsed
 * formats. kindOf follows a cell format index to its number format and falls back to the built-in
 * numbers. text renders the value by that kind in the 1900 or 1904 date system, and elapsedText
 * lays out the units of an elapsed code.
 */
#include "workbook/numberformats.h"

#include <QDate>
#include <QTime>

#include <cmath>

NumberFormats::Kind NumberFormats::kindOfCode(QStringView code)
{
    bool date = false;
    bool time = false;
    bool elapsed = false;
    bool month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = QChar::toLower(code[i].unicode());
        switch (c) {
        case u'"': {
            // Quoted text can hold letters such as d or h that are no date parts; the scan jumps
            // to the closing quote, or to the end when there is none.
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
            break;
        }
        case u'\\':
        case u'_':
        case u'*':
            ++i; // the next character is shown as it is, or is padding
            break;
        case u'[': {
            const qsizetype close = code.indexOf(u']', i + 1);
            // With no closing bracket the inside is empty and the scan ends.
            const QStringView inside = code.mid(i + 1, close < 0 ? 0 : close - i - 1);
            // [h], [mm], [ss]: elapsed time; anything else is a colour or a condition.
            if (!inside.isEmpty()
                && (inside[0] == u'h' || inside[0] == u'H' || inside[0] == u's' || inside[0] == u'S'
                    || inside[0] == u'm' || inside[0] == u'M'))
                elapsed = true;
            i = close < 0 ? code.size() : close;
            break;
        }
        case u';':
            i = code.size(); // the first section decides
            break;
        case u'g':
            // "General", the plain number.
            if (code.mid(i, 7).compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                i += 6;
            break;
        case u'y':
        case u'd':
            date = true;
            break;
        case u'h':
        case u's':
            time = true;
            break;
        case u'm':
            month = true;
            break;
        default:
            break;
        }
    }
    if (elapsed)
        return Kind::Elapsed;
    // "m" is minutes next to hours or seconds, and a month otherwise.
    if (month && !time)
        date = true;
    // E.g. "d/m/yy h:mm" sets both date and time, so it is DateTime; "mm:ss" sets time and month,
    // so it stays Time.
    if (date && time)
        return Kind::DateTime;
    if (date)
        return Kind::Date;
    if (time)
        return Kind::Time;
    return Kind::Number;
}

void NumberFormats::addNumberFormat(quint16 index, const QString &code)
{
    const Kind kind = kindOfCode(code);
    m_numberFormats.insert(index, kind);
    if (kind == Kind::Elapsed)
        m_elapsedCodes.insert(index, code);
    else
        m_elapsedCodes.remove(index);
    // FORMAT records without an index go on from the last one added: after 164 comes 165, and the
    // quint16 wraps 65535 to 0.
    m_nextFormat = quint16(index + 1);
}

NumberFormats::Kind NumberFormats::kindOf(quint16 cellFormat) const
{
    // A cell format index past the XFs added reads as a plain number.
    if (cellFormat >= m_cellFormats.size())
        return Kind::Number;
    const quint16 format = m_cellFormats[cellFormat];
    const auto found = m_numberFormats.constFind(format);
    if (found != m_numberFormats.cend())
        return found.value();
    // The built-in formats no FORMAT record repeats.
    if ((format >= 14 && format <= 17) || (format >= 27 && format <= 31) || (format >= 50 && format <= 58))
        return Kind::Date;
    if (format == 22)
        return Kind::DateTime;
    if (format == 46)
        return Kind::Elapsed;
    if ((format >= 18 && format <= 21) || format == 45 || format == 47 || (format >= 32 && format <= 35))
        return Kind::Time;
    return Kind::Number;
}

QString NumberFormats::text(double value, quint16 cellFormat, const QLocale &locale) const
{
    // Grouping is dropped, so 1234567 shows as written, without separators.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const Kind kind = kindOf(cellFormat);
    // The bound keeps value * 86400 well inside qint64 for llround. Built-in format 46 has no
    // stored code and falls back to [h]:mm:ss. The index is in range here, because kindOf gave a
    // kind other than Number.
    if (kind == Kind::Elapsed && std::isfinite(value) && std::abs(value) < 1e9)
        return elapsedText(value, m_elapsedCodes.value(m_cellFormats[cellFormat], QStringLiteral("[h]:mm:ss")));
    // Dates before the epoch or beyond the year 9999 are shown as numbers.
    if (kind == Kind::Number || !std::isfinite(value) || value < 0 || value >= 2958466)
        return plain.toString(value, 'g', 15);

    // The value is rounded to whole seconds before it is split: 1.5 days gives 129600 s, which is
    // day 1 at 12:00:00. 0.99999999 rounds into the next day instead of showing 23:59:59.
    qint64 seconds = std::llround(value * 86400.0);
    qint64 days = seconds / 86400;
    const QTime clock = QTime(0, 0).addSecs(int(seconds % 86400));
    const QString clockText = clock.toString(QStringLiteral("HH:mm:ss"));
    if (kind == Kind::Time)
        return clockText;
    QDate date;
    if (m_date1904) {
        // In the 1904 system day 0 is 1 January 1904.
        date = QDate(1904, 1, 1).addDays(days);
    } else {
        // Excel counts a 29 February 1900 that never was.
        if (days == 60)
            return plain.toString(value, 'g', 15);
        // Day 1 is 1 January 1900 either way. Days below 60 count from 31 December 1899 and later
        // ones from 30 December, which absorbs the phantom day, so day 61 is 1 March 1900.
        date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    }
    const QString dateText = locale.toString(date, QLocale::ShortFormat);
    return kind == Kind::Date ? dateText : dateText + u' ' + clockText;
}

QString NumberFormats::elapsedText(double value, QStringView code)
{
    // The units are worked out on the magnitude and a minus is put in front at the end: -0.5 with
    // [h]:mm gives -12:00.
    const qint64 signedTotal = std::llround(value * 86400.0);
    const qint64 total = signedTotal < 0 ? -signedTotal : signedTotal;
    // The largest unit in brackets counts everything; the smaller ones what is left of it.
    const auto unitText = [total](char16_t unit, bool whole, qsizetype width) {
        // For 1.25 days (108000 s), [h] gives 30, and a following mm gives 108000 / 60 % 60 = 0.
        qint64 amount = 0;
        switch (unit) {
        case u'h':
            amount = total / 3600;
            if (!whole)
                amount %= 24;
            break;
        case u'm':
            amount = total / 60;
            if (!whole)
                amount %= 60;
            break;
        default:
            // Seconds, the only other unit passed in.
            amount = whole ? total : total % 60;
            break;
        }
        return QString::number(amount).rightJustified(width, u'0');
    };
    QString text;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const char16_t lower = QChar::toLower(c.unicode());
        if (c == u';')
            break;
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            // With no closing quote, the rest of the code is literal text.
            text += code.mid(i + 1, (close < 0 ? code.size() : close) - i - 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // A backslash shows the next character. An underscore leaves one space in place of the
            // next character. An asterisk and its fill character show nothing.
            if (i + 1 < code.size() && c == u'\\')
                text += code[i + 1];
            else if (c == u'_')
                text += u' ';
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QStringView inside = code.mid(i + 1, close < 0 ? 0 : close - i - 1);
            const char16_t unit = inside.isEmpty() ? 0 : QChar::toLower(inside[0].unicode());
            if (unit == u'h' || unit == u'm' || unit == u's')
                text += unitText(unit, true, inside.size());
            i = close < 0 ? code.size() : close;
        } else if (lower == u'h' || lower == u'm' || lower == u's') {
            // A run of the same letter sets the padding width: mm gives two digits and m gives
            // one.
            qsizetype run = 1;
            while (i + run < code.size() && QChar::toLower(code[i + run].unicode()) == lower)
                ++run;
            text += unitText(lower, false, run);
            i += run - 1;
        } else {
            text += c;
        }
    }
    return signedTotal < 0 ? u'-' + text : text;
}
