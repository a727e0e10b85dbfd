#pragma once
// A small host data folder made row by row for the remittance tests: qel.ini, qel.sqlite with
// the host's tables, the program's folder, a context with a scripted Interacao and a clock
// standing still. Each test writes exactly the accounts, customers and receivables it needs.
#include "app/Contexto.h"
#include "app/EsquemaHost.h"
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <memory>

class AmbienteRemessa {
public:
    explicit AmbienteRemessa(const QDateTime &agora = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 31)))
        : relogio(agora), ctx(interacao, relogio)
    {
        EXPECT_TRUE(temp.isValid());
        dados = temp.path() + QStringLiteral("/dados");
        programa = temp.path() + QStringLiteral("/programa");
        QDir().mkpath(dados);
        QDir().mkpath(programa);
        ctx.PastaDados = dados;
        ctx.PastaPrograma = programa;
        ctx.PastaTemp = temp.path() + QStringLiteral("/tmp/");
        QDir().mkpath(ctx.PastaTemp);
        ctx.IniQEL = std::make_unique<ArquivoIni>(dados + QStringLiteral("/qel.ini"));
        ctx.IniPrograma = std::make_unique<ArquivoIni>(programa + QStringLiteral("/Configuracoes.ini"));
        ctx.LogPrincipal.abrir(programa + QStringLiteral("/Quitanor.log"));
        ctx.LogErros.abrir(dados + QStringLiteral("/Quitanor_erros.log"));
        {
            BancoHost criar(dados, true);
            EsquemaHost::criarTabelasHost(criar);
        }
        ctx.abrirBancoDados();
        ctx.UsuarioId = 1;
        ctx.UsuarioNome = QStringLiteral("OPERADOR");
        ctx.NivelAcesso = 3;
        ctx.PodeQuitar = true;
        const QString g = QStringLiteral("Geral");
        ctx.IniQEL->gravarTexto(g, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Logradouro"), QStringLiteral("Rua das Flores"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Numero"), QStringLiteral("100"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Complemento"), QStringLiteral("Sala 2"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Bairro"), QStringLiteral("Centro"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("CEP"), QStringLiteral("01001-000"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Cidade"), QStringLiteral("São Paulo"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Estado"), QStringLiteral("SP"));
    }

    QDate hoje() const { return relogio.hoje(); }
    BancoHost &banco() { return *ctx.BancoDados; }

    // INSERT of one row; values are bound (a QDate is stored as a date; money goes as text,
    // which the column's numeric type turns into a number).
    qint64 inserir(const QString &tabela, const std::map<QString, QVariant> &valores)
    {
        QStringList colunas, marcas;
        for (const auto &[coluna, valor] : valores) {
            colunas << coluna;
            marcas << QStringLiteral(":p") + coluna;
        }
        Consulta q(banco());
        q.adicionar(QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        for (const auto &[coluna, valor] : valores) definir(q, QStringLiteral("p") + coluna, valor);
        q.executar();
        return q.ultimoIdInserido();
    }

    // A value of one row, read by key.
    QVariant valor(const QString &tabela, const QString &coluna, qint64 controle)
    {
        Consulta q(banco());
        q.adicionar(QStringLiteral("select %1 from %2 where controle=:pC").arg(coluna, tabela));
        q.setInteiro(QStringLiteral("pC"), controle);
        q.abrir();
        return q.campo(coluna).valor();
    }

    int contar(const QString &sqlWhere, const std::map<QString, QVariant> &parametros = {})
    {
        Consulta q(banco());
        q.adicionar(sqlWhere);
        for (const auto &[nome, v] : parametros) definir(q, nome, v);
        q.abrir();
        return q.quantidade();
    }

    // Opens the main screen's qryBancos on one account, as ChamaForm leaves it.
    void escolherConta(qint64 controle)
    {
        Consulta &q = *ctx.qryBancos;
        q.limpar();
        q.adicionar(QStringLiteral("select * from tabbanco where controle=:pC"));
        q.setInteiro(QStringLiteral("pC"), controle);
        q.abrir();
        ASSERT_EQ(1, q.quantidade());
        ctx.BancoSelecionado = QString::number(controle);
    }

    // A Bradesco account as the configuration screen stores one.
    qint64 contaBradesco(std::map<QString, QVariant> extra = {})
    {
        std::map<QString, QVariant> v{
            {QStringLiteral("Banco"), QStringLiteral("Bradesco")},
            {QStringLiteral("Numero"), 237},
            {QStringLiteral("Inicial"), QStringLiteral("000001")},
            {QStringLiteral("CedenteNome"), QStringLiteral("EMPRESA DEMO LTDA")},
            {QStringLiteral("CedenteAgencia"), QStringLiteral("1234")},
            {QStringLiteral("CedenteAgenciaDV"), QStringLiteral("5")},
            {QStringLiteral("CedenteConta"), QStringLiteral("12345")},
            {QStringLiteral("CedenteContaDV"), QStringLiteral("6")},
            {QStringLiteral("Carteira"), QStringLiteral("09")},
            {QStringLiteral("Variacao"), QStringLiteral("")},
            {QStringLiteral("Convenio"), QStringLiteral("4567890")},
            {QStringLiteral("Local"), QStringLiteral("Pagável preferencialmente na rede Bradesco")},
            {QStringLiteral("Instrucoes"), QStringLiteral("Não receber após 30 dias\r\nCobrar juros de mora")},
            {QStringLiteral("EspecieDoc"), QStringLiteral("DM")},
            {QStringLiteral("Aceite"), false},
            {QStringLiteral("CobRegDias"), 0},
            {QStringLiteral("Inativo"), false},
        };
        for (auto &[k, x] : extra) v[k] = x;
        return inserir(QStringLiteral("TabBanco"), v);
    }

    qint64 cliente(const QString &nome, const QString &cgc, const QString &estado = QStringLiteral("SP"),
                   std::map<QString, QVariant> extra = {})
    {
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
        return inserir(QStringLiteral("TabEst3a"), {{QStringLiteral("LkCliente"), cliente},
                                                    {QStringLiteral("LkLoja"), loja},
                                                    {QStringLiteral("Data"), hoje()}});
    }

    // An open receivable of an order, charged to the account, never sent.
    qint64 receber(qint64 conta, qint64 cliente, qint64 pedido, const QString &numDoc, QDate vencimento,
                   const QString &divida = QStringLiteral("150.00"), std::map<QString, QVariant> extra = {},
                   const QString &tabela = QStringLiteral("TabCr1"))
    {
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

    QTemporaryDir temp;
    QString dados, programa;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio;
    Contexto ctx;

private:
    static void definir(Consulta &q, const QString &nome, const QVariant &v)
    {
        if (v.isNull()) q.setNulo(nome);
        else if (v.typeId() == QMetaType::QDate) q.setData(nome, DataHora::deData(v.toDate()));
        else if (v.typeId() == QMetaType::QDateTime) q.setDataHora(nome, DataHora::deDataHora(v.toDateTime()));
        else if (v.typeId() == QMetaType::Bool) q.setLogico(nome, v.toBool());
        else if (v.typeId() == QMetaType::Double) q.setNumero(nome, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) q.setInteiro(nome, v.toLongLong());
        else q.setTexto(nome, v.toString());
    }
};
