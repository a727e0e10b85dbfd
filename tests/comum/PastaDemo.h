#pragma once
// A demo data folder in a temporary folder, removed at the end of the test.
//   PastaDemo demo;                          // defaults: 300 receivables, seed 1
//   PastaDemo demo({.titulos = 20, .multiLoja = true, .hoje = QDate(2026, 3, 2)});
#include "MotorTeste.h"
#include "app/DemoDados.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class BancoHost;

// Every row of every table of the folder's host database as text, table by table in name order and
// rows in the order of all their columns: two folders hold the same data exactly when these are
// equal.
QStringList conteudoTabelas(const QString &pasta);
QStringList conteudoTabelas(BancoHost &banco);

class PastaDemo {
public:
    struct Opcoes {
        int titulos = 300;
        quint64 semente = 1;
        bool multiLoja = false;
        bool tabReq = false;
        QDate hoje = QDate(2026, 3, 2);   // fixed, so tests do not depend on the clock
    };

    PastaDemo() : PastaDemo(Opcoes{}) {}
    explicit PastaDemo(const Opcoes &opcoes);

    // The data folder, without a trailing separator.
    QString pasta() const { return m_pasta; }
    QString arquivo(const QString &nome) const;   // pasta()/nome
    const DemoDados::Resumo &resumo() const { return m_resumo; }
    const Opcoes &opcoes() const { return m_opcoes; }

private:
    std::unique_ptr<MotorTeste::BancoServidor> m_servidor;   // PostgreSQL: the folder's database
    QTemporaryDir m_temp;
    QString m_pasta;
    Opcoes m_opcoes;
    DemoDados::Resumo m_resumo;
};
