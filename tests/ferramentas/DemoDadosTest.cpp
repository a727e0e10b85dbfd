/*
 * Checks the folders the demo generator writes. A PastaDemo is built from options (receivable
 * count, seed, reference date, multi-store, TabReq), and each test opens it with BancoHost and
 * queries it through Consulta. The results are compared against the expected host schema in
 * TABELAS, the per-bank number limits, customer document validity and the qel.ini written beside
 * the database. Other tests call EsquemaHost and DemoDados::criar directly: one for the optional
 * tables, one for refusing folders that already hold data. The engine comes from the folder's
 * configuration, so queries that read the catalog branch on ehPostgreSQL.
 */
#include "app/DemoDados.h"
#include "app/EsquemaHost.h"
#include "listagem/EnvioBoletosEmail.h"
#include "base/Textos.h"
#include "../nucleo/Impressao.h"
#include "../comum/PastaDemo.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Each host table with the columns the module reads or writes.
struct TabelaEsperada {
    const char *nome;
    QStringList colunas;
};

// A lower bound per table: the test matches names case-insensitively and only requires these
// columns to exist, so extra columns pass.
const TabelaEsperada TABELAS[] = {
    {"TabBanco", {"Controle", "Banco", "Numero", "Inicial", "CedenteNome", "CedenteAgencia", "CedenteAgenciaDV",
                  "CedenteConta", "CedenteContaDV", "Carteira", "Variacao", "Convenio", "CedenteCodTrans", "Local",
                  "Instrucoes", "EspecieDoc", "Aceite", "Juros", "CobRegMulta", "CobRegDias", "Taxa", "LkCx2", "LkCx3",
                  "LkConta", "SemFormulario", "Especie", "Documento", "Parcela", "Inativo"}},
    {"TabCr1", {"Controle", "LkCliente", "LkEst3a", "LkBanco", "NumDoc", "Data", "Vencimento", "Valor", "Divida",
                "TotalPago", "Juros", "Taxa", "Devedor", "TagCliente", "Origem", "Parcela", "LkCr4", "TipoCobra", "Local",
                "Obs", "Avisos", "DataCobra", "CobDataRem", "CobDataReg", "CobStatus", "CobStatusDH", "CobBaixar",
                "CobRegMulta"}},
    {"TabCr2", {"Controle", "LkCliente", "LkEst3a", "LkBanco", "NumDoc", "Data", "Vencimento", "Valor", "Divida",
                "TotalPago", "Juros", "Taxa", "Devedor", "TagCliente", "Origem", "Parcela", "LkCr4", "TipoCobra", "Local",
                "Obs", "Avisos", "DataCobra", "CobDataRem", "CobDataReg", "CobStatus", "CobStatusDH", "CobBaixar",
                "CobRegMulta", "DataQuita", "LkCx1"}},
    {"TabCr3", {"Data", "LkCr", "Valor"}},
    {"TabCli", {"Controle", "Codigo", "Nome", "CGC", "Endereco", "EndNumero", "Bairro", "Cidade", "Estado", "CEP", "Email"}},
    {"TabEst1", {"Controle"}},
    {"TabEst3a", {"Controle", "LkCliente", "LkLoja", "Data", "LkReceb", "StatusPagamento"}},
    {"TabEst3b", {"LkEst3a", "LkProduto"}},
    {"TabLoja", {"Controle", "Nome", "CNPJ", "RazaoSocial", "CEP", "Logradouro", "Numero", "Complemento", "Bairro",
                 "Cidade", "Estado"}},
    {"TabUser", {"Controle", "Nome", "Senha", "Nivel", "Inativo", "mncontasr", "crQuitar", "LkLoja"}},
    {"TabCx1", {"Controle", "Data", "Historico", "Valor", "Operacao", "LkConta", "LkCaixa", "LkUser", "LkEst3a",
                "DataLanc", "Obs"}},
    {"TabCDEDFe", {"CNPJ", "Quitou"}},
    {"TabEnvioBoletoEmail", {"Controle", "DataHora", "LkEst3a", "Email"}},
    {"TabEnvioPedidoEmail", {"Controle", "LkEst3a"}},
};

// Nosso-número digits each bank takes for the demo account's portfolio.
const QHash<int, int> DIGITOS_NOSSO_NUMERO = {{1, 10}, {33, 12}, {85, 9}, {104, 15}, {237, 11},
                                             {341, 8}, {399, 5}, {422, 9}, {756, 7}};

// Normalised through Textos::inscricao. Eleven characters are treated as a CPF, whose first nine
// must give the last two as check digits; any other length is left for cnpjValido to accept or
// reject.
bool documentoValido(const QString &cgc)
{
    const QString d = Textos::inscricao(cgc);
    if (d.size() == 11)
        return Textos::digitosCPF(d.left(9)) == d.right(2);
    return Textos::cnpjValido(d);
}

// Runs the query and returns the first column of every row as text. On no rows value(0) gives an
// empty string, which never equals "0".
QStringList valores(BancoHost &banco, const QString &sql)
{
    Consulta q(banco);
    q.adicionar(sql);
    q.abrir();
    QStringList lista;
    for (; !q.fim(); q.proximo())
        lista << q.campo(q.nomesCampos().first()).paraTexto();
    return lista;
}

TEST(DemoDados, CriaCadaTabelaEColunaDoHostComIndicesESemTabelasOpcionais)
{
    PastaDemo demo({.titulos = 10});
    BancoHost banco(demo.pasta());
    for (const TabelaEsperada &t : TABELAS) {
        ASSERT_TRUE(banco.tabelaExiste(t.nome)) << t.nome;
        QStringList faltam;
        QStringList colunas = banco.colunas(t.nome);
        // Lowercased so the comparison below ignores case.
        for (QString &c : colunas)
            c = c.toLower();
        for (const QString &c : t.colunas)
            if (!colunas.contains(c.toLower()))
                faltam << c;
        EXPECT_TRUE(faltam.isEmpty()) << t.nome << ": " << faltam.join(", ").toStdString();
    }
    // Installation-specific tables are not there unless asked for.
    EXPECT_FALSE(banco.tabelaExiste("TabReq"));
    EXPECT_FALSE(banco.tabelaExiste("TabCobRet"));

    // The indexes a real host keeps on the receivables.
    for (const char *tabela : {"TabCr1", "TabCr2"}) {
        Consulta q(banco);
        // Each engine keeps index definitions in its own catalog; both queries return the
        // definition text as "sql".
        q.adicionar(banco.ehPostgreSQL()
                        ? "select indexdef as sql from pg_indexes where lower(tablename) = lower(:pTabela)"
                        : "select sql from sqlite_master where type = 'index' and lower(tbl_name) = lower(:pTabela)");
        q.setTexto("pTabela", tabela);
        q.abrir();
        QString todos;
        for (; !q.fim(); q.proximo())
            todos += q.campo("sql").paraTexto() + "\n";
        // Substring matches on the definition text. "(LkBanco)" needs a single-column index, while
        // "(LkBanco, NumDoc)" needs the composite one written with exactly that comma and space.
        for (const char *cols : {"(Controle", "(LkBanco)", "(LkCliente)", "(NumDoc)", "(LkBanco, NumDoc)"})
            if (QString(cols) != "(Controle")   // the key is the table's own rowid index
                EXPECT_TRUE(todos.contains(cols, Qt::CaseInsensitive)) << tabela << " " << cols << "\n" << todos.toStdString();
    }
}

// Lookup by name ignores case (TABCOBRET is found) and gives nullptr for unknown tables. criar
// builds the columns in this exact order, and the first insert gets Controle 1 from the database.
TEST(DemoDados, TabelasOpcionaisSaoCriadasPeloMesmoEsquema)
{
    QTemporaryDir temp;
    BancoHost banco(temp.path(), true);
    EsquemaHost::criarTabelasHost(banco, true);
    EXPECT_TRUE(banco.tabelaExiste("tabreq"));
    ASSERT_NE(EsquemaHost::tabela("TABCOBRET"), nullptr);
    EsquemaHost::criar(banco, *EsquemaHost::tabela("TabCobRet"));
    EXPECT_EQ(banco.colunas("TabCobRet"),
              QStringList({"Controle", "DataHora", "Arquivo", "MD5", "QuantReg", "LkBanco", "LkUser", "Conteudo"}));
    // Controle is given by the database.
    Consulta q(banco);
    q.adicionar("insert into TabCobRet (DataHora, Arquivo, MD5) values (:pAgora, :pArquivo, :pMD5)");
    q.setDataHora("pAgora", DataHora::deData(2026, 3, 2));
    q.setTexto("pArquivo", "CB020300.RET");
    q.setTexto("pMD5", "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(q.executar(), 1);
    EXPECT_EQ(q.ultimoIdInserido(), 1);
    EXPECT_EQ(EsquemaHost::tabela("TabNenhuma"), nullptr);
}

TEST(DemoDados, UsuariosDeCadaNivel)
{
    PastaDemo demo({.titulos = 5});
    BancoHost banco(demo.pasta());
    struct Esperado {
        const char *nome;
        int nivel;
        bool crQuitar;
        bool inativo;
    };
    // All four users share the password and mncontasr. Levels are 3, 2, 1 and 1, crQuitar goes
    // only to levels 3 and 2, and only INATIVO is inactive.
    const Esperado usuarios[] = {
        {"ADMIN", 3, true, false}, {"GERENTE", 2, true, false}, {"OPERADOR", 1, false, false}, {"INATIVO", 1, false, true}};
    for (const Esperado &u : usuarios) {
        Consulta q(banco);
        q.adicionar("select * from TabUser where Nome = :pNome");
        q.setTexto("pNome", u.nome);
        q.abrir();
        ASSERT_EQ(q.quantidade(), 1) << u.nome;
        EXPECT_EQ(q.campo("Senha").paraTexto(), QString("123456")) << u.nome;
        EXPECT_EQ(q.campo("Nivel").paraInteiro(), u.nivel) << u.nome;
        EXPECT_EQ(q.campo("crQuitar").paraLogico(), u.crQuitar) << u.nome;
        EXPECT_EQ(q.campo("Inativo").paraLogico(), u.inativo) << u.nome;
        EXPECT_TRUE(q.campo("mncontasr").paraLogico()) << u.nome;
    }
}

// Active accounts with their required text non-blank after trimming, Inicial "000001",
// SemFormulario true and CobRegDias above zero. Sorting their bank numbers must give these nine,
// one each.
TEST(DemoDados, UmaContaAtivaPorBancoComDadosCompletos)
{
    PastaDemo demo({.titulos = 5});
    BancoHost banco(demo.pasta());
    Consulta q(banco);
    q.adicionar("select * from tabbanco where ((inativo=false) or (inativo is null)) order by banco");
    q.abrir();
    QList<int> numeros;
    for (; !q.fim(); q.proximo()) {
        const int numero = int(q.campo("Numero").paraInteiro());
        numeros << numero;
        for (const char *c : {"Banco", "CedenteNome", "CedenteAgencia", "CedenteConta", "Carteira", "Local", "EspecieDoc"})
            EXPECT_FALSE(q.campo(c).paraTexto().trimmed().isEmpty()) << numero << " " << c;
        EXPECT_EQ(q.campo("Inicial").paraTexto(), QString("000001"));
        EXPECT_TRUE(q.campo("SemFormulario").paraLogico());
        EXPECT_GT(q.campo("CobRegDias").paraInteiro(), 0);
    }
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(numeros, QList<int>({1, 33, 85, 104, 237, 341, 399, 422, 756}));
    // Santander needs its transmission code, the others with an agreement have it.
    EXPECT_EQ(valores(banco, "select CedenteCodTrans from TabBanco where Numero = 33 and Inativo = FALSE").value(0).size(), 20);
}

// Each anti-join counts orphan rows and must find 0. Every NumDoc is digits only and fits its
// bank's limit from DIGITOS_NOSSO_NUMERO; for bank 341 that is at most 8 digits. A bank missing
// from the hash gives a limit of 0, so any receivable on it would fail.
TEST(DemoDados, TitulosLigadosAPedidoEClienteComNumeroQueCabeNoBanco)
{
    const QDate hoje(2026, 3, 2);
    PastaDemo demo({.titulos = 400, .semente = 7, .hoje = hoje});
    EXPECT_EQ(demo.resumo().titulos, 400);
    BancoHost banco(demo.pasta());

    EXPECT_EQ(valores(banco, "select count(*) from TabCr1").value(0), QString("400"));
    // Every receivable belongs to an order of the same customer.
    EXPECT_EQ(valores(banco, "select count(*) from TabCr1 left join TabEst3a on TabEst3a.Controle = TabCr1.LkEst3a "
                             "where TabEst3a.Controle is null or TabEst3a.LkCliente <> TabCr1.LkCliente").value(0),
              QString("0"));
    EXPECT_EQ(valores(banco, "select count(*) from TabCr1 left join TabCli on TabCli.Controle = TabCr1.LkCliente "
                             "where TabCli.Controle is null").value(0),
              QString("0"));
    // Document numbers are unique within an account and fit its bank's nosso número.
    EXPECT_EQ(valores(banco, "select count(*) from (select LkBanco, NumDoc from TabCr1 where LkBanco is not null "
                             "group by LkBanco, NumDoc having count(*) > 1) as repetidos").value(0),
              QString("0"));
    Consulta q(banco);
    q.adicionar("select TabCr1.NumDoc, TabBanco.Numero from TabCr1, TabBanco where TabBanco.Controle = TabCr1.LkBanco");
    q.abrir();
    ASSERT_GT(q.quantidade(), 0);
    for (; !q.fim(); q.proximo()) {
        const QString numDoc = q.campo("NumDoc").paraTexto();
        const int banco = int(q.campo("Numero").paraInteiro());
        EXPECT_LE(Textos::somenteDigitos(numDoc).size(), DIGITOS_NOSSO_NUMERO.value(banco)) << banco << " " << numDoc.toStdString();
        EXPECT_EQ(Textos::somenteDigitos(numDoc), numDoc);
    }
    // Due dates on both sides of the reference date; amounts positive and owed in full.
    Consulta datas(banco);
    // A due date equal to the reference date counts in neither sum, so both sums above zero need
    // dates strictly on each side.
    datas.adicionar("select sum(case when Vencimento < :pHoje then 1 else 0 end) as Vencidos,");
    datas.adicionar("sum(case when Vencimento > :pHoje then 1 else 0 end) as AVencer,");
    datas.adicionar("sum(case when Divida <> Valor or Valor <= 0 then 1 else 0 end) as Estranhos from TabCr1");
    datas.setData("pHoje", DataHora::deData(hoje));
    datas.abrir();
    EXPECT_GT(datas.campo("Vencidos").paraInteiro(), 0);
    EXPECT_GT(datas.campo("AVencer").paraInteiro(), 0);
    EXPECT_EQ(datas.campo("Estranhos").paraInteiro(), 0);
}

// Even with only 30 receivables, each of the nine active accounts has at least one the remittance
// would pick: linked to an order, not registered, not sent or sent before the reference date, and
// due after it.
TEST(DemoDados, CadaContaTemTitulosParaRemessaMesmoNumaPastaPequena)
{
    const QDate hoje(2026, 3, 2);
    PastaDemo demo({.titulos = 30, .hoje = hoje});
    BancoHost banco(demo.pasta());
    const QStringList contas = valores(banco, "select Controle from TabBanco where Inativo = FALSE");
    ASSERT_EQ(contas.size(), 9);
    for (const QString &conta : contas) {
        // The selection of receivables to register, as the remittance makes it.
        Consulta q(banco);
        q.adicionar("select tabcr1.Controle, tabcli.Estado from tabcr1, tabcli");
        q.adicionar("where (TabCr1.LkCliente=TabCli.Controle) and (tabcr1.lkest3a>0) and (tabcr1.lkbanco=:pBanco)");
        q.adicionar("and (tabcr1.CobDataReg is null) and ((tabcr1.CobDataRem is null) or (tabcr1.CobDataRem<:pHoje))");
        q.adicionar("and (tabcr1.Vencimento>:pHoje)");
        q.setInteiro("pBanco", conta.toInt());
        q.setData("pHoje", DataHora::deData(hoje));
        q.abrir();
        EXPECT_GT(q.quantidade(), 0) << "conta " << conta.toStdString();
    }
}

// Customers with an alphanumeric CNPJ (valid check digits) have receivables to register on every
// account, and their TabCDEDFe rows are keyed by the 14 characters.
TEST(DemoDados, ClientesComCNPJAlfanumericoEmTodasAsContas)
{
    // Grouped by CGC. Digit-only documents are skipped, the stored CGC must be the formatted form
    // of the 14 characters, and the distinct-account counts of the alphanumeric customers must add
    // up to 9. Each of them has exactly one TabCDEDFe row keyed by the unformatted 14 characters.
    const QDate hoje(2026, 3, 2);
    PastaDemo demo({.titulos = 60, .tabReq = true, .hoje = hoje});
    BancoHost banco(demo.pasta());
    Consulta q(banco);
    q.adicionar("select TabCli.CGC, count(distinct TabCr1.LkBanco) as Contas from TabCli, TabCr1");
    q.adicionar("where (TabCr1.LkCliente=TabCli.Controle) and (TabCr1.LkBanco is not null)");
    q.adicionar("and (TabCr1.CobDataRem is null) and (TabCr1.Vencimento>:pHoje) group by TabCli.CGC");
    q.setData("pHoje", DataHora::deData(hoje));
    q.abrir();
    int contas = 0;
    QStringList alfanumericos;
    for (; !q.fim(); q.proximo()) {
        const QString cnpj = Textos::inscricao(q.campo("CGC").paraTexto());
        if (Textos::somenteDigitos(cnpj) == cnpj) continue;
        EXPECT_TRUE(Textos::cnpjValido(cnpj)) << cnpj.toStdString();
        EXPECT_EQ(q.campo("CGC").paraTexto(), Textos::formatarInscricao(cnpj));
        alfanumericos << cnpj;
        contas += int(q.campo("Contas").paraInteiro());
    }
    EXPECT_TRUE(alfanumericos.contains("12ABC34501DE35"));
    EXPECT_GE(alfanumericos.size(), 2);
    EXPECT_EQ(contas, 9);
    for (const QString &cnpj : alfanumericos) {
        Consulta nota(banco);
        nota.adicionar("select count(*) as N from TabCDEDFe where CNPJ=:pCNPJ");
        nota.setTexto("pCNPJ", cnpj);
        nota.abrir();
        EXPECT_EQ(nota.campo("N").paraInteiro(), 1) << cnpj.toStdString();
    }
}

// With 200 receivables there are at least 20 customers, each with a valid document, a full
// address, a state in the 27-entry set, a CEP in 5-3 form and a lowercase e-mail. Some of them are
// companies but not all, and no CGC repeats.
TEST(DemoDados, ClientesComDocumentoValidoEnderecoCompletoEEmail)
{
    PastaDemo demo({.titulos = 200});
    BancoHost banco(demo.pasta());
    static const QRegularExpression email("^[a-z0-9.]+@[a-z0-9.]+\\.[a-z]+$");
    static const QRegularExpression cep("^\\d{5}-\\d{3}$");
    const QSet<QString> estados = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                   "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    Consulta q(banco);
    q.adicionar("select * from TabCli");
    q.abrir();
    ASSERT_GE(q.quantidade(), 20);
    int empresas = 0;
    for (; !q.fim(); q.proximo()) {
        const QString nome = q.campo("Nome").paraTexto();
        EXPECT_TRUE(documentoValido(q.campo("CGC").paraTexto())) << nome.toStdString();
        // The bool adds 0 or 1, counting 14-character documents as companies.
        empresas += Textos::inscricao(q.campo("CGC").paraTexto()).size() == 14;
        for (const char *c : {"Nome", "Endereco", "EndNumero", "Bairro", "Cidade"})
            EXPECT_FALSE(q.campo(c).paraTexto().trimmed().isEmpty()) << nome.toStdString() << " " << c;
        EXPECT_TRUE(estados.contains(q.campo("Estado").paraTexto())) << q.campo("Estado").paraTexto().toStdString();
        EXPECT_TRUE(cep.match(q.campo("CEP").paraTexto()).hasMatch()) << q.campo("CEP").paraTexto().toStdString();
        EXPECT_TRUE(email.match(q.campo("Email").paraTexto()).hasMatch()) << q.campo("Email").paraTexto().toStdString();
    }
    EXPECT_GT(empresas, 0);
    EXPECT_LT(empresas, q.quantidade());
    EXPECT_EQ(valores(banco, "select count(*) from (select CGC from TabCli group by CGC having count(*) > 1) as repetidos").value(0),
              QString("0"));
}

// Unlike TabCli's formatted CEP, the ini holds CNPJ as 14 characters, CEP as 8 and the state as 2.
// A default account and an SMTP server are set, and without multiLoja no MultiLoja.ini is written.
TEST(DemoDados, QelIniComDadosCompletosDaEmpresa)
{
    PastaDemo demo({.titulos = 5});
    const ArquivoIni ini(demo.arquivo("qel.ini"));
    for (const char *chave : {"CNPJ", "RazaoSocial", "NomeFantasia", "Logradouro", "Numero", "Bairro", "CEP", "Cidade",
                              "Estado", "Email"})
        EXPECT_FALSE(ini.lerTexto("Geral", chave).trimmed().isEmpty()) << chave;
    EXPECT_TRUE(documentoValido(ini.lerTexto("Geral", "CNPJ")));
    EXPECT_EQ(ini.lerTexto("Geral", "CNPJ").size(), 14);
    EXPECT_EQ(ini.lerTexto("Geral", "CEP").size(), 8);
    EXPECT_EQ(ini.lerTexto("Geral", "Estado").size(), 2);
    EXPECT_FALSE(ini.lerTexto("Contas a Receber", "LkBanco").isEmpty());
    EXPECT_FALSE(ini.lerTexto("Email", "SMTPServer").isEmpty());
    EXPECT_FALSE(QFile::exists(demo.arquivo("MultiLoja.ini")));
    // The file is the host's: Windows-1252 with CR LF.
    QFile f(demo.arquivo("qel.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Compared as raw bytes, including the CR LF ending, so writing the file in another encoding
    // or with LF alone would fail here.
    EXPECT_TRUE(bytes.contains("RazaoSocial=Orvane Materiais de Constru\xE7\xE3o Ltda\r\n"));
}

// Three complete stores with valid CNPJs. Every user and order points at an existing store, and
// orders spread over more than one store. A folder without multiLoja leaves TabLoja empty.
TEST(DemoDados, MultiLojaComLojasCompletasEUsuariosEPedidosLigados)
{
    PastaDemo demo({.titulos = 60, .multiLoja = true});
    EXPECT_TRUE(QFile::exists(demo.arquivo("MultiLoja.ini")));
    EXPECT_EQ(demo.resumo().lojas, 3);
    BancoHost banco(demo.pasta());
    Consulta lojas(banco);
    lojas.adicionar("select * from TabLoja");
    lojas.abrir();
    ASSERT_EQ(lojas.quantidade(), 3);
    for (; !lojas.fim(); lojas.proximo()) {
        for (const char *c : {"Nome", "CNPJ", "RazaoSocial", "CEP", "Logradouro", "Numero", "Bairro", "Cidade", "Estado"})
            EXPECT_FALSE(lojas.campo(c).paraTexto().trimmed().isEmpty()) << c;
        EXPECT_TRUE(documentoValido(lojas.campo("CNPJ").paraTexto()));
        EXPECT_EQ(lojas.campo("CEP").paraTexto().size(), 8);
    }
    EXPECT_EQ(valores(banco, "select count(*) from TabUser where LkLoja not in (select Controle from TabLoja)").value(0),
              QString("0"));
    EXPECT_EQ(valores(banco, "select count(*) from TabEst3a where LkLoja not in (select Controle from TabLoja)").value(0),
              QString("0"));
    EXPECT_GT(valores(banco, "select count(distinct LkLoja) from TabEst3a").value(0).toInt(), 1);

    PastaDemo simples({.titulos = 5});
    BancoHost bancoSimples(simples.pasta());
    EXPECT_EQ(valores(bancoSimples, "select count(*) from TabLoja").value(0), QString("0"));
}

// Same seed, same table contents; another seed, different contents. The ini files also match, once
// the per-folder server database name (dbname=) is removed.
TEST(DemoDados, MesmaSementeMesmaPastaOutraSementeOutrosDados)
{
    PastaDemo a({.titulos = 120, .semente = 42});
    PastaDemo b({.titulos = 120, .semente = 42});
    PastaDemo c({.titulos = 120, .semente = 43});
    const QStringList ca = conteudoTabelas(a.pasta());
    EXPECT_GT(ca.size(), 120);
    EXPECT_EQ(ca, conteudoTabelas(b.pasta()));
    EXPECT_NE(ca, conteudoTabelas(c.pasta()));
    QFile ia(a.arquivo("qel.ini")), ib(b.arquivo("qel.ini"));
    ASSERT_TRUE(ia.open(QIODevice::ReadOnly) && ib.open(QIODevice::ReadOnly));
    // Apart from the name of each folder's own database on a server.
    const auto semConexao = [](const QByteArray &ini) {
        return QString::fromLatin1(ini).remove(QRegularExpression(QStringLiteral("dbname=\\w+")));
    };
    EXPECT_EQ(semConexao(ia.readAll()), semConexao(ib.readAll()));
}

// Creating over an existing demo folder throws with an engine-specific message and changes neither
// the table contents nor the SQLite file's modification time. The same refusal covers a new folder
// pointed at a PostgreSQL database already holding the tables, a folder holding only qel.ini, and
// a negative receivable count.
TEST(DemoDados, RecusaPastaComDadosSemAlterarNada)
{
    PastaDemo demo({.titulos = 5});
    const QStringList antes = conteudoTabelas(demo.pasta());
    const QDateTime modificado = QFileInfo(demo.arquivo("qel.sqlite")).lastModified();
    const ConfiguracaoBanco config = ConfiguracaoBanco::daPasta(demo.pasta());
    try {
        DemoDados::criar(demo.pasta(), {});
        FAIL() << "deveria recusar";
    } catch (const ErroDemo &e) {
        EXPECT_TRUE(e.mensagem().contains(config.motor == MotorBanco::SQLite ? "já contém um banco de dados"
                                                                             : "já contém configurações (qel.ini)"))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(conteudoTabelas(demo.pasta()), antes);
    EXPECT_EQ(QFileInfo(demo.arquivo("qel.sqlite")).lastModified(), modificado);
    // On PostgreSQL the refusal comes before anything is written, so the new folder gets no
    // qel.ini.
    if (config.motor == MotorBanco::PostgreSQL) {
        // A new folder on a database that already holds the host's tables.
        QTemporaryDir outra;
        DemoDados::Opcoes mesmoBanco;
        mesmoBanco.postgresql = config.conexao;
        try {
            DemoDados::criar(outra.path(), mesmoBanco);
            ADD_FAILURE() << "deveria recusar";
        } catch (const ErroDemo &e) {
            EXPECT_TRUE(e.mensagem().contains("já contém tabelas do QEL")) << e.mensagem().toStdString();
        }
        EXPECT_FALSE(QFile::exists(outra.filePath("qel.ini")));
        EXPECT_EQ(conteudoTabelas(demo.pasta()), antes);
    }

    // Host settings alone are not overwritten either.
    QTemporaryDir temp;
    QFile ini(temp.filePath("qel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Geral]\r\nCNPJ=11222333000181\r\n");
    ini.close();
    EXPECT_THROW(DemoDados::criar(temp.path(), {}), ErroDemo);
    EXPECT_FALSE(QFile::exists(temp.filePath("qel.sqlite")));
    // The ini written above keeps its CNPJ.
    EXPECT_EQ(ArquivoIni(temp.filePath("qel.ini")).lerTexto("Geral", "CNPJ"), QString("11222333000181"));

    DemoDados::Opcoes demais;
    demais.titulos = -1;
    QTemporaryDir vazia;
    EXPECT_THROW(DemoDados::criar(vazia.path(), demais), ErroDemo);
    EXPECT_FALSE(QFile::exists(vazia.filePath("qel.sqlite")));
}

// One unsettled TabCDEDFe row per company customer. Company customers are those whose stored CGC
// has 18 characters, the formatted form of a 14-character CNPJ with its four separators. Without
// TabReq, TabCDEDFe is empty.
TEST(DemoDados, ComTabReqCriaATabelaEAsNotasDosClientesEmpresa)
{
    PastaDemo demo({.titulos = 80, .tabReq = true});
    BancoHost banco(demo.pasta());
    EXPECT_TRUE(banco.tabelaExiste("TabReq"));
    // One row per company customer, keyed by the CNPJ digits, not yet settled.
    EXPECT_EQ(valores(banco, "select count(*) from TabCDEDFe where Quitou is null").value(0),
              valores(banco, "select count(*) from TabCli where length(CGC) = 18").value(0));
    EXPECT_EQ(valores(banco, "select count(*) from TabCDEDFe where length(CNPJ) <> 14").value(0), QString("0"));

    PastaDemo sem({.titulos = 80});
    BancoHost bancoSem(sem.pasta());
    EXPECT_FALSE(bancoSem.tabelaExiste("TabReq"));
    EXPECT_EQ(valores(bancoSem, "select count(*) from TabCDEDFe").value(0), QString("0"));
}

// With TabReq the folder has what the e-mail of order boletos works on: orders with their
// customer and receivables on the bank accounts, some of them e-mailed already, some with two
// receivables or a near due date not yet at the bank, single-item service orders, and
// customers whose address lacks the at sign.
TEST(DemoDados, ComTabReqTemPedidosParaOEnvioDeBoletos)
{
    // Orders the e-mail send would read: more than 20, some with exactly two bank receivables,
    // some customers without "@" in the address. There are earlier send records, receivables due
    // within ten days of the reference date not yet sent, and each service product present once in
    // TabEst1 and sold alone in some order.
    const QDate hoje(2026, 3, 2);
    PastaDemo demo({.titulos = 300, .tabReq = true, .hoje = hoje});
    BancoHost banco(demo.pasta());
    auto contar = [&](const QString &sql) { return valores(banco, sql).value(0).toInt(); };
    EXPECT_GE(contar("select count(*) from TabReq"), 1);
    const QString pedidosDoEnvio = "from tabest3a a, tabcli c where c.controle=a.lkcliente and a.data>'2016-02-16' "
                                   "and a.lkreceb in (4, 6)";
    EXPECT_GT(contar("select count(*) " + pedidosDoEnvio), 20);
    EXPECT_GT(contar("select count(*) " + pedidosDoEnvio + " and (select count(*) from tabcr1 r where r.lkest3a=a.controle "
                     "and r.lkbanco>0) = 2"), 0);
    EXPECT_GT(contar("select count(*) " + pedidosDoEnvio + " and c.email not like '%@%'"), 0);
    EXPECT_GT(contar("select count(*) from tabenvioboletoemail e, tabest3a a where a.controle=e.lkest3a and e.email like '%@%'"), 0);
    EXPECT_GT(contar("select count(*) from tabenviopedidoemail e, tabest3a a where a.controle=e.lkest3a"), 0);
    EXPECT_GT(contar("select count(*) from tabcr1 r where r.lkest3a>0 and r.lkbanco>0 and r.cobdatarem is null "
                     "and r.vencimento < '2026-03-12'"), 0);
    // The four service products of the heading, each sold alone in some order.
    for (const ServicoPedido &s : SERVICOS_PEDIDO)
        EXPECT_EQ(1, contar(QStringLiteral("select count(*) from tabest1 where controle=%1").arg(s.produto))) << s.produto;
    EXPECT_GT(contar("select count(*) from tabest3b b where b.lkproduto>20 and (select count(*) from tabest3b o "
                     "where o.lkest3a=b.lkest3a)=1"), 0);

    // Without TabReq nothing of this: the folder is the same as before.
    PastaDemo sem({.titulos = 300, .hoje = hoje});
    BancoHost bancoSem(sem.pasta());
    EXPECT_EQ(valores(bancoSem, "select count(*) from tabenvioboletoemail").value(0), QString("0"));
    EXPECT_EQ(valores(bancoSem, "select count(*) from tabcli where email not like '%@%'").value(0), QString("0"));
    EXPECT_EQ(valores(bancoSem, "select count(*) from tabest1").value(0), QString("20"));
}

// Zero receivables still creates the accounts: TabBanco has 10 rows, nine of them active as the
// other tests show.
TEST(DemoDados, PastaSemTitulos)
{
    PastaDemo demo({.titulos = 0});
    EXPECT_EQ(demo.resumo().titulos, 0);
    BancoHost banco(demo.pasta());
    EXPECT_EQ(valores(banco, "select count(*) from TabCr1").value(0), QString("0"));
    EXPECT_EQ(valores(banco, "select count(*) from TabBanco").value(0), QString("10"));
}

} // namespace
