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

// Modulo 11 with weights 2..9 (repeating) from the right for CNPJ, 2..n for CPF; a rest of
// 0 or 1 gives 0.
int digitoModulo11(QStringView digitos, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].unicode() - u'0') * peso;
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

QString digitosCNPJ(QStringView dozeDigitos)
{
    if (dozeDigitos.size() != 12 || !soDigitos(dozeDigitos))
        return {};
    return doisDigitos(dozeDigitos, 9);
}

QString digitosCPF(QStringView noveDigitos)
{
    if (noveDigitos.size() != 9 || !soDigitos(noveDigitos))
        return {};
    return doisDigitos(noveDigitos, 11);
}

}
