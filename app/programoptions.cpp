/*
 * Answers the help and version options before any application object exists. handle scans the
 * arguments after the program name and, at the first --help, -h or --version, writes the answer to
 * out and returns exit status 0. Anything else, Qt's own options among them, leaves it returning
 * no value, so the caller goes on to start the application. The help is in Russian when the
 * locale's language is Russian and in English otherwise, with the installation's file names put in
 * by position.
 */
#include "app/programoptions.h"

#include "platform/installation.h"
#include "platform/release.h"

#include <QTextStream>

namespace {

// %1 is the first-start marker's name, %2 the manual's, %3 the news address's,
// %4 and %5 the news files'.
const char kEnglishHelp[] = "usage: palmora [--help] [--version]\n"
                            "Palmora, a desktop reference on palmistry: a knowledge base with a proximity search, a\n"
                            "workspace for a photo of your palm, questionnaires and the palmists' club news.\n"
                            "\n"
                            "It reads from the folder it is installed in: the articles in Data, the questionnaire\n"
                            "workbooks in Anketa, the manual \"%2\" and the news page's address in %3.\n"
                            "It keeps the first-run marker %1 and the news files %4 and %5 beside\n"
                            "itself when it may write there, and otherwise in ~/.local/share/palmora.\n"
                            "\n"
                            "  -h, --help     print this help\n"
                            "  --version      print the version\n"
                            "Qt's own options (such as -platform) are taken as well.\n"
                            "\n"
                            "Exit status: 0, once the main window is closed.\n";

// Takes the same five placeholders as the English text, so one arg call fills either.
const char kRussianHelp[] = "использование: palmora [--help] [--version]\n"
                            "Пальмора — справочник по хиромантии: база знаний с поиском, работа с фотографией ладони,\n"
                            "анкеты и новости клуба хиромантов.\n"
                            "\n"
                            "Программа читает из папки, в которую установлена: статьи из Data, анкеты из Anketa,\n"
                            "инструкцию «%2» и адрес страницы новостей из %3. Отметку первого\n"
                            "запуска %1 и файлы новостей %4 и %5 она хранит рядом с собой, если\n"
                            "может туда писать, а иначе в ~/.local/share/palmora.\n"
                            "\n"
                            "  -h, --help     вывести эту справку\n"
                            "  --version      вывести версию\n"
                            "Принимаются и собственные параметры Qt (например, -platform).\n"
                            "\n"
                            "Код выхода: 0 после закрытия главного окна.\n";

} // namespace

std::optional<int> ProgramOptions::handle(const QStringList &arguments, QTextStream &out, const QLocale &locale)
{
    // mid(1) skips the program's own name; the first option met wins, so "--version --help" prints
    // only the version.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == u"--help" || argument == u"-h") {
            // The five names are passed in the order %1 to %5, matching the placeholders in both
            // texts.
            out << QString::fromUtf8(locale.language() == QLocale::Russian ? kRussianHelp : kEnglishHelp)
                       .arg(Installation::firstStartMarker, Installation::manualFile, Installation::newsAddressFile,
                            Installation::newsPageFile, Installation::newsArchiveFile);
            // Flushed here, so the text is out before the caller returns the status.
            out.flush();
            return 0;
        }
        if (argument == u"--version") {
            out << "palmora " << PALMORA_VERSION << '\n';
            out.flush();
            return 0;
        }
    }
    // No value rather than zero: zero would make the caller exit instead of starting the
    // application.
    return std::nullopt;
}
