/*
 * Holds a row as two parallel lists, column names and values, which the constructors and definir
 * keep at the same length. Lookups go by name, ignore case and scan the list in order. A missing
 * column reads as null, empty text or 0, and writing to one appends it. Equality compares columns
 * by position, so two rows with the same columns in different orders are unequal.
 */
#include "config/RegistroBanco.h"

RegistroBanco::RegistroBanco(QStringList colunas)
    : m_colunas(std::move(colunas))
{
    m_valores.resize(m_colunas.size());
}

RegistroBanco::RegistroBanco(QStringList colunas, QList<QVariant> valores)
    : m_colunas(std::move(colunas)), m_valores(std::move(valores))
{
    // Values beyond the columns are dropped, and missing values are padded with nulls.
    m_valores.resize(m_colunas.size());
}

int RegistroBanco::indice(const QString &coluna) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RegistroBanco::valor(const QString &coluna) const
{
    const int i = indice(coluna);
    // An unknown column reads as null instead of failing.
    return i < 0 ? QVariant() : m_valores[i];
}

QString RegistroBanco::texto(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    return v.isNull() ? QString() : v.toString();
}

qint64 RegistroBanco::inteiro(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    // A value that is not a whole number is read as a double and rounded, so the text "12.6" gives
    // 13. Anything that cannot be read as a number gives 0.
    const double d = v.toDouble(&ok);
    return ok ? qRound64(d) : 0;
}

void RegistroBanco::definir(const QString &coluna, const QVariant &valor)
{
    const int i = indice(coluna);
    if (i >= 0) {
        m_valores[i] = valor;
    } else {
        m_colunas.append(coluna);
        m_valores.append(valor);
    }
}

bool RegistroBanco::mesmoValor(const QVariant &a, const QVariant &b)
{
    // Null and empty text both count as empty, so a blank cell equals a null column.
    const bool vazioA = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool vazioB = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (vazioA || vazioB)
        return vazioA == vazioB;
    const bool textoA = a.typeId() == QMetaType::QString;
    const bool textoB = b.typeId() == QMetaType::QString;
    // When either side is text, both are compared as text: the integer 5 equals "5" but not "05".
    if (textoA || textoB)
        return a.toString() == b.toString();
    // When neither side is text, QVariant's own comparison is used.
    return a == b;
}

bool RegistroBanco::operator==(const RegistroBanco &o) const
{
    if (m_colunas.size() != o.m_colunas.size())
        return false;
    for (int i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas[i].compare(o.m_colunas[i], Qt::CaseInsensitive) != 0)
            return false;
        if (!mesmoValor(m_valores[i], o.m_valores[i]))
            return false;
    }
    return true;
}
