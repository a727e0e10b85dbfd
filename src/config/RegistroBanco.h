#pragma once
// One TabBanco row held in memory: the columns by name (case-insensitive, as the table declares
// them) and their values. Null reads as empty text / 0.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class RegistroBanco {
public:
    RegistroBanco() = default;
    explicit RegistroBanco(QStringList colunas);
    RegistroBanco(QStringList colunas, QList<QVariant> valores);

    const QStringList &colunas() const { return m_colunas; }
    const QList<QVariant> &valores() const { return m_valores; }
    bool temColuna(const QString &coluna) const { return indice(coluna) >= 0; }
    // Position of the column, -1 when the row has none.
    int indice(const QString &coluna) const;

    QVariant valor(const QString &coluna) const;
    QString texto(const QString &coluna) const;
    qint64 inteiro(const QString &coluna) const;
    // A column the row does not have is added at the end.
    void definir(const QString &coluna, const QVariant &valor);

    bool operator==(const RegistroBanco &o) const;
    // Null and empty text are the same; numbers compare by value whatever type the driver gave.
    static bool mesmoValor(const QVariant &a, const QVariant &b);

private:
    QStringList m_colunas;
    QList<QVariant> m_valores;
};
