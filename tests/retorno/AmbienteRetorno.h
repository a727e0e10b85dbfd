#pragma once
// A host data folder made row by row for the return tests (see AmbienteModulo), with a downloads
// folder and one Bradesco account chosen as ChamaForm leaves it. Each test writes the receivables
// it needs.
#include "../comum/AmbienteModulo.h"
#include "base/Dinheiro.h"
#include "retorno/ProcessamentoRetorno.h"
#include "../comum/ImprimirQt.h"

#include <QFile>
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
        // On a server, keys drawn from its sequences leave gaps where a run was undone: two runs
        // that leave the same data may number the rows they add differently.
        QStringList semChaves = semColunas;
        if (banco.ehPostgreSQL()) {
            if (tabela == QLatin1String("TabCx1") || tabela == QLatin1String("TabCobRet") || tabela == QLatin1String("TabCr3"))
                semChaves << QStringLiteral("Controle");
            if (tabela == QLatin1String("TabCr2"))
                semChaves << QStringLiteral("LkCx1");
        }
        for (q.primeiro(); !q.fim(); q.proximo()) {
            for (const QString &c : q.nomesCampos())
                if (!semChaves.contains(c, Qt::CaseInsensitive))
                    t += c + u'=' + q.campo(c).paraTexto() + u';';
            t += u'\n';
        }
    }
    return t;
}

class AmbienteRetorno : public AmbienteModulo {
public:
    // The run happens on Monday 16/03/2026 at 10:20:30.
    explicit AmbienteRetorno(const QDateTime &agora = QDateTime(QDate(2026, 3, 16), QTime(10, 20, 30)),
                             bool comTabReq = false)
        : AmbienteModulo(agora, 4, comTabReq)
    {
        origem = temp.path() + QStringLiteral("/downloads");
        QDir().mkpath(origem);
        ctx.IniQEL->gravarTexto(QStringLiteral("Geral"), QStringLiteral("NomeFantasia"), QStringLiteral("LOJA TESTE"));
        conta = contaBradesco();
        escolherConta(conta);
        clienteId = inserir(QStringLiteral("TabCli"), {{QStringLiteral("Nome"), QStringLiteral("CLIENTE UM")},
                                                      {QStringLiteral("CGC"), QStringLiteral("12.345.678/0001-95")}});
    }

    void executarSql(const QString &sql)
    {
        Consulta q(banco());
        q.adicionar(sql);
        q.executar();
    }

    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        Consulta q(banco());
        q.adicionar(QStringLiteral("select count(*) as n from %1 where %2").arg(tabela, condicao));
        q.abrir();
        return int(q.campo(QStringLiteral("n")).paraInteiro());
    }

    QString foto(const QStringList &semColunas = {}) { return FotoTabelas(banco(), semColunas); }

    // The Bradesco account of the return files: cash accounts 5 and 1, fee account 7, fee 2.45.
    qint64 contaBradesco(std::map<QString, QVariant> extra = {})
    {
        std::map<QString, QVariant> v{
            {QStringLiteral("Banco"), QStringLiteral("Bradesco Centro")},
            {QStringLiteral("CedenteNome"), QStringLiteral("EMPRESA TESTE LTDA")},
            {QStringLiteral("CedenteConta"), QStringLiteral("0012345")},
            {QStringLiteral("CobRegMulta"), QStringLiteral("0")},
            {QStringLiteral("CobRegDias"), 30},
            {QStringLiteral("Taxa"), QStringLiteral("2.45")},
            {QStringLiteral("LkCx2"), 5},
            {QStringLiteral("LkCx3"), 1},
            {QStringLiteral("LkConta"), 7},
        };
        for (auto &[k, x] : extra)
            v[k] = x;
        return inserirContaBradesco(v);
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

    QString origem;
    qint64 conta = 0;
    qint64 clienteId = 0;
    AcompanhamentoRetorno acompanhamento;
    std::unique_ptr<ProcessamentoRetorno> ultimo;
};
