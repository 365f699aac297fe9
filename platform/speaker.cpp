/*
 * Gives the English wording of the workbook reader's Russian failure reasons when the tool speaks
 * English, and passes them through otherwise.
 */
#include "platform/speaker.h"

#include <iterator>

namespace {

struct Translation
{
    const char16_t *russian;
    const char *english;
};

// What the workbook reader gives as its reasons.
constexpr Translation kReasons[] = {
    {u"Файл не найден или недоступен для чтения.", "the file does not exist or cannot be read"},
    {u"Файл повреждён или не является книгой Excel 97-2003 (.xls).",
     "the file is damaged or not an Excel 97-2003 workbook (.xls)"},
    {u"Книга защищена паролем, и прочитать её нельзя. Снимите пароль в Excel и сохраните книгу снова.",
     "the workbook is protected by a password and cannot be read; remove the password in Excel and save the "
     "workbook again"},
    {u"В книге нет листа с вопросами.", "the workbook has no sheet of questions"},
};

} // namespace

// Only an exact match of the whole text is translated, so a reason with added words or other
// wording falls through and comes back in Russian even under an English locale.
QString Speaker::reason(const QString &russian) const
{
    if (m_russian)
        return russian;
    for (const Translation &t : kReasons) {
        if (russian == QStringView(t.russian))
            return QString::fromUtf8(t.english);
    }
    return russian;
}
