/*
 * Creates a demo host folder: qel.ini with the company's settings, MultiLoja.ini in multi-store
 * mode, and a host database (the folder's SQLite file, or the PostgreSQL server named in the
 * options) filled with accounts, stores, users, products, customers, orders and receivables. criar
 * checks the folder first and hands the work to Gerador::executar, which writes the settings, then
 * creates the tables and inserts every row in one transaction. The inserts run in an order where
 * later tables refer to the Controle values of earlier ones. Insercao wraps one prepared insert
 * per table, in JSON batches on a server. The draws come from a generator seeded from the options,
 * and any failure removes the database and settings files made.
 */
#include "app/DemoDados.h"
#include "app/EsquemaHost.h"
#include "app/TabelasPix.h"
#include "base/TextoJson.h"
#include "base/Textos.h"
#include "listagem/EnvioBoletosEmail.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <array>
#include <cmath>
#include <optional>

namespace DemoDados {

namespace {

// Largest number of receivables criar accepts; the count must lie in 0..500000.
constexpr int MAXIMO_TITULOS = 500000;

// ---- Fixed data of the demo company ----------------------------------------------------------

struct Cidade {
    const char *nome;
    const char *uf;
    const char *cep;   // five-digit prefix of the city's CEPs
};

// Cities drawn for customers and indexed by Loja::cidade and ClienteAlfanumerico::cidade. A full
// CEP is the prefix plus three digits: drawn for customers, "000" for stores and the settings,
// "-100" for the alphanumeric customers.
const Cidade CIDADES[] = {
    {"São Paulo", "SP", "01310"},     {"Rio de Janeiro", "RJ", "20040"}, {"Belo Horizonte", "MG", "30130"},
    {"Curitiba", "PR", "80010"},      {"Porto Alegre", "RS", "90010"},   {"Florianópolis", "SC", "88010"},
    {"Blumenau", "SC", "89010"},      {"Joinville", "SC", "89201"},      {"Salvador", "BA", "40020"},
    {"Recife", "PE", "50030"},        {"Fortaleza", "CE", "60060"},      {"Goiânia", "GO", "74003"},
    {"Brasília", "DF", "70040"},      {"Manaus", "AM", "69005"},         {"Belém", "PA", "66010"},
    {"Campinas", "SP", "13010"},      {"Vitória", "ES", "29010"},        {"Natal", "RN", "59010"},
    {"Cuiabá", "MT", "78005"},        {"Campo Grande", "MS", "79002"},   {"João Pessoa", "PB", "58010"},
    {"Maceió", "AL", "57020"},        {"Aracaju", "SE", "49010"},        {"Teresina", "PI", "64000"},
    {"São Luís", "MA", "65010"},      {"Londrina", "PR", "86010"},       {"Ribeirão Preto", "SP", "14010"},
    {"Caxias do Sul", "RS", "95020"}, {"Palmas", "TO", "77001"},         {"Porto Velho", "RO", "76801"},
    {"Macapá", "AP", "68900"},        {"Boa Vista", "RR", "69301"},      {"Rio Branco", "AC", "69900"},
};

// Given names with accents and spaces; semAcentos reduces them to ASCII letters for the e-mail
// addresses.
const char *const PRENOMES[] = {
    "José", "João", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas", "Luiz", "Marcos",
    "Maria", "Ana", "Francisca", "Antônia", "Adriana", "Juliana", "Márcia", "Fernanda", "Patrícia", "Aline",
    "Conceição", "Sebastião", "Luís Otávio", "Cláudia", "Mônica", "Vinícius", "Édson", "Inês", "Raí", "Gabriela",
};

// Every customer draws one surname: a company is named after it, and an individual gets it last,
// after a second drawn surname.
const char *const SOBRENOMES[] = {
    "Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima", "Gomes",
    "Costa", "Ribeiro", "Martins", "Carvalho", "Araújo", "Melo", "Barbosa", "Cardoso", "Rocha", "Dias",
    "Nascimento", "Andrade", "Moreira", "Nunes", "Marques", "Machado", "Mendes", "Freitas", "Conceição", "D'Ávila",
};

// The business line in a company customer's name, as in "Silva Ferragens Ltda".
const char *const RAMOS[] = {
    "Comércio de Materiais", "Materiais de Construção", "Ferragens", "Distribuidora", "Autopeças",
    "Papelaria", "Supermercado", "Farmácia", "Madeireira", "Tintas",
};

// Drawn for each drawn customer; the alphanumeric customers take the entry at their id modulo the
// list size.
const char *const LOGRADOUROS[] = {
    "Rua XV de Novembro", "Avenida Brasil", "Rua das Palmeiras", "Rua Sete de Setembro", "Avenida Getúlio Vargas",
    "Rua Marechal Deodoro", "Rua São João", "Avenida Beira-Mar", "Rua Dom Pedro II", "Travessa da Paz",
    "Rua Tiradentes", "Avenida Paulista", "Rua Barão do Rio Branco", "Rua Santos Dumont", "Alameda dos Ipês",
};

// Drawn like the street names, and taken by id modulo the list size for the alphanumeric
// customers.
const char *const BAIRROS[] = {
    "Centro", "Jardim América", "Vila Nova", "Boa Vista", "Santa Mônica", "Itoupava Seca", "Bela Vista",
    "São Cristóvão", "Água Verde", "Jardim Botânico", "Progresso", "Velha",
};

// TabEst1 rows 1..20 in this order, with drawn prices; order items draw among these Controle
// values.
const char *const PRODUTOS[] = {
    "Cimento CP II 50 kg", "Areia média m³", "Tijolo cerâmico 8 furos", "Telha colonial", "Vergalhão 10 mm",
    "Tinta acrílica 18 L", "Argamassa AC-II 20 kg", "Cano PVC 100 mm", "Porta de madeira 80 cm", "Janela de alumínio",
    "Piso cerâmico m²", "Fio elétrico 2,5 mm 100 m", "Disjuntor 20 A", "Caixa d'água 1000 L", "Prego 18x27 kg",
    "Parafuso sextavado cento", "Lixa d'água 220", "Rolo de lã 23 cm", "Manta asfáltica 10 m", "Bloco de concreto",
};

// One active account per supported bank: values shaped like the bank's own (agency, account,
// portfolio, agreement), so that each bank's layout accepts them.
struct ContaBancaria {
    int numero;
    const char *banco;
    const char *agencia;
    const char *agenciaDV;
    const char *conta;
    const char *contaDV;
    const char *carteira;
    const char *variacao;
    const char *convenio;
    const char *codTransmissao;
    int digitosNossoNumero;   // the bank's nosso-número size for this portfolio
};

// TabBanco's Controle is the position here plus one (1..9), which inserirBancos, the Pix keys and
// inserirTitulos all rely on; a tenth row repeats CONTAS[4] as inactive.
const ContaBancaria CONTAS[] = {
    {1, "Banco do Brasil", "1234", "3", "45678", "9", "17", "019", "2345678", "", 10},
    {33, "Santander", "3456", "0", "13000456", "7", "101", "", "1234567", "34560123456701300456", 12},
    {85, "Cecred", "0101", "5", "123456", "7", "1", "", "101002", "", 9},
    {104, "Caixa Econômica Federal", "1234", "", "123456", "7", "RG", "", "654321", "", 15},
    {237, "Bradesco", "1234", "5", "1234567", "8", "09", "", "4567890", "", 11},
    {341, "Itaú", "1234", "", "56789", "7", "109", "", "", "", 8},
    {399, "HSBC", "0123", "0", "12345", "6", "CSB", "", "12345", "", 5},
    {422, "Safra", "01234", "6", "01234567", "8", "1", "", "", "", 9},
    {756, "Sicoob", "4321", "9", "123456", "7", "1", "01", "1234567", "", 7},
};
// Nine accounts; also the number of first orders, one for each account.
constexpr int NUM_CONTAS = int(std::size(CONTAS));

struct Usuario {
    const char *nome;
    int nivel;
    bool crQuitar;
    bool inativo;
};

// TabUser rows 1..4 in this order, all with the same password SENHA; levels run from 3 down to 1
// and the last user is inactive.
const Usuario USUARIOS[] = {
    {"ADMIN", 3, true, false},
    {"GERENTE", 2, true, false},
    {"OPERADOR", 1, false, false},
    {"INATIVO", 1, false, true},
};

struct Loja {
    const char *nome;
    const char *filial;   // CNPJ branch number
    int cidade;           // index in CIDADES
    const char *logradouro;
    const char *numero;
    const char *complemento;
    const char *bairro;
};

// TabLoja rows 1..3 in multi-store mode; the first is also the company's head office in qel.ini.
// Its cidade 6 is Blumenau in CIDADES.
const Loja LOJAS[] = {
    {"Matriz Blumenau", "0001", 6, "Rua XV de Novembro", "1500", "Sala 3", "Centro"},
    {"Filial Joinville", "0002", 7, "Rua do Príncipe", "820", "", "Centro"},
    {"Filial Curitiba", "0003", 3, "Avenida Sete de Setembro", "3165", "Loja 2", "Rebouças"},
};

// The company's eight-digit CNPJ root; each store adds its four-digit branch number and
// cnpjEmpresa the check digits.
const char *const RAIZ_CNPJ_EMPRESA = "12345678";

// Companies registered since July 2026 have an alphanumeric CNPJ: these customers have one (the
// first 12 characters; the check digits are computed), and the first order of every account is
// theirs, so that every bank's remittance and return carry one.
struct ClienteAlfanumerico {
    const char *nome;
    // The first 12 characters of the CNPJ, letters allowed; Textos::digitosCNPJ adds the check
    // digits.
    const char *doze;
    const char *email;
    int cidade;           // index in CIDADES
};

// Appended after the drawn customers as the last three TabCli rows; the first orders go to them in
// turn.
const ClienteAlfanumerico CLIENTES_ALFANUMERICOS[] = {
    {"Nova Era Tecnologia Ltda", "12ABC34501DE", "financeiro@novaera.example.com", 6},
    {"Aurora Logística Ltda", "A1B2C3D40001", "contas@auroralog.example.com", 0},
    {"Quintal Verde Alimentos Ltda", "QV7R2K9M0001", "pagar@quintalverde.example.com", 3},
};

// Root plus branch gives 12 characters, e.g. "12345678" and "0001"; the result is those followed
// by the check digits Textos::digitosCNPJ computes for them.
QString cnpjEmpresa(const char *filial)
{
    const QString doze = QLatin1String(RAIZ_CNPJ_EMPRESA) + QLatin1String(filial);
    return doze + Textos::digitosCNPJ(doze);
}

// Lower-case ASCII for e-mail addresses.
QString semAcentos(const QString &texto)
{
    // Form D splits an accented letter into its base letter and a combining mark, which is not a
    // letter, so the loop keeps only the base: "Conceição" gives "conceicao". Spaces and
    // apostrophes go too: "D'Ávila" gives "davila", "Luís Otávio" gives "luisotavio".
    QString s = texto.normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : s)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r += c.toLower();
    return r;
}

// ---- Writing ----------------------------------------------------------------------------------

// A value as JSON: null, true/false, a number as the driver writes it, or a string.
void escreverJson(QByteArray &saida, const QVariant &v)
{
    // An invalid or null variant, such as the empty QVariant given for TabCDEDFe's Quitou, becomes
    // JSON null.
    if (!v.isValid() || v.isNull()) {
        saida += "null";
        return;
    }
    // Booleans and numbers are written bare, so they reach the server as JSON booleans and
    // numbers; every other type, dates included, goes as a JSON string through TextoJson.
    switch (v.typeId()) {
    case QMetaType::Bool:
        saida += v.toBool() ? "true" : "false";
        return;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double:
        saida += v.toString().toLatin1();
        return;
    default:
        TextoJson::acrescentar(saida, v.toString());
    }
}

// One prepared insert, reused for every row of its table. On a server the rows of a large
// table go in batches, many rows to one statement (a round trip for every row made a demo folder
// of 100,000 receivables take most of a minute); concluir() sends what is left. A batch goes as
// one JSON text that the server turns into rows of the table's own types
// (json_populate_recordset): a VALUES list of thousands of literals cost the server about 50 µs
// a row to parse, several times what storing the row costs.
class Insercao {
public:
    // Batches only on PostgreSQL and only when asked: on SQLite every table inserts one row a
    // statement. m_lote 500 is the number of rows a batch holds.
    Insercao(BancoHost &banco, const QString &tabela, const QStringList &colunas, bool emLotes = false)
        : m_query(banco.conexao()), m_tabela(tabela), m_lote(emLotes && banco.ehPostgreSQL() ? 500 : 0)
    {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        // For columns A and B the plain statement reads "insert into T (A, B) values (?, ?)".
        m_sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, colunas.join(", "), marcas.join(", "));
        if (m_lote > 0) {
            // Each key is the lower-cased column name as TextoJson writes a string, followed by a
            // colon, so a row is written without building its keys again.
            for (const QString &c : colunas)
                m_chaves << TextoJson::texto(c.toLower()) + ':';
            // The batched statement has one parameter, the JSON array; null::T gives
            // json_populate_recordset the table's row type, so each object key must match a column
            // name as the server names it, hence the lower case.
            m_sql = QStringLiteral("insert into %1 (%2) select %2 from json_populate_recordset(null::%1, ?)")
                        .arg(tabela, colunas.join(", "));
        }
        // Preparation fails here, before any row, with the statement carried in the error.
        if (!m_query.prepare(m_sql))
            throw ErroBanco(QStringLiteral("Erro ao preparar a inclusão em %1").arg(tabela), m_query.lastError().text(), m_sql);
    }

    // valores must follow the column order given to the constructor; in a batch, position i picks
    // the key m_chaves[i].
    void inserir(const QVariantList &valores)
    {
        if (m_lote > 0) {
            // The batch's JSON is one parameter (binding 15,000 values a statement made the demo
            // of 100,000 receivables 14 s instead of 9).
            m_pendentes += m_linhas == 0 ? "[{" : ",\n{";
            // The first row opens the array: after two rows of columns a and b the batch holds
            // [{"a":1,"b":"x"},\n{"a":2,"b":null}.
            for (int i = 0; i < valores.size(); ++i) {
                if (i > 0)
                    m_pendentes += ',';
                m_pendentes += m_chaves.at(i);
                escreverJson(m_pendentes, valores.at(i));
            }
            m_pendentes += '}';
            // The 500th row sends the batch, so one never holds more than m_lote rows; concluir()
            // sends the rest.
            if (++m_linhas >= m_lote)
                concluir();
            return;
        }
        // Positional binding: value i goes to the i-th question mark.
        for (int i = 0; i < valores.size(); ++i)
            m_query.bindValue(i, valores.at(i));
        if (!m_query.exec())
            throw ErroBanco(QStringLiteral("Erro ao incluir em %1").arg(m_tabela), m_query.lastError().text(), m_sql);
    }

    // Must follow the last inserir() of a batched table, or the rows still pending are never sent.
    // Without batches m_linhas stays 0 and it does nothing.
    void concluir()
    {
        if (m_linhas == 0)
            return;
        m_pendentes += ']';
        // The batch was built as UTF-8 bytes and goes back to text as the statement's one
        // parameter.
        m_query.bindValue(0, QString::fromUtf8(m_pendentes));
        // Reset before exec: m_linhas at zero makes the next inserir() open a new array.
        m_pendentes.clear();
        m_linhas = 0;
        if (!m_query.exec())
            throw ErroBanco(QStringLiteral("Erro ao incluir em %1").arg(m_tabela), m_query.lastError().text(), m_sql);
    }

private:
    QSqlQuery m_query;
    QString m_tabela;
    QString m_sql;
    int m_lote = 0;        // rows a statement (0: one prepared statement a row)
    QByteArray m_pendentes;         // the rows of the batch not sent yet (JSON objects, UTF-8)
    QList<QByteArray> m_chaves;     // "coluna": for each column, in lower case as the server names it
    // Rows in m_pendentes; zero means no array is open.
    int m_linhas = 0;
};

// Makes one demo folder. It holds the options, the seeded generator and today's date, and carries
// from the customer step to the orders the customer counts, names and e-mails, which the orders
// read at index cliente - 1.
class Gerador {
public:
    // Today comes from the options when valid, otherwise the current date; every date the folder
    // holds is counted from it.
    Gerador(const QString &pasta, const Opcoes &opcoes)
        : m_pasta(pasta), m_op(opcoes), m_rng(semente(opcoes.semente)),
          m_hoje(DataHora::deData(opcoes.hoje.isValid() ? opcoes.hoje : QDate::currentDate()))
    {
    }

    // The settings, and on a server its connection settings, are written to the folder before
    // BancoHost opens it.
    Resumo executar()
    {
        gravarIni();
        if (!m_op.postgresql.isEmpty())
            ConfiguracaoBanco{MotorBanco::PostgreSQL, m_op.postgresql}.gravar(m_pasta);
        BancoHost banco(m_pasta, true);
        // On a server any host table already there stops the load before anything is written to
        // the database; criar then removes the settings files.
        if (banco.ehPostgreSQL()) {
            for (const EsquemaHost::Tabela &t : EsquemaHost::tabelasHost())
                if (banco.tabelaExiste(t.nome))
                    throw ErroDemo(QStringLiteral("O banco de dados %1 já contém tabelas do QEL (%2). "
                                                  "Nada foi alterado: informe um banco de dados vazio.")
                                       .arg(banco.caminho(), t.nome));
        } else {
            // A folder that fails halfway is deleted, so the writes need not wait for the disk.
            Consulta rapido(banco);
            rapido.adicionar(QStringLiteral("PRAGMA synchronous = OFF"));
            rapido.executar();
        }
        // One transaction over the whole load. The steps follow the references: accounts, stores
        // and users first, then products and customers, then the orders and receivables that point
        // to them.
        banco.iniciarTransacao();
        try {
            // The tables in the same transaction: a server keeps nothing of a load that failed.
            EsquemaHost::criarTabelasHost(banco, m_op.tabReq, false);
            inserirBancos(banco);
            inserirLojas(banco);
            inserirUsuarios(banco);
            inserirProdutos(banco);
            inserirClientes(banco);
            inserirTitulos(banco);
            // Indexes built once over the loaded rows rather than row by row.
            EsquemaHost::criarIndicesHost(banco);
            banco.confirmarTransacao();
        } catch (...) {
            // Rolled back only if still open; the exception goes on to criar, which removes the
            // folder's files.
            if (banco.emTransacao())
                banco.desfazerTransacao();
            throw;
        }
        return m_resumo;
    }

private:
    // The 64-bit seed split into two 32-bit words, low first, so all of it feeds the generator.
    static QRandomGenerator semente(quint64 s)
    {
        const quint32 palavras[2] = {quint32(s), quint32(s >> 32)};
        return QRandomGenerator(palavras, 2);
    }
    // A number from 0 to limite - 1.
    int sorteio(int limite) { return int(m_rng.bounded(quint32(limite))); }
    // One entry of a fixed array, all equally likely; the size comes from the array's type.
    template <typename T, size_t N> const T &escolher(const T (&lista)[N]) { return lista[sorteio(int(N))]; }

    // Writes qel.ini with the head office (LOJAS[0]) as the company, account 1 as the receivables'
    // bank and a local SMTP server without login; MultiLoja.ini only in multi-store mode, with the
    // number of stores.
    void gravarIni()
    {
        const Loja &sede = LOJAS[0];
        const Cidade &cidade = CIDADES[sede.cidade];
        ArquivoIni ini(QDir(m_pasta).filePath(QStringLiteral("qel.ini")));
        const QString g = QStringLiteral("Geral");
        ini.gravarTexto(g, "CNPJ", cnpjEmpresa(sede.filial));
        ini.gravarTexto(g, "RazaoSocial", "Orvane Materiais de Construção Ltda");
        ini.gravarTexto(g, "NomeFantasia", "Orvane Materiais");
        ini.gravarTexto(g, "Logradouro", QString::fromUtf8(sede.logradouro));
        ini.gravarTexto(g, "Numero", QString::fromUtf8(sede.numero));
        ini.gravarTexto(g, "Complemento", QString::fromUtf8(sede.complemento));
        ini.gravarTexto(g, "Bairro", QString::fromUtf8(sede.bairro));
        // The city prefix plus 000, e.g. 89010000 for Blumenau.
        ini.gravarTexto(g, "CEP", QLatin1String(cidade.cep) + "000");
        ini.gravarTexto(g, "Cidade", QString::fromUtf8(cidade.nome));
        ini.gravarTexto(g, "Estado", QLatin1String(cidade.uf));
        ini.gravarTexto(g, "Email", "financeiro@orvane.example.com");
        ini.gravarTexto(g, "Telefone", "(47) 3322-1100");
        ini.gravarTexto("Contas a Receber", "LkBanco", "1");
        ini.gravarTexto("Email", "SMTPServer", "localhost");
        ini.gravarTexto("Email", "PortaSMTP", "25");
        ini.gravarTexto("Email", "LoginServer", "");
        ini.gravarTexto("Email", "UserName", "");
        ini.gravarTexto("Email", "Password", "");
        ini.gravarTexto("Email", "HomeAddr", "cobranca@orvane.example.com");
        ini.gravarLogico("Email", "AutenticarSMTP", false);
        ini.gravarLogico("Email", "RequerSSL", false);
        ini.gravarNumero("Quitanor", "PercentualMulta", 2.0);
        if (m_op.multiLoja) {
            ArquivoIni multi(QDir(m_pasta).filePath(QStringLiteral("MultiLoja.ini")));
            multi.gravarInteiro("Geral", "Lojas", int(std::size(LOJAS)));
        }
    }

    // Rows 1..9 are CONTAS in order and row 10 the inactive copy of CONTAS[4]; m_resumo.contas
    // counts all ten.
    void inserirBancos(BancoHost &banco)
    {
        Insercao ins(banco, "TabBanco",
                     {"Controle", "Banco", "Numero", "Inicial", "CedenteNome", "CedenteAgencia", "CedenteAgenciaDV",
                      "CedenteConta", "CedenteContaDV", "Carteira", "Variacao", "Convenio", "CedenteCodTrans", "Local",
                      "Instrucoes", "EspecieDoc", "Aceite", "Juros", "CobRegMulta", "CobRegDias", "Taxa", "LkCx2",
                      "LkCx3", "LkConta", "SemFormulario", "Especie", "Documento", "Parcela", "Inativo"});
        const QString instrucoes = QStringLiteral("Após o vencimento cobrar juros de 0,033% ao dia.\r\n"
                                                  "Não receber após 30 dias do vencimento.");
        int controle = 0;
        auto inserir = [&](const ContaBancaria &c, bool inativo) {
            ++controle;
            // Values in the order of the columns named above; money goes through
            // Armazenamento::dinheiro and flags through Armazenamento::logico.
            ins.inserir({controle, QString::fromUtf8(c.banco) + (inativo ? QStringLiteral(" (antiga)") : QString()),
                         c.numero, "000001", "Orvane Materiais de Construção Ltda", c.agencia, c.agenciaDV, c.conta,
                         c.contaDV, c.carteira, c.variacao, c.convenio, c.codTransmissao,
                         "Pagável em qualquer banco até o vencimento", instrucoes, "DM", Armazenamento::logico(false),
                         0.033, Armazenamento::dinheiro(Dinheiro::deReais(2)), 30,
                         Armazenamento::dinheiro(Dinheiro::deCentavos(250)), 1, 1, 12, Armazenamento::logico(true),
                         Armazenamento::logico(false), Armazenamento::logico(false), Armazenamento::logico(false),
                         Armazenamento::logico(inativo)});
        };
        for (const ContaBancaria &c : CONTAS)
            inserir(c, false);
        // An old account left inactive, as hosts keep them: it must stay out of every list.
        inserir(CONTAS[4], true);
        m_resumo.contas = controle;

        // Boletos híbridos: the Santander, Itaú and Bradesco accounts have a Pix key (the company's
        // CNPJ, a random key, an e-mail).
        for (int i = 0; i < NUM_CONTAS; ++i) {
            QString chave;
            if (CONTAS[i].numero == 33) chave = Textos::inscricao(cnpjEmpresa(LOJAS[0].filial));
            else if (CONTAS[i].numero == 341) chave = QStringLiteral("7d9f0335-8dcc-4054-9bf9-0dbd61d36906");
            else if (CONTAS[i].numero == 237) chave = QStringLiteral("financeiro@orvane.example.com");
            if (!chave.isEmpty()) TabelasPix::gravarChaveDaConta(banco, i + 1, chave);
        }
    }

    void inserirLojas(BancoHost &banco)
    {
        // Without multi-store no TabLoja rows are written and m_resumo.lojas is not set.
        if (!m_op.multiLoja)
            return;
        Insercao ins(banco, "TabLoja",
                     {"Controle", "Nome", "CNPJ", "RazaoSocial", "CEP", "Logradouro", "Numero", "Complemento", "Bairro",
                      "Cidade", "Estado"});
        int controle = 0;
        for (const Loja &l : LOJAS) {
            const Cidade &c = CIDADES[l.cidade];
            // Controle 1..3 in LOJAS order; users and orders refer to these numbers.
            ins.inserir({++controle, QString::fromUtf8(l.nome), cnpjEmpresa(l.filial),
                         "Orvane Materiais de Construção Ltda", QLatin1String(c.cep) + "000", QString::fromUtf8(l.logradouro),
                         l.numero, QString::fromUtf8(l.complemento), QString::fromUtf8(l.bairro),
                         QString::fromUtf8(c.nome), c.uf});
        }
        m_resumo.lojas = controle;
    }

    void inserirUsuarios(BancoHost &banco)
    {
        Insercao ins(banco, "TabUser",
                     {"Controle", "Nome", "Senha", "Nivel", "Inativo", "mncontasr", "crQuitar", "LkLoja"});
        int controle = 0;
        for (const Usuario &u : USUARIOS) {
            ++controle;
            // In multi-store mode the users work in different stores; the first two in the head office.
            const QVariant loja = m_op.multiLoja ? QVariant(controle <= 2 ? 1 : controle - 1) : QVariant(0);
            // mncontasr is true for every user.
            ins.inserir({controle, u.nome, SENHA, u.nivel, Armazenamento::logico(u.inativo), Armazenamento::logico(true),
                         Armazenamento::logico(u.crQuitar), loja});
        }
    }

    void inserirProdutos(BancoHost &banco)
    {
        // Products get Controle 1..20; prices drawn from 500 to 60499 cents, 5.00 to 604.99.
        Insercao ins(banco, "TabEst1", {"Controle", "Descricao", "Preco"});
        int controle = 0;
        for (const char *p : PRODUTOS)
            ins.inserir({++controle, QString::fromUtf8(p),
                         Armazenamento::dinheiro(Dinheiro::deCentavos(500 + sorteio(60000)))});
        if (!m_op.tabReq)
            return;
        // The services that the e-mail of order boletos names in its heading.
        const char *const servicos[] = {"Frete de entrega programada", "Montagem de telhado", "Instalação elétrica",
                                        "Aluguel de betoneira (diária)"};
        // Each service name pairs with SERVICOS_PEDIDO at the same position, whose produto gives
        // its Controle.
        static_assert(std::size(servicos) == std::size(SERVICOS_PEDIDO));
        // Prices 80.00, 105.00, 130.00 and 155.00.
        for (size_t i = 0; i < std::size(servicos); ++i)
            ins.inserir({SERVICOS_PEDIDO[i].produto, QString::fromUtf8(servicos[i]),
                         Armazenamento::dinheiro(Dinheiro::deCentavos(8000 + 2500 * int(i)))});
        // TabReq gets its one row only with tabReq.
        Insercao req(banco, "TabReq", {"Controle", "Descricao"});
        req.inserir({1, "Requisição de materiais"});
    }

    void inserirClientes(BancoHost &banco)
    {
        // A quarter of the titles, kept within 20..25000: 100 titles give 25 customers, 40 give
        // 20, 200000 give 25000.
        m_clientes = std::max(20, std::min(m_op.titulos / 4, 25000));
        Insercao ins(banco, "TabCli",
                     {"Controle", "Codigo", "Nome", "CGC", "Endereco", "EndNumero", "Bairro", "Cidade", "Estado", "CEP",
                      "Email"},
                     true);
        // With tabReq, TabCDEDFe gets the unformatted CNPJ of each company customer, with Quitou
        // null.
        std::optional<Insercao> notas;
        if (m_op.tabReq)
            notas.emplace(banco, "TabCDEDFe", QStringList{"CNPJ", "Quitou"}, true);
        m_nomesClientes.reserve(m_clientes);
        // Random starting points for the number sequences below.
        const qint64 baseCNPJ = sorteio(90000000);
        const qint64 baseCPF = sorteio(899999999);
        for (int i = 1; i <= m_clientes; ++i) {
            // About three customers in ten are companies.
            const bool empresa = sorteio(10) < 3;
            const QString sobrenome = QString::fromUtf8(escolher(SOBRENOMES));
            QString nome;
            QString cgc;
            QString email;
            if (empresa) {
                nome = sobrenome + QStringLiteral(" ") + QString::fromUtf8(escolher(RAMOS)) + QStringLiteral(" Ltda");
                // Steps coprime with the range: every customer gets a different number.
                const qint64 raiz = 10000000 + (baseCNPJ + qint64(i) * 104729) % 90000000;
                // Branch 0001 makes the twelve characters that the check digits follow.
                const QString doze = QString::number(raiz) + QStringLiteral("0001");
                const QString cnpj = doze + Textos::digitosCNPJ(doze);
                // TabCli stores the formatted number; TabCDEDFe gets it unformatted.
                cgc = Textos::formatarInscricao(cnpj);
                if (notas)
                    notas->inserir({cnpj, QVariant()});
                email = QStringLiteral("financeiro%1@%2.example.com").arg(i).arg(semAcentos(sobrenome));
            } else {
                const QString prenome = QString::fromUtf8(escolher(PRENOMES));
                nome = prenome + QStringLiteral(" ") + QString::fromUtf8(escolher(SOBRENOMES)) + QStringLiteral(" ") + sobrenome;
                // 7919 is prime and does not divide 899999999, so every customer gets a different
                // nine-digit number in 100000000..999999998.
                const qint64 numero = 100000000 + (baseCPF + qint64(i) * 7919) % 899999999;
                const QString nove = QString::number(numero);
                cgc = Textos::formatarInscricao(nove + Textos::digitosCPF(nove));
                email = QStringLiteral("%1.%2%3@example.com").arg(semAcentos(prenome), semAcentos(sobrenome)).arg(i);
            }
            const Cidade &c = escolher(CIDADES);
            // City prefix, a hyphen and three drawn digits padded with zeros, e.g. 89010-007.
            const QString cep = QLatin1String(c.cep) + QLatin1Char('-') + QStringLiteral("%1").arg(sorteio(1000), 3, 10, QLatin1Char('0'));
            // Customers' records are not always clean: now and then the address was typed
            // without its at sign.
            if (m_op.tabReq && i % 9 == 4)
                email.replace(QLatin1Char('@'), QLatin1Char('.'));
            // Names and e-mails are appended in customer order, so customer n sits at index n - 1,
            // as the orders expect.
            m_emailsClientes.append(email);
            ins.inserir({i, 1000 + i, nome, cgc, QString::fromUtf8(escolher(LOGRADOUROS)),
                         QString::number(1 + sorteio(3000)), QString::fromUtf8(escolher(BAIRROS)),
                         QString::fromUtf8(c.nome), c.uf, cep, email});
            m_nomesClientes.append(nome);
        }
        // The alphanumeric customers go into the same inserts and batches, so the concluir() calls
        // after this send them too.
        inserirClientesAlfanumericos(ins, notas);
        ins.concluir();
        if (notas)
            notas->concluir();
        m_resumo.clientes = m_clientes;
    }

    // Appended after the drawn customers and without drawing, so the rest of the folder is the
    // same as it would be without them.
    void inserirClientesAlfanumericos(Insercao &ins, std::optional<Insercao> &notas)
    {
        // Orders draw only among customers 1..m_clientesSorteados; the three alphanumeric ones
        // take the next ids.
        m_clientesSorteados = m_clientes;
        for (const ClienteAlfanumerico &a : CLIENTES_ALFANUMERICOS) {
            const int id = ++m_clientes;
            const QString doze = QLatin1String(a.doze);
            const QString cnpj = doze + Textos::digitosCNPJ(doze);
            const Cidade &c = CIDADES[a.cidade];
            const QString nome = QString::fromUtf8(a.nome);
            // Picked by id modulo the list size, e.g. id 21 takes LOGRADOUROS[6] and BAIRROS[9].
            const char *logradouro = LOGRADOUROS[size_t(id) % std::size(LOGRADOUROS)];
            const char *bairro = BAIRROS[size_t(id) % std::size(BAIRROS)];
            QString email = QLatin1String(a.email);
            // As with the drawn customers, one address was typed without its at sign; these
            // customers' orders are the recent ones, so the e-mail batch meets it.
            if (m_op.tabReq && &a == &CLIENTES_ALFANUMERICOS[1])
                email.replace(QLatin1Char('@'), QLatin1Char('.'));
            // House number 100 + id and the CEP suffix -100 are fixed.
            ins.inserir({id, 1000 + id, nome, Textos::formatarInscricao(cnpj), QString::fromUtf8(logradouro),
                         QString::number(100 + id), QString::fromUtf8(bairro), QString::fromUtf8(c.nome), c.uf,
                         QLatin1String(c.cep) + QStringLiteral("-100"), email});
            if (notas)
                notas->inserir({cnpj, QVariant()});
            m_nomesClientes.append(nome);
            m_emailsClientes.append(email);
        }
    }

    // Creates orders until `total` titles exist: each order has one to three items and one to
    // three installments, each installment one TabCr1 row.
    void inserirTitulos(BancoHost &banco)
    {
        Insercao pedidos(banco, "TabEst3a", {"Controle", "LkCliente", "LkLoja", "Data", "LkReceb", "StatusPagamento"},
                         true);
        Insercao itens(banco, "TabEst3b", {"LkEst3a", "LkProduto"}, true);
        Insercao titulos(banco, "TabCr1",
                         {"Controle", "LkCliente", "LkEst3a", "LkBanco", "NumDoc", "Data", "Vencimento", "Valor",
                          "Divida", "TotalPago", "Juros", "Taxa", "Devedor", "TagCliente", "Origem", "Parcela", "LkCr4",
                          "TipoCobra", "Local", "Avisos", "CobDataRem", "CobDataReg", "CobStatus", "CobStatusDH"},
                         true);

        std::optional<Insercao> envios, enviosPedido;
        if (m_op.tabReq) {
            envios.emplace(banco, "TabEnvioBoletoEmail", QStringList{"DataHora", "LkEst3a", "Email"}, true);
            enviosPedido.emplace(banco, "TabEnvioPedidoEmail", QStringList{"LkEst3a"}, true);
        }
        // The next nosso número of each account, from 1; numDoc takes it.
        std::array<int, NUM_CONTAS> proximoNumero{};
        proximoNumero.fill(1);
        int controle = 0;
        int pedido = 0;
        const int total = m_op.titulos;
        while (controle < total) {
            ++pedido;
            // Only drawn customers, 1..m_clientesSorteados; the draw is made for every order,
            // first ones included.
            const int sorteado = 1 + sorteio(m_clientesSorteados);
            // Keeps the count exact: with total 10 and controle 9 the last order has one
            // installment.
            const int parcelas = std::min(1 + sorteio(3), total - controle);
            // The first order of each account is recent and not sent yet, so that every bank has
            // titles to register even in a small folder; its customer has an alphanumeric CNPJ.
            const bool primeiroDaConta = pedido <= NUM_CONTAS;
            const int alfanumericos = int(std::size(CLIENTES_ALFANUMERICOS));
            // Orders 1..9 go to the alphanumeric customers in turn: with three of them, order 4
            // goes to m_clientesSorteados + 1 again.
            const int cliente = primeiroDaConta ? m_clientesSorteados + 1 + (pedido - 1) % alfanumericos : sorteado;
            // First orders date 0..4 days back, the others 0..119.
            const DataHora dataPedido = m_hoje.maisDias(-(primeiroDaConta ? sorteio(5) : sorteio(120)));
            // Payment form drawn with weights: 4 seven times in ten, 6 twice, 1 once.
            const int formas[] = {4, 4, 4, 4, 4, 4, 4, 6, 6, 1};
            const QVariant loja = m_op.multiLoja ? QVariant(1 + sorteio(int(std::size(LOJAS)))) : QVariant(0);
            pedidos.inserir({pedido, cliente, loja, Armazenamento::data(dataPedido), formas[sorteio(10)], 0});
            for (int i = 0, n = 1 + sorteio(3); i < n; ++i) {
                int produto = 1 + sorteio(int(std::size(PRODUTOS)));
                // Some single-item orders of one installment sell a service.
                if (m_op.tabReq && n == 1 && parcelas == 1 && pedido % 2 == 1)
                    produto = SERVICOS_PEDIDO[(pedido / 2) % std::size(SERVICOS_PEDIDO)].produto;
                itens.inserir({pedido, produto});
            }
            // Orders of more than two months ago were e-mailed already, by this batch or with
            // the order itself.
            if (envios && int(m_hoje - dataPedido) > 60 && pedido % 3 != 2) {
                // Of orders older than 60 days, those with pedido % 3 == 2 stay unsent; pedido % 3
                // == 0 gets a batch record stamped one day and 22 hours after the order, the rest
                // an order record.
                if (pedido % 3 == 0)
                    envios->inserir({Armazenamento::dataHora(dataPedido.maisDias(1 + 22.0 / 24)), pedido,
                                     m_emailsClientes.at(cliente - 1)});
                else
                    enviosPedido->inserir({pedido});
            }

            // Nine in ten orders go to registered collection in one of the accounts.
            int conta = primeiroDaConta ? pedido - 1 : (sorteio(10) < 9 ? sorteio(NUM_CONTAS) : -1);
            // Order total from 5000 to 499999 cents, 50.00 to 4999.99.
            const Dinheiro totalPedido = Dinheiro::deCentavos(5000 + sorteio(495000));
            // Each installment rounded to cents: 100.00 in three gives 33.33.
            const Dinheiro parcela = totalPedido.divididoPor(parcelas).arredondado(2);
            for (int p = 1; p <= parcelas; ++p) {
                ++controle;
                // The last installment takes what is left, so the parts add up to the total:
                // 33.33, 33.33 and 33.34.
                const Dinheiro valor = p < parcelas ? parcela : totalPedido - parcela.vezes(parcelas - 1);
                // Due 30 days after the order times the installment number.
                const DataHora vencimento = dataPedido.maisDias(30 * p);
                QVariant lkBanco;
                // Without an account the document number is the title's Controle and the title is
                // collected in carteira.
                QString numDoc = QString::number(controle);
                QString tipoCobra = QStringLiteral("Carteira");
                QString local = QStringLiteral("Orvane Materiais");
                DataHora remessa, registro;
                // Unsent titles keep a null status and an empty date-time.
                QVariant status, statusDH = Armazenamento::dataHora(DataHora());
                if (conta >= 0) {
                    // Each account numbers its titles; a bank whose nosso número is full passes
                    // the order to the next account.
                    for (int tentativas = 0; numeroCheio(conta, proximoNumero[conta]) && tentativas < NUM_CONTAS; ++tentativas)
                        conta = (conta + 1) % NUM_CONTAS;
                    // Still full after trying every account: no bank has numbers left.
                    if (numeroCheio(conta, proximoNumero[conta]))
                        throw ErroDemo(QStringLiteral("Títulos demais para a numeração dos bancos."));
                    // LkBanco is the account's TabBanco Controle, position plus one; the inactive
                    // row 10 is never chosen.
                    lkBanco = conta + 1;
                    // Each account numbers its titles 1, 2, 3 and on.
                    numDoc = QString::number(proximoNumero[conta]++);
                    tipoCobra = QStringLiteral("Boleto");
                    local = QStringLiteral("Pagável em qualquer banco até o vencimento");
                    // Older orders were already sent; most of those the bank confirmed.
                    const int idade = int(m_hoje - dataPedido);
                    // Orders more than five days old: six titles in ten were sent the day after
                    // the order; of those, eight in ten were registered three days after with
                    // status 40, stamped 8 hours later, the rest keep status 0 stamped 17 hours
                    // after sending.
                    if (idade > 5 && sorteio(10) < 6) {
                        remessa = dataPedido.maisDias(1);
                        const bool confirmado = sorteio(10) < 8;
                        if (confirmado) {
                            registro = dataPedido.maisDias(3);
                            status = 40;
                            statusDH = Armazenamento::dataHora(registro.maisDias(8.0 / 24));
                        } else {
                            status = 0;
                            statusDH = Armazenamento::dataHora(remessa.maisDias(17.0 / 24));
                        }
                    }
                }
                // Devedor and TagCliente come from customer index cliente - 1 and code 1000 +
                // cliente, matching TabCli.
                titulos.inserir({controle, cliente, pedido, lkBanco, numDoc, Armazenamento::data(dataPedido),
                                 Armazenamento::data(vencimento), Armazenamento::dinheiro(valor),
                                 Armazenamento::dinheiro(valor), Armazenamento::dinheiro(Dinheiro()), 0.033,
                                 Armazenamento::dinheiro(Dinheiro()), m_nomesClientes.at(cliente - 1),
                                 QString::number(1000 + cliente), QStringLiteral("Pedido %1").arg(pedido),
                                 QStringLiteral("%1/%2").arg(p).arg(parcelas), 0, tipoCobra, local, 0,
                                 Armazenamento::data(remessa), Armazenamento::data(registro), status, statusDH});
                // Progress reported every 5000 titles and at the last one.
                if (m_op.progresso && (controle % 5000 == 0 || controle == total))
                    m_op.progresso(controle, total);
            }
        }
        // Sends the last partial batch of each table; without it the rows still pending would
        // never be written.
        for (Insercao *i : {&pedidos, &itens, &titulos})
            i->concluir();
        if (envios) {
            envios->concluir();
            enviosPedido->concluir();
        }
        m_resumo.pedidos = pedido;
        m_resumo.titulos = controle;
    }

    // True when numero needs more digits than the account's nosso número holds: HSBC's 5 digits
    // fill at 100000. Sizes of 10 digits or more count as never full, which also keeps the power
    // of ten within int.
    static bool numeroCheio(int conta, int numero)
    {
        const int digitos = CONTAS[conta].digitosNossoNumero;
        return digitos < 10 && numero >= int(std::pow(10, digitos));
    }

    QString m_pasta;
    Opcoes m_op;
    QRandomGenerator m_rng;
    DataHora m_hoje;
    // Grows by the three alphanumeric customers after inserirClientesAlfanumericos.
    int m_clientes = 0;
    int m_clientesSorteados = 0;   // customers 1..this are drawn; the alphanumeric ones follow
    QStringList m_nomesClientes;
    QStringList m_emailsClientes;
    Resumo m_resumo;
};

// Removes the SQLite database file and the -wal, -shm and -journal files beside it; QFile::remove
// skips a missing one.
void removerBanco(const QString &pasta)
{
    const QString base = QDir(pasta).filePath(QString::fromLatin1(BancoHost::NOME_ARQUIVO));
    for (const QString &sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(base + sufixo);
}

} // namespace

// Checks before touching anything: the title count in range, no database or qel.ini already in the
// folder, the path a folder. Only then is the folder created.
Resumo criar(const QString &pasta, const Opcoes &opcoes)
{
    const QString nativa = QDir::toNativeSeparators(pasta);
    if (opcoes.titulos < 0 || opcoes.titulos > MAXIMO_TITULOS)
        throw ErroDemo(QStringLiteral("O número de títulos deve estar entre 0 e %1.").arg(MAXIMO_TITULOS));
    if (QFileInfo(QDir(pasta).filePath(QString::fromLatin1(BancoHost::NOME_ARQUIVO))).isFile())
        throw ErroDemo(QStringLiteral("A pasta %1 já contém um banco de dados (qel.sqlite). "
                                      "Nada foi alterado: escolha uma pasta sem dados.").arg(nativa));
    if (!Sistema::arquivoNaPasta(pasta, QStringLiteral("qel.ini")).isEmpty())
        throw ErroDemo(QStringLiteral("A pasta %1 já contém configurações (qel.ini). "
                                      "Nada foi alterado: escolha uma pasta sem dados.").arg(nativa));
    if (QFileInfo(pasta).exists() && !QFileInfo(pasta).isDir())
        throw ErroDemo(QStringLiteral("%1 não é uma pasta.").arg(nativa));
    if (!QDir().mkpath(pasta))
        throw ErroDemo(QStringLiteral("Não foi possível criar a pasta %1.").arg(nativa));
    const QString multiLoja = QDir(pasta).filePath(QStringLiteral("MultiLoja.ini"));
    // Recorded before generating: a MultiLoja.ini already there stays on failure, one written by
    // this run is removed.
    const bool multiLojaExistia = QFileInfo::exists(multiLoja);

    try {
        return Gerador(pasta, opcoes).executar();
    } catch (...) {
        // Nothing half-made stays behind to pass for a host database.
        removerBanco(pasta);
        // Removed unconditionally: the checks above ensured there was no qel.ini before.
        QFile::remove(QDir(pasta).filePath(QStringLiteral("qel.ini")));
        if (!multiLojaExistia)
            QFile::remove(multiLoja);
        throw;
    }
}

} // namespace DemoDados
