/*
 * Command-line tool that reads a questionnaire workbook and prints either the first columns of its
 * shown sheet or its questions with their answers. run parses the options, opens the workbook with
 * WorkbookFile::open, then either dumps the cells row by row or walks QuestionBlocks, writing each
 * question and its numbered answers with their results to out. Rows passed over, answers beyond
 * the limit and a missing end marker go to err. Every message is chosen in English or Russian by
 * Speaker from the locale, and run returns Read or Error.
 */
#include "questionnaire/anketatool.h"

#include "platform/release.h"
#include "platform/speaker.h"
#include "questionnaire/questionblocks.h"
#include "workbook/sheetgrid.h"
#include "workbook/workbookfile.h"
#include "workbook/workbookmessages.h"
#include "workbook/workbookreader.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString usage(const Speaker &say)
{
    // say returns one of the two texts, chosen by the locale.
    return say("usage: palmora-anketa [--cells] FILE", "использование: palmora-anketa [--cells] ФАЙЛ");
}

QString help(const Speaker &say)
{
    return usage(say) + u'\n'
        + say("Reads a questionnaire workbook as Palmora's questionnaire window does and prints its topic:\n"
              "each question with its row, then its answers, each with the result text it adds. What the\n"
              "window passes over is named on the error output: rows with neither a question and an answer\n"
              "nor an answer to a question, answers beyond the 1001 a question takes, a missing end marker\n"
              "\"quit\" and rows after it.\n"
              "\n"
              "  FILE           the workbook: .xlsx or .xlsm, .ods, .xls (Excel 97-2003, Excel 5/95 or an\n"
              "                 Excel 2-4 worksheet), told by its content whatever its name; the sheet\n"
              "                 read is the one shown when the workbook opens\n"
              "  --cells        instead, print the first three columns of that sheet as the questionnaire\n"
              "                 reads them, one row a line, cells separated by tabs; a tab, a line break\n"
              "                 and a backslash inside a cell are written as \\t, \\n and \\\\\n"
              "  -h, --help     print this help\n"
              "  --version      print the version\n"
              "\n"
              "Exit status: 0 the workbook was read, 2 an error (a wrong option, or a workbook that cannot\n"
              "be read, with the reason on the error output).\n",
              "Читает книгу анкеты по правилам окна анкеты Пальморы и выводит её тему: каждый вопрос с\n"
              "номером строки, затем его ответы, каждый с текстом результата, который он добавляет. То, что\n"
              "окно пропускает, называется в потоке ошибок: строки без вопроса с ответом и без ответа на\n"
              "вопрос, ответы сверх 1001, которые вмещает вопрос, отсутствие признака конца «quit» и\n"
              "строки после него.\n"
              "\n"
              "  ФАЙЛ           книга: .xlsx или .xlsm, .ods, .xls (Excel 97-2003, Excel 5/95 или лист\n"
              "                 Excel 2-4), формат узнаётся по содержимому, а не по имени; читается\n"
              "                 лист, который виден при открытии книги\n"
              "  --cells        вместо этого вывести первые три столбца этого листа так, как их читает\n"
              "                 анкета: строка листа в строке вывода, ячейки через табуляцию; табуляция,\n"
              "                 перевод строки и обратная косая черта в ячейке пишутся как \\t, \\n и \\\\\n"
              "  -h, --help     вывести эту справку\n"
              "  --version      вывести версию\n"
              "\n"
              "Код выхода: 0 — книга прочитана, 2 — ошибка (неверный параметр или книга, которую нельзя\n"
              "прочитать; причина — в потоке ошибок).\n");
}

// Prints the message and the usage line and flushes; callers return its Error at once.
int usageError(QTextStream &err, const Speaker &say, const QString &message)
{
    err << "palmora-anketa: " << message << '\n' << usage(say) << '\n';
    err.flush();
    return AnketaTool::Error;
}

void warn(QTextStream &err, const QString &message)
{
    err << "palmora-anketa: " << message << '\n';
}

// What a passed-over row holds, for the author to find it.
QString rowText(const WorkbookReader &reader, int row)
{
    // Only non-empty cells are kept, escaped and joined by " | ": cells "a", "" and "b<tab>c" give
    // "a | b\tc".
    QStringList cells;
    for (int column = 1; column <= SheetGrid::columns; ++column) {
        const QString cell = reader.cell(row, column);
        if (!cell.isEmpty())
            cells << AnketaTool::escaped(cell);
    }
    return cells.join(QStringLiteral(" | "));
}

void passedOver(QTextStream &err, const Speaker &say, const WorkbookReader &reader, const QList<int> &rows,
                const char *english, const char *russian)
{
    // One warning per row, the row number filling %1 and the row's text %2.
    for (const int row : rows)
        warn(err, say(english, russian).arg(row).arg(rowText(reader, row)));
}

} // namespace

// Backslash is escaped too, so that "\t" in the output always stands for a tab: "a<tab>b\" becomes
// "a\tb\\". A carriage return is written as \r.
QString AnketaTool::escaped(const QString &cell)
{
    QString text;
    text.reserve(cell.size());
    for (const QChar c : cell) {
        switch (c.unicode()) {
        case u'\\':
            text += QStringLiteral("\\\\");
            break;
        case u'\t':
            text += QStringLiteral("\\t");
            break;
        case u'\n':
            text += QStringLiteral("\\n");
            break;
        case u'\r':
            text += QStringLiteral("\\r");
            break;
        default:
            text += c;
        }
    }
    return text;
}

int AnketaTool::run(const QStringList &arguments, QTextStream &out, QTextStream &err, const QLocale &locale)
{
    const Speaker say(locale);
    QCommandLineParser parser;
    // Single-dash words read as long options, so "-cells" and "-help" work as "--cells" and
    // "--help".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption cells(QStringLiteral("cells"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({cells, helpOption, version});
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());

    // An unknown option or a missing option value ends here, with Qt's own error text.
    if (!parser.parse(arguments))
        return usageError(err, say, parser.errorText());
    // Help and version are answered before the file is checked, so they need no FILE.
    if (parser.isSet(helpOption)) {
        out << help(say);
        out.flush();
        return Read;
    }
    if (parser.isSet(version)) {
        out << "palmora-anketa " << PALMORA_VERSION << '\n';
        out.flush();
        return Read;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError(err, say, say("no workbook given", "не задана книга"));
    // Only one workbook is read per run; more than one is refused.
    if (files.size() > 1)
        return usageError(err, say, say("one workbook at a time", "книга читается по одной"));

    const QString path = files.front();
    QString reason;
    const std::unique_ptr<WorkbookReader> opened = WorkbookFile::open(path, &reason);
    if (!opened) {
        // The open reason is Russian text; an English locale gets it through
        // WorkbookMessages::inEnglish.
        const QString said = say.russian() ? reason : WorkbookMessages::inEnglish(reason);
        err << "palmora-anketa: " << say("cannot read \"%1\": %2", "не удаётся прочитать «%1»: %2").arg(path, said)
            << '\n';
        err.flush();
        return Error;
    }
    const WorkbookReader &reader = *opened;

    if (parser.isSet(cells)) {
        // Rows 1 to rowCount, columns 1 to SheetGrid::columns, tab-separated; escaping keeps each
        // sheet row on one output line even when a cell holds a tab or line break.
        for (int row = 1; row <= reader.rowCount(); ++row) {
            for (int column = 1; column <= SheetGrid::columns; ++column) {
                if (column > 1)
                    out << '\t';
                out << escaped(reader.cell(row, column));
            }
            out << '\n';
        }
        out.flush();
        return Read;
    }

    // The topic's name, as the topic list shows it.
    const QString name = QFileInfo(path).fileName();
    // The heading uses the topic name derived from the file's name, without its folder.
    out << say("Topic \"%1\"", "Тема «%1»").arg(WorkbookFile::topicName(name)) << '\n';
    QuestionBlocks blocks(reader);
    QuestionBlocks::Block block;
    // next fills block with the next question and returns false once there is none.
    while (blocks.next(block)) {
        // Rows passed over before a question are reported before the question is printed.
        passedOver(err, say, reader, block.passedOver, "row %1 passed over: %2", "строка %1 пропущена: %2");
        out << say("Question (row %1): %2", "Вопрос (строка %1): %2").arg(block.row).arg(escaped(block.question))
            << '\n';
        for (int i = 0; i < block.answers.size(); ++i)
            out << "  " << i + 1 << ". " << escaped(block.answers[i]) << " -> " << escaped(block.results[i]) << '\n';
        // Answers past QuestionBlocks::maxAnswers are counted, not printed.
        if (block.answersLeftOut > 0)
            warn(err,
                 say("question of row %1: %2 answers beyond the %3 a question takes are left out",
                     "вопрос строки %1: ответы сверх %3 (%2) не показываются")
                     .arg(block.row)
                     .arg(block.answersLeftOut)
                     .arg(QuestionBlocks::maxAnswers));
    }
    // A positive marker row means the "quit" marker was found; rows after it are reported as not
    // read. Without it, trailing rows are reported as passed over and the missing marker is warned
    // about.
    if (blocks.markerRow() > 0) {
        out << say("End (row %1)", "Конец (строка %1)").arg(blocks.markerRow()) << '\n';
        passedOver(err, say, reader, blocks.passedOverAtEnd(), "row %1 after the end marker is not read: %2",
                   "строка %1 после признака конца не читается: %2");
    } else {
        passedOver(err, say, reader, blocks.passedOverAtEnd(), "row %1 passed over: %2", "строка %1 пропущена: %2");
        warn(err,
             say("no end marker \"quit\": the questionnaire ends with the sheet's data",
                 "нет признака конца «quit»: анкета кончается вместе с данными листа"));
    }
    // Both streams are flushed before returning, so nothing stays in a stream buffer.
    out.flush();
    err.flush();
    return Read;
}
