/*
 * Builds the CREATE TABLE definitions of the host tables and runs them against a BancoHost.
 * montarTabelas assembles the main list once into the function-local static behind tabelasHost,
 * while TabCobRet and TabReq each live in their own static. tabela() looks a name up across all
 * three sources. The creation functions layer up: criar runs the table and then its indexes,
 * criarSeFaltar wraps criar in waits and retries, and criarTabelasHost can skip indexes so that
 * criarIndicesHost adds them after bulk loading.
 */
#include "app/EsquemaHost.h"
#include <QThread>
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

namespace EsquemaHost {

namespace {

// Column types by the host's kinds (see the header).
#define CHAVE " INTEGER PRIMARY KEY"
// Adjacent string literals join at compile time, so "Valor" DINHEIRO becomes "Valor
// NUMERIC(18,4)".
#define INTEIRO " INTEGER"
#define PEQUENO " SMALLINT"
#define MEMO " TEXT"
#define DATA " DATE"
#define DATAHORA " TIMESTAMP"
#define DINHEIRO " NUMERIC(18,4)"
#define NUMERO " DOUBLE PRECISION"
#define LOGICO " BOOLEAN"
// Built at run time because the length is an int: texto("NumDoc", 20) gives "NumDoc VARCHAR(20)".
QString texto(const char *nome, int tamanho)
{
    return QStringLiteral("%1 VARCHAR(%2)").arg(QLatin1String(nome)).arg(tamanho);
}

// The columns TabCr1 and TabCr2 share.
QStringList colunasReceber()
{
    // Returns a fresh list on each call, so TabCr2 can append its own columns without touching
    // TabCr1's.
    return {
        "Controle" CHAVE,
        "LkCliente" INTEIRO,
        "LkEst3a" INTEIRO,
        "LkBanco" INTEIRO,
        texto("NumDoc", 20),
        "Data" DATA,
        "Vencimento" DATA,
        "Valor" DINHEIRO,
        "Divida" DINHEIRO,
        "TotalPago" DINHEIRO,
        "Juros" NUMERO,
        "Taxa" DINHEIRO,
        texto("Devedor", 60),
        texto("TagCliente", 20),
        texto("Origem", 40),
        texto("Parcela", 10),
        "LkCr4" INTEIRO,
        texto("TipoCobra", 20),
        texto("Local", 60),
        "Obs" MEMO,
        "Avisos" INTEIRO,
        "DataCobra" DATA,
        "CobDataRem" DATA,
        "CobDataReg" DATA,
        "CobStatus" INTEIRO,
        "CobStatusDH" DATAHORA,
        "CobBaixar" INTEIRO,
        "CobRegMulta" DINHEIRO,
    };
}

// Each entry is one index's column list. criarIndices builds a name from the table and these
// columns, so TabCr1 and TabCr2 can share the list without name clashes.
const QStringList INDICES_RECEBER = {"LkBanco", "LkCliente", "LkEst3a", "NumDoc", "LkBanco, NumDoc"};

QList<Tabela> montarTabelas()
{
    QList<Tabela> t;
    t.append({"TabBanco",
              {"Controle" CHAVE, texto("Banco", 25), "Numero" PEQUENO, texto("Inicial", 20), texto("CedenteNome", 50),
               texto("CedenteAgencia", 8), texto("CedenteAgenciaDV", 1), texto("CedenteConta", 15),
               texto("CedenteContaDV", 1), texto("Carteira", 3), texto("Variacao", 3), texto("Convenio", 10),
               texto("CedenteCodTrans", 20), texto("Local", 50), "Instrucoes" MEMO, texto("EspecieDoc", 2),
               "Aceite" LOGICO, "Juros" NUMERO, "CobRegMulta" DINHEIRO, "CobRegDias" PEQUENO, "Taxa" DINHEIRO,
               "LkCx2" INTEIRO, "LkCx3" INTEIRO, "LkConta" INTEIRO, "SemFormulario" LOGICO, "Especie" LOGICO,
               "Documento" LOGICO, "Parcela" LOGICO, "Inativo" LOGICO},
              {}});
    t.append({"TabCr1", colunasReceber(), INDICES_RECEBER});
    QStringList cr2 = colunasReceber();
    // TabCr2 has TabCr1's columns in the same order, followed by DataQuita and LkCx1.
    cr2 << "DataQuita" DATA << "LkCx1" INTEIRO;
    t.append({"TabCr2", cr2, INDICES_RECEBER});
    t.append({"TabCr3", {"Controle" CHAVE, "Data" DATA, "LkCr" INTEIRO, "Valor" DINHEIRO}, {"LkCr"}});
    t.append({"TabCli",
              {"Controle" CHAVE, "Codigo" INTEIRO, texto("Nome", 60), texto("CGC", 18), texto("Endereco", 60),
               texto("EndNumero", 10), texto("Bairro", 40), texto("Cidade", 40), texto("Estado", 2), texto("CEP", 9),
               texto("Email", 80)},
              {}});
    t.append({"TabEst1", {"Controle" CHAVE, texto("Descricao", 60), "Preco" DINHEIRO}, {}});
    t.append({"TabEst3a",
              {"Controle" CHAVE, "LkCliente" INTEIRO, "LkLoja" INTEIRO, "Data" DATA, "LkReceb" INTEIRO,
               "StatusPagamento" INTEIRO},
              {"LkCliente", "Data"}});
    t.append({"TabEst3b", {"Controle" CHAVE, "LkEst3a" INTEIRO, "LkProduto" INTEIRO}, {"LkEst3a"}});
    t.append({"TabLoja",
              {"Controle" CHAVE, texto("Nome", 40), texto("CNPJ", 18), texto("RazaoSocial", 60), texto("CEP", 9),
               texto("Logradouro", 60), texto("Numero", 10), texto("Complemento", 40), texto("Bairro", 40),
               texto("Cidade", 40), texto("Estado", 2)},
              {}});
    t.append({"TabUser",
              {"Controle" CHAVE, texto("Nome", 30), texto("Senha", 20), "Nivel" INTEIRO, "Inativo" LOGICO,
               "mncontasr" LOGICO, "crQuitar" LOGICO, "LkLoja" INTEIRO},
              {}});
    t.append({"TabCx1",
              {"Controle" CHAVE, "Data" DATA, texto("Historico", 80), "Valor" DINHEIRO, texto("Operacao", 1),
               "LkConta" INTEIRO, "LkCaixa" INTEIRO, "LkUser" INTEIRO, "LkEst3a" INTEIRO, "DataLanc" DATA, "Obs" MEMO},
              {"LkEst3a"}});
    // This table is keyed by the text CNPJ instead of Controle: the definition reads "CNPJ
    // VARCHAR(14) PRIMARY KEY".
    t.append({"TabCDEDFe", {texto("CNPJ", 14) + " PRIMARY KEY", "Quitou" LOGICO}, {}});
    t.append({"TabEnvioBoletoEmail",
              {"Controle" CHAVE, "DataHora" DATAHORA, "LkEst3a" INTEIRO, texto("Email", 80)},
              {"LkEst3a"}});
    t.append({"TabEnvioPedidoEmail", {"Controle" CHAVE, "LkEst3a" INTEIRO}, {"LkEst3a"}});
    return t;
}

} // namespace

const QList<Tabela> &tabelasHost()
{
    // Initialized once on first use. The returned reference and the pointers tabela() hands out
    // stay valid for the rest of the program.
    static const QList<Tabela> tabelas = montarTabelas();
    return tabelas;
}

const Tabela &tabCobRet()
{
    // AUTOINCREMENT is used here instead of CHAVE, so a deleted Controle value is not handed out
    // again.
    static const Tabela t{"TabCobRet",
                          {"Controle INTEGER PRIMARY KEY AUTOINCREMENT", "DataHora" DATAHORA, texto("Arquivo", 20),
                           texto("MD5", 32), "QuantReg" INTEIRO, "LkBanco" INTEIRO, "LkUser" INTEIRO,
                           "Conteudo" MEMO},
                          {"MD5"}};
    return t;
}

const Tabela &tabReq()
{
    static const Tabela t{"TabReq", {"Controle" CHAVE, texto("Descricao", 60)}, {}};
    return t;
}

const Tabela *tabela(const QString &nome)
{
    // Host tables are searched first, then TabCobRet, then TabReq. The first case-insensitive
    // match wins.
    for (const Tabela &t : tabelasHost())
        if (QString::compare(t.nome, nome, Qt::CaseInsensitive) == 0)
            return &t;
    if (QString::compare(tabCobRet().nome, nome, Qt::CaseInsensitive) == 0)
        return &tabCobRet();
    if (QString::compare(tabReq().nome, nome, Qt::CaseInsensitive) == 0)
        return &tabReq();
    return nullptr;
}

void criar(BancoHost &banco, const Tabela &tabela)
{
    banco.criarTabela(tabela.nome, tabela.definicoes);
    criarIndices(banco, tabela);
}

void criarSeFaltar(BancoHost &banco, const Tabela &tabela)
{
    // There are at most three attempts. After each ErroBanco, it polls up to 20 × 100 ms (about 2
    // s) for the table to appear. If the table shows up, it returns quietly. On the third failure
    // the original ErroBanco is rethrown.
    for (int tentativa = 1;; ++tentativa) {
        if (banco.tabelaExiste(tabela.nome))
            return;
        try {
            criar(banco, tabela);
            return;
        } catch (const ErroBanco &) {
            // Another workstation is creating it: its sequence or its table came first.
            for (int i = 0; i < 20 && !banco.tabelaExiste(tabela.nome); ++i)
                QThread::msleep(100);
            if (banco.tabelaExiste(tabela.nome))
                return;
            if (tentativa == 3)
                throw;
        }
    }
}

void criarIndices(BancoHost &banco, const Tabela &tabela)
{
    for (const QString &indice : tabela.indices) {
        QString sufixo = indice;
        // Spaces are dropped and commas become underscores. For example, "LkBanco, NumDoc" on
        // TabCr1 gives IX_TabCr1_LkBanco_NumDoc.
        sufixo.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('_'));
        Consulta q(banco);
        // IF NOT EXISTS means running this again, or running it after criar, does not fail on
        // indexes that already exist.
        q.adicionar(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_%1_%2 ON %1 (%3)").arg(tabela.nome, sufixo, indice));
        q.executar();
    }
}

void criarTabelasHost(BancoHost &banco, bool comTabReq, bool comIndices)
{
    for (const Tabela &t : tabelasHost()) {
        // This calls criarTabela directly instead of criar, so comIndices alone decides whether
        // indexes are built. TabReq goes through criar, but its index list is empty.
        banco.criarTabela(t.nome, t.definicoes);
        if (comIndices)
            criarIndices(banco, t);
    }
    if (comTabReq)
        criar(banco, tabReq());
}

void criarIndicesHost(BancoHost &banco)
{
    // This covers only the tables of tabelasHost, not TabReq or TabCobRet.
    for (const Tabela &t : tabelasHost())
        criarIndices(banco, t);
}

} // namespace EsquemaHost
