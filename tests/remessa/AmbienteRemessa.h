/*
 * Extends the module test environment with builders for remittance rows. Each builder starts from
 * a map of column defaults and lets the caller's extra map replace or add columns. It then inserts
 * one row and returns its key, so receivables can be tied to the account, customer and order keys
 * returned by the earlier builders. The default clock of 2026-03-09 14:05:31 is what makes the
 * remittance file names in the tests start with 03091405.
 */
#pragma once
// A small host data folder made row by row for the remittance tests (see AmbienteModulo), the
// company's full address in qel.ini. Each test writes exactly the accounts, customers and
// receivables it needs.
#include "../comum/AmbienteModulo.h"
#include "base/Dinheiro.h"

#include <QFile>
#include <map>

class AmbienteRemessa : public AmbienteModulo {
public:
    explicit AmbienteRemessa(const QDateTime &agora = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 31)))
        : AmbienteModulo(agora, 1)
    {
        const QString g = QStringLiteral("Geral");
        // Only the street number and the complement are written here; the other company fields
        // that the tests check come from the base environment.
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Numero"), QStringLiteral("100"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Complemento"), QStringLiteral("Sala 2"));
    }

    // A value of one row, read by key.
    QVariant valor(const QString &tabela, const QString &coluna, qint64 controle)
    {
        return campo(tabela, coluna, controle).valor();
    }

    int contar(const QString &sqlWhere, const std::map<QString, QVariant> &parametros = {})
    {
        // Runs the given SQL with each named parameter bound through definir and returns the
        // number of rows. Tests pass a select and compare the count.
        Consulta q(banco());
        q.adicionar(sqlWhere);
        for (const auto &[nome, v] : parametros) definir(q, nome, v);
        q.abrir();
        return q.quantidade();
    }

    // A Bradesco account as the configuration screen stores one.
    qint64 contaBradesco(std::map<QString, QVariant> extra = {})
    {
        // Account defaults. A key in extra overrides its default and a new key adds a column, as
        // in the scenario's second account, which changes only Banco.
        std::map<QString, QVariant> v{
            {QStringLiteral("Banco"), QStringLiteral("Bradesco")},
            {QStringLiteral("CedenteNome"), QStringLiteral("EMPRESA DEMO LTDA")},
            {QStringLiteral("CedenteConta"), QStringLiteral("12345")},
            {QStringLiteral("Variacao"), QStringLiteral("")},
            {QStringLiteral("Local"), QStringLiteral("Pagável preferencialmente na rede Bradesco")},
            {QStringLiteral("Instrucoes"), QStringLiteral("Não receber após 30 dias\r\nCobrar juros de mora")},
            {QStringLiteral("Aceite"), false},
            {QStringLiteral("CobRegDias"), 0},
        };
        for (auto &[k, x] : extra) v[k] = x;
        return inserirContaBradesco(v);
    }

    qint64 cliente(const QString &nome, const QString &cgc, const QString &estado = QStringLiteral("SP"),
                   std::map<QString, QVariant> extra = {})
    {
        // The state defaults to SP; tests pass other values, including an empty one, to produce
        // rejected rows.
        std::map<QString, QVariant> v{
            {QStringLiteral("Nome"), nome},
            {QStringLiteral("CGC"), cgc},
            {QStringLiteral("Endereco"), QStringLiteral("Av. Paulista")},
            {QStringLiteral("EndNumero"), QStringLiteral("1000")},
            {QStringLiteral("Bairro"), QStringLiteral("Bela Vista")},
            {QStringLiteral("Cidade"), QStringLiteral("São Paulo")},
            {QStringLiteral("Estado"), estado},
            {QStringLiteral("CEP"), QStringLiteral("01310-100")},
        };
        for (auto &[k, x] : extra) v[k] = x;
        return inserir(QStringLiteral("TabCli"), v);
    }

    qint64 pedido(qint64 cliente, int loja = 1)
    {
        // An order of the given store, dated today; the store number lets multi-store tests tell
        // receivables apart.
        return inserir(QStringLiteral("TabEst3a"), {{QStringLiteral("LkCliente"), cliente},
                                                    {QStringLiteral("LkLoja"), loja},
                                                    {QStringLiteral("Data"), hoje()}});
    }

    // An open receivable of an order, charged to the account, never sent.
    qint64 receber(qint64 conta, qint64 cliente, qint64 pedido, const QString &numDoc, QDate vencimento,
                   const QString &divida = QStringLiteral("150.00"), std::map<QString, QVariant> extra = {},
                   const QString &tabela = QStringLiteral("TabCr1"))
    {
        // The issue date is ten days back, Valor and Divida both take the amount text, and Juros
        // starts at 0. The tabela argument lets the same builder write TabCr2 rows.
        std::map<QString, QVariant> v{
            {QStringLiteral("LkCliente"), cliente},
            {QStringLiteral("LkEst3a"), pedido},
            {QStringLiteral("LkBanco"), conta},
            {QStringLiteral("NumDoc"), numDoc},
            {QStringLiteral("Data"), hoje().addDays(-10)},
            {QStringLiteral("Vencimento"), vencimento},
            {QStringLiteral("Valor"), divida},
            {QStringLiteral("Divida"), divida},
            {QStringLiteral("Juros"), 0.0},
        };
        for (auto &[k, x] : extra) v[k] = x;
        return inserir(tabela, v);
    }
};
