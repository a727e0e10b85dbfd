#include "base/NomePasta.h"

namespace {
constexpr int TAMANHO_MAXIMO = 100; // well under the 255 bytes a file name may take in UTF-8

bool caractereProibido(QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return true;
    switch (c.unicode()) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    default:
        return false;
    }
}
}

QString NomePastaSegura(QStringView nome)
{
    QString r;
    r.reserve(nome.size());
    for (QChar c : nome)
        r.append(caractereProibido(c) ? QChar(u'_') : c);

    // No ".." anywhere, so no tool can read a parent-folder step into the name.
    for (qsizetype i = r.indexOf(u".."); i >= 0; i = r.indexOf(u"..", i))
        r.replace(i, 2, QChar(u'_'));

    r = r.trimmed();
    if (r.startsWith(u'.'))
        r[0] = u'_';
    while (r.endsWith(u'.') || r.endsWith(u' '))
        r.chop(1);
    if (r.size() > TAMANHO_MAXIMO) {
        r.truncate(TAMANHO_MAXIMO);
        if (r.back().isHighSurrogate())
            r.chop(1);
        while (r.endsWith(u'.') || r.endsWith(u' '))
            r.chop(1);
    }
    if (r.isEmpty())
        r = QStringLiteral("_");
    return r;
}
