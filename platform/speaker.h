#pragma once

#include <QLocale>
#include <QString>

// The command-line tools' messages: in Russian under a Russian locale, in
// English otherwise, one language to a line.
class Speaker
{
public:
    explicit Speaker(const QLocale &locale)
        : m_russian(locale.language() == QLocale::Russian)
    {}
    QString operator()(const char *english, const char *russian) const
    {
        return QString::fromUtf8(m_russian ? russian : english);
    }
    // A reason the program's readers give in Russian, as the windows show
    // it, said in this locale's language: in English for every reason the
    // tools' readers give. One it does not know stays as it is.
    QString reason(const QString &russian) const;

private:
    bool m_russian;
};
