#include "base/Textos.h"

namespace Textos {

QString aparar(QStringView texto)
{
    qsizetype i = 0;
    qsizetype f = texto.size();
    while (i < f && texto[i].unicode() <= 0x20)
        ++i;
    while (f > i && texto[f - 1].unicode() <= 0x20)
        --f;
    return texto.mid(i, f - i).toString();
}

QString aparar(const QString &texto)
{
    if (texto.isEmpty() || (texto.front().unicode() > 0x20 && texto.back().unicode() > 0x20))
        return texto;
    return aparar(QStringView(texto));
}

QStringList linhas(QStringView texto)
{
    QStringList r;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        r << texto.mid(inicio, i - inicio).toString();
        if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size())
        r << texto.mid(inicio).toString();
    return r;
}

QString somenteDigitos(QStringView texto)
{
    // Written straight into an uninitialised buffer: the engine calls this per title.
    QString r(texto.size(), Qt::Uninitialized);
    QChar *out = r.data();
    qsizetype n = 0;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            out[n++] = c;
    r.truncate(n);
    return r;
}

QString zerosEsquerda(int64_t valor, int largura)
{
    // Through unsigned so that the most negative value has an absolute value too.
    const uint64_t absoluto = valor < 0 ? uint64_t(0) - uint64_t(valor) : uint64_t(valor);
    QString r = QString::number(absoluto);
    if (r.size() < largura)
        r.prepend(QString(largura - r.size(), u'0'));
    return r;
}

namespace {
bool soDigitos(QStringView t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Value of a character of a CPF or CNPJ in the check-digit sum: its ASCII code minus 48 for a
// digit or a letter (lower case read as upper case); -1 for anything else.
int valorCaractere(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'Z')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + u'A' - u'0';
    return -1;
}

// Modulo 11 with weights 2..9 (repeating) from the right for CNPJ, 2..n for CPF; a rest of
// 0 or 1 gives 0.
int digitoModulo11(QStringView caracteres, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = caracteres.size() - 1; i >= 0; --i) {
        soma += valorCaractere(caracteres[i]) * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString doisDigitos(QStringView base, int pesoMaximo)
{
    QString com = base.toString();
    const int d1 = digitoModulo11(com, pesoMaximo);
    com.append(QChar(u'0' + d1));
    const int d2 = digitoModulo11(com, pesoMaximo);
    const QChar par[2] = {QChar(u'0' + d1), QChar(u'0' + d2)};
    return QString(par, 2);
}
}

QString digitosCNPJ(QStringView dozeCaracteres)
{
    if (dozeCaracteres.size() != 12)
        return {};
    for (QChar c : dozeCaracteres)
        if (valorCaractere(c) < 0)
            return {};
    return doisDigitos(dozeCaracteres, 9);
}

QString digitosCPF(QStringView noveDigitos)
{
    if (noveDigitos.size() != 9 || !soDigitos(noveDigitos))
        return {};
    return doisDigitos(noveDigitos, 11);
}

QString inscricao(QStringView texto)
{
    // Written straight into an uninitialised buffer: the remittance calls this per title.
    QString r(texto.size(), Qt::Uninitialized);
    QChar *out = r.data();
    qsizetype n = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
            out[n++] = c;
        else if (u >= u'a' && u <= u'z')
            out[n++] = QChar(u - u'a' + u'A');
    }
    r.truncate(n);
    return r;
}

bool cnpjValido(QStringView texto)
{
    const QString c = inscricao(texto);
    if (c.size() != 14 || !soDigitos(QStringView(c).mid(12)))
        return false;
    if (c == QLatin1String("00000000000000"))
        return false;
    const QString dv = digitosCNPJ(QStringView(c).left(12));
    return !dv.isEmpty() && QStringView(c).mid(12) == dv;
}

QString formatarInscricao(QStringView texto)
{
    const QString c = inscricao(texto);
    if (c.size() == 14)
        return c.left(2) + u'.' + c.mid(2, 3) + u'.' + c.mid(5, 3) + u'/' + c.mid(8, 4) + u'-' + c.mid(12, 2);
    if (c.size() == 11 && soDigitos(c))
        return c.left(3) + u'.' + c.mid(3, 3) + u'.' + c.mid(6, 3) + u'-' + c.mid(9, 2);
    return texto.toString();
}

}
