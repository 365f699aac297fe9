/*
 * Checks NumberFormats through two QTest data tables: kindOfCode sorts a format code into a Kind,
 * and text renders a serial value through a cell format that carries that code. Kind is stored in
 * an int column, so it needs no metatype declaration. Each text row is formatted with a Russian
 * locale, which is why the expected strings use decimal commas.
 */
#include "workbook/numberformats.h"

#include <QTest>

class TestNumberFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindOfCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        using Kind = NumberFormats::Kind;
        // General, scientific notation, colours, and letters in quotes or after backslashes all
        // stay Number; only unquoted date and time letters change the kind.
        QTest::newRow("General") << QStringLiteral("General") << int(Kind::Number);
        QTest::newRow("scientific") << QStringLiteral("0.00E+00") << int(Kind::Number);
        QTest::newRow("quoted letters") << QStringLiteral("0 \"days\"") << int(Kind::Number);
        QTest::newRow("escaped letters") << QStringLiteral("0\\ \\d") << int(Kind::Number);
        QTest::newRow("colour") << QStringLiteral("[Red]0.00;[Blue]-0.00") << int(Kind::Number);
        QTest::newRow("date") << QStringLiteral("dd.mm.yyyy") << int(Kind::Date);
        QTest::newRow("month alone") << QStringLiteral("mmmm") << int(Kind::Date);
        // An m right after h counts as minutes, so this is Time, while mmmm on its own in the row
        // above is a month.
        QTest::newRow("time: m is minutes") << QStringLiteral("h:mm") << int(Kind::Time);
        // Square brackets around h mark a duration, which has its own Kind separate from Time.
        QTest::newRow("elapsed time") << QStringLiteral("[h]:mm:ss") << int(Kind::Elapsed);
        QTest::newRow("date and time, locale tag, text section")
            << QStringLiteral("[$-409]dd/mm/yyyy\\ hh:mm;@") << int(Kind::DateTime);
        // Only the first section is looked at, so the date in the second one is ignored.
        QTest::newRow("first section decides") << QStringLiteral("0;dd.mm.yyyy") << int(Kind::Number);
    }
    void kindOfCode()
    {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QCOMPARE(int(NumberFormats::kindOfCode(code)), kind);
    }

    void text_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << QStringLiteral("0.00") << false << 1234567.25 << QStringLiteral("1234567,25");
        // As a double, 0.1 + 0.2 is 0.30000000000000004; rounded to 15 significant digits it
        // becomes 0,3.
        QTest::newRow("15 significant digits")
            << QStringLiteral("General") << false << 0.1 + 0.2 << QStringLiteral("0,3");
        QTest::newRow("date") << QStringLiteral("dd.mm.yyyy") << false << 45296.75 << QStringLiteral("05.01.2024");
        // Serial 60 falls between these two rows; 59 and 61 land on the real 28 February and 1
        // March.
        QTest::newRow("before the false leap day")
            << QStringLiteral("dd.mm.yyyy") << false << 59.0 << QStringLiteral("28.02.1900");
        QTest::newRow("after it") << QStringLiteral("dd.mm.yyyy") << false << 61.0 << QStringLiteral("01.03.1900");
        // 43834 in the 1904 system is the same day as 45296 in the 1900 system, because the two
        // systems are 1462 days apart.
        QTest::newRow("1904 date system")
            << QStringLiteral("dd.mm.yyyy") << true << 43834.0 << QStringLiteral("05.01.2024");
        // Half a day plus one second; the result shows seconds even though h:mm names none.
        QTest::newRow("time") << QStringLiteral("h:mm") << false << 0.5 + 1.0 / 86400 << QStringLiteral("12:00:01");
        QTest::newRow("date and time") << QStringLiteral("dd.mm.yyyy h:mm") << false << 45296.25
                                       << QStringLiteral("05.01.2024 06:00:00");
        QTest::newRow("format without a date")
            << QStringLiteral("#,##0.00") << false << 45296.0 << QStringLiteral("45296");
        // 1.25 days is 30 hours, and bracketed hours run past 24 instead of wrapping.
        QTest::newRow("elapsed hours") << QStringLiteral("[h]:mm") << false << 1.25 << QStringLiteral("30:00");
        QTest::newRow("elapsed hours with seconds")
            << QStringLiteral("[hh]:mm:ss") << false << 2.0 + 61.0 / 86400 << QStringLiteral("48:01:01");
        QTest::newRow("elapsed minutes") << QStringLiteral("[mm]:ss") << false << 1.0 / 24 << QStringLiteral("60:00");
        QTest::newRow("elapsed time below zero")
            << QStringLiteral("[h]:mm") << false << -1.25 << QStringLiteral("-30:00");
        // A date code cannot show a value below zero, so the plain number comes out.
        QTest::newRow("negative date as a number")
            << QStringLiteral("dd.mm.yyyy") << false << -3.5 << QStringLiteral("-3,5");
    }
    void text()
    {
        QFETCH(QString, code);
        QFETCH(bool, date1904);
        QFETCH(double, value);
        QFETCH(QString, text);
        NumberFormats formats;
        // Two cell formats are added so that index 1 exists; the code goes on number format 200,
        // which the second cell format names, and text is then asked for cell format 1.
        formats.addCellFormat(0);
        formats.addCellFormat(200);
        formats.addNumberFormat(200, code);
        formats.setDate1904(date1904);
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        QCOMPARE(formats.text(value, 1, russian), text);
    }
};

QTEST_MAIN(TestNumberFormats)
#include "tst_numberformats.moc"
