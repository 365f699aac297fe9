/*
 * Checks that a Speaker hands back a reader's reason unchanged in a Russian locale and, in other
 * locales, gives one that puts no Cyrillic letter into a line. Each data row supplies one reason
 * text. The test builds a line from the two-language format, a file name and the reason as the
 * Speaker gives it. It then checks that the line has no Cyrillic letters and that the reason did
 * not shrink to nearly nothing. A reason the Speaker does not know comes back as it was given.
 */
#include "platform/speaker.h"

#include <QRegularExpression>
#include <QTest>

// The tools speak one language to a line: a reason a reader gives in
// Russian is said in English outside a Russian locale, as the rest of the line is.
class TestSpeaker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readersReasonsFollowTheLocale_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("Файл не найден или недоступен для чтения.");
        QTest::newRow("damaged") << QStringLiteral("Файл повреждён или не является книгой Excel 97-2003 (.xls).");
        QTest::newRow("password") << QStringLiteral("Книга защищена паролем, и прочитать её нельзя. Снимите "
                                                    "пароль в Excel и сохраните книгу снова.");
        QTest::newRow("no sheet") << QStringLiteral("В книге нет листа с вопросами.");
    }
    void readersReasonsFollowTheLocale()
    {
        QFETCH(QString, reason);
        // In the Russian locale the reason must come back exactly as passed in.
        const Speaker russian(QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(russian.reason(reason), reason);
        // Three locales other than Russian, including the C locale.
        for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                      QLocale(QLocale::German, QLocale::Germany)}) {
            const Speaker say(locale);
            const QString line = say("cannot read \"%1\": %2", "не удаётся прочитать «%1»: %2")
                                     .arg(QStringLiteral("topic.xls"), say.reason(reason));
            QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(line));
            // The line must run more than ten characters past the bare prefix, so a reason
            // replaced by an empty or very short string fails even when it has no Cyrillic
            // letters.
            QVERIFY(line.size() > QStringLiteral("cannot read \"topic.xls\": ").size() + 10);
        }
    }

    void anUnknownReasonIsKept()
    {
        const QString reason = QStringLiteral("Что-то иное.");
        // An unrecognised reason is kept even in the C locale, so the caller is never handed an
        // empty reason.
        QCOMPARE(Speaker(QLocale::c()).reason(reason), reason);
    }
};

QTEST_GUILESS_MAIN(TestSpeaker)
#include "tst_speaker.moc"
