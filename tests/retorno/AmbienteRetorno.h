#pragma once
// A host data folder made row by row for the return tests: qel.ini, qel.sqlite with the host's
// tables, the program's folder, a context with a scripted Interacao and a clock standing still,
// one Bradesco account chosen as ChamaForm leaves it. Each test writes the receivables it needs.
#include "app/Contexto.h"
#include "app/EsquemaHost.h"
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "retorno/ProcessamentoRetorno.h"
#include "../comum/ImprimirQt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// Every row of the tables a return run writes, as text in key order, less the columns named:
// two equal pictures mean equal data. Empty tables are left out (a run creates TabCobRet).
inline QString FotoTabelas(BancoHost &banco, const QStringList &semColunas = {})
{
    QString t;
    for (const QString &tabela : {QStringLiteral("TabCr1"), QStringLiteral("TabCr2"), QStringLiteral("TabCr3"),
                                  QStringLiteral("TabCx1"), QStringLiteral("TabCobRet"), QStringLiteral("TabEst3a"),
                                  QStringLiteral("TabCDEDFe")}) {
        if (!banco.tabelaExiste(tabela))
            continue;
        Consulta q(banco);
        q.adicionar(QStringLiteral("select * from %1 order by 1").arg(tabela));
        q.abrir();
        if (q.quantidade() == 0)
            continue;
        t += tabela + u'\n';
        for (q.primeiro(); !q.fim(); q.proximo()) {
            for (const QString &c : q.nomesCampos())
                if (!semColunas.contains(c, Qt::CaseInsensitive))
                    t += c + u'=' + q.campo(c).paraTexto() + u';';
            t += u'\n';
        }
    }
    return t;
}

class AmbienteRetorno {
public:
    // The run happens on Monday 16/03/2026 at 10:20:30.
    explicit AmbienteRetorno(const QDateTime &agora = QDateTime(QDate(2026, 3, 16), QTime(10, 20, 30)),
                             bool comTabReq = false)
        : relogio(agora), ctx(interacao, relogio)
    {
        EXPECT_TRUE(temp.isValid());
        dados = temp.path() + QStringLiteral("/dados");
        programa = temp.path() + QStringLiteral("/programa");
        origem = temp.path() + QStringLiteral("/downloads");
        QDir().mkpath(dados);
        QDir().mkpath(programa);
        QDir().mkpath(origem);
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
            EsquemaHost::criarTabelasHost(criar, comTabReq);
        }
        ctx.abrirBancoDados();
        ctx.TemTabReq = comTabReq;
        ctx.UsuarioId = 4;
        ctx.UsuarioNome = QStringLiteral("OPERADOR");
        ctx.NivelAcesso = 3;
        ctx.PodeQuitar = true;
        const QString g = QStringLiteral("Geral");
        ctx.IniQEL->gravarTexto(g, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("NomeFantasia"), QStringLiteral("LOJA TESTE"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Logradouro"), QStringLiteral("Rua das Flores"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Bairro"), QStringLiteral("Centro"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("CEP"), QStringLiteral("01001-000"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Cidade"), QStringLiteral("São Paulo"));
        ctx.IniQEL->gravarTexto(g, QStringLiteral("Estado"), QStringLiteral("SP"));
        conta = contaBradesco();
        escolherConta(conta);
        clienteId = inserir(QStringLiteral("TabCli"), {{QStringLiteral("Nome"), QStringLiteral("CLIENTE UM")},
                                                      {QStringLiteral("CGC"), QStringLiteral("12.345.678/0001-95")}});
    }

    QDate hoje() const { return relogio.hoje(); }
    BancoHost &banco() { return *ctx.BancoDados; }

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
        for (const auto &[coluna, valor] : valores)
            definir(q, QStringLiteral("p") + coluna, valor);
        q.executar();
        return q.ultimoIdInserido();
    }

    void executarSql(const QString &sql)
    {
        Consulta q(banco());
        q.adicionar(sql);
        q.executar();
    }

    // One column of one row by key ("" when the row or the value is missing).
    Campo campo(const QString &tabela, const QString &coluna, qint64 controle)
    {
        Consulta q(banco());
        q.adicionar(QStringLiteral("select %1 from %2 where controle=:pC").arg(coluna, tabela));
        q.setInteiro(QStringLiteral("pC"), controle);
        q.abrir();
        return q.campo(coluna);
    }

    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        Consulta q(banco());
        q.adicionar(QStringLiteral("select count(*) as n from %1 where %2").arg(tabela, condicao));
        q.abrir();
        return int(q.campo(QStringLiteral("n")).paraInteiro());
    }

    QString foto(const QStringList &semColunas = {}) { return FotoTabelas(banco(), semColunas); }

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

    // The Bradesco account of the return files: cash accounts 5 and 1, fee account 7, fee 2.45.
    qint64 contaBradesco(std::map<QString, QVariant> extra = {})
    {
        std::map<QString, QVariant> v{
            {QStringLiteral("Banco"), QStringLiteral("Bradesco Centro")},
            {QStringLiteral("Numero"), 237},
            {QStringLiteral("Inicial"), QStringLiteral("000001")},
            {QStringLiteral("CedenteNome"), QStringLiteral("EMPRESA TESTE LTDA")},
            {QStringLiteral("CedenteAgencia"), QStringLiteral("1234")},
            {QStringLiteral("CedenteAgenciaDV"), QStringLiteral("5")},
            {QStringLiteral("CedenteConta"), QStringLiteral("0012345")},
            {QStringLiteral("CedenteContaDV"), QStringLiteral("6")},
            {QStringLiteral("Carteira"), QStringLiteral("09")},
            {QStringLiteral("Convenio"), QStringLiteral("4567890")},
            {QStringLiteral("EspecieDoc"), QStringLiteral("DM")},
            {QStringLiteral("CobRegMulta"), QStringLiteral("0")},
            {QStringLiteral("CobRegDias"), 30},
            {QStringLiteral("Taxa"), QStringLiteral("2.45")},
            {QStringLiteral("LkCx2"), 5},
            {QStringLiteral("LkCx3"), 1},
            {QStringLiteral("LkConta"), 7},
            {QStringLiteral("Inativo"), false},
        };
        for (auto &[k, x] : extra)
            v[k] = x;
        return inserir(QStringLiteral("TabBanco"), v);
    }

    // An open receivable under the account's registered collection, registered on 02/03/2026.
    qint64 receber(const QString &numDoc, const QString &valor, QDate vencimento,
                   std::map<QString, QVariant> extra = {}, const QString &tabela = QStringLiteral("TabCr1"))
    {
        std::map<QString, QVariant> v{
            {QStringLiteral("LkCliente"), clienteId},
            {QStringLiteral("LkEst3a"), 0},
            {QStringLiteral("LkBanco"), conta},
            {QStringLiteral("NumDoc"), numDoc},
            {QStringLiteral("Data"), QDate(2026, 2, 1)},
            {QStringLiteral("Vencimento"), vencimento},
            {QStringLiteral("Valor"), valor},
            {QStringLiteral("Divida"), valor},
            {QStringLiteral("TotalPago"), QStringLiteral("0")},
            {QStringLiteral("Juros"), 0.0},
            {QStringLiteral("Devedor"), QStringLiteral("CLIENTE UM")},
            {QStringLiteral("TagCliente"), QStringLiteral("C1")},
            {QStringLiteral("Origem"), QStringLiteral("VENDA 10")},
            {QStringLiteral("Parcela"), QStringLiteral("1/1")},
            {QStringLiteral("TipoCobra"), QStringLiteral("Boleto")},
            {QStringLiteral("Local"), QStringLiteral("Banco")},
            {QStringLiteral("CobDataRem"), QDate(2026, 3, 1)},
            {QStringLiteral("CobDataReg"), QDate(2026, 3, 2)},
            {QStringLiteral("CobStatus"), 40},
            {QStringLiteral("CobRegMulta"), QStringLiteral("0")},
        };
        for (auto &[k, x] : extra)
            v[k] = x;
        return inserir(tabela, v);
    }

    // Writes a return file into the downloads folder and returns its path.
    QString gravarArquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = origem + u'/' + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        return caminho;
    }

    // One run on the file, as "Processar Retorno" does it.
    ProcessamentoRetorno::Resultado processar(QString caminho, ProcessamentoRetorno **saida = nullptr)
    {
        ultimo = std::make_unique<ProcessamentoRetorno>(ctx, acompanhamento);
        if (saida)
            *saida = ultimo.get();
        return ultimo->Executar(caminho);
    }

    QTemporaryDir temp;
    QString dados, programa, origem;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio;
    Contexto ctx;
    qint64 conta = 0;
    qint64 clienteId = 0;
    AcompanhamentoRetorno acompanhamento;
    std::unique_ptr<ProcessamentoRetorno> ultimo;

private:
    static void definir(Consulta &q, const QString &nome, const QVariant &v)
    {
        if (v.isNull())
            q.setNulo(nome);
        else if (v.typeId() == QMetaType::QDate)
            q.setData(nome, DataHora::deData(v.toDate()));
        else if (v.typeId() == QMetaType::QDateTime)
            q.setDataHora(nome, DataHora::deDataHora(v.toDateTime()));
        else if (v.typeId() == QMetaType::Bool)
            q.setLogico(nome, v.toBool());
        else if (v.typeId() == QMetaType::Double)
            q.setNumero(nome, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            q.setInteiro(nome, v.toLongLong());
        else
            q.setTexto(nome, v.toString());
    }
};
