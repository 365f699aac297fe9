/*
 * Maps a reader's Russian message back to its English text through the table of all messages.
 */
#include "workbook/workbookmessages.h"

QString WorkbookMessages::inEnglish(const QString &russian)
{
    for (const Message &message : all) {
        const qsizetype slot = message.russian.indexOf(QLatin1String("%1"));
        if (slot < 0) {
            if (russian == message.russian)
                return QString::fromUtf8(message.english);
            continue;
        }
        const QStringView before = QStringView(message.russian).left(slot);
        const QStringView after = QStringView(message.russian).mid(slot + 2);
        // The text must start with the part before %1 and end with the part after, without
        // overlap; what lies between fills the English %1.
        if (russian.size() >= before.size() + after.size() && russian.startsWith(before) && russian.endsWith(after)) {
            const QString argument = russian.mid(before.size(), russian.size() - before.size() - after.size());
            return QString::fromUtf8(message.english).arg(argument);
        }
    }
    return russian;
}
