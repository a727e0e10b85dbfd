#pragma once
// The work behind the bank selection screen: the accounts of the main screen's qryBancos, which
// of them starts selected, and the choice, which leaves qryBancos on the chosen row.
#include <QList>
#include <QString>

class Contexto;

class EscolhaConta {
public:
    struct Conta {
        QString controle;
        QString banco;
        QString conta;
    };

    explicit EscolhaConta(Contexto &ctx);

    // Reads the rows of qryBancos (open, two or more rows). Returns the row to start on: the
    // account chosen earlier in this run, else the default account, else the first. A default
    // account not among them (gone or inactive) is erased from qel.ini.
    int abrir();
    const QList<Conta> &contas() const { return m_contas; }

    // "S&elecionar" on the row.
    void selecionar(int linha);
    bool Selecionou = false;

private:
    Contexto &m_ctx;
    QList<Conta> m_contas;
};
