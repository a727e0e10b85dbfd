// The cobranca program: its outputs for the published boletos, its messages and exit status, and
// that a failure writes no file.
#include "../nucleo/Impressao.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

struct Execucao {
    int status = -1;
    QByteArray saida;
    QString erro;
};

Execucao executar(const QStringList &argumentos)
{
    const QString programa = QStringLiteral(QUITANOR_BIN "/cobranca");
    EXPECT_TRUE(QFileInfo(programa).isExecutable()) << "compile o programa cobranca antes dos testes";
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

class LinhaDeComando : public ::testing::Test {
protected:
    QString escrever(const char *nome, const QByteArray &conteudo)
    {
        const QString caminho = dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    QTemporaryDir dir;
};

TEST_F(LinhaDeComando, BoletosPublicadosDoBradesco)
{
    QFile f(QStringLiteral(QUITANOR_VETORES "/bradesco.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray casos = QJsonDocument::fromJson(f.readAll()).object().value(u("casos")).toArray();
    for (const QJsonValue &caso : casos) {
        const QString entrada = escrever("entrada.json", QJsonDocument(caso[u("entrada")].toObject()).toJson());
        const Execucao e = executar({u("boletos"), entrada});
        ASSERT_EQ(e.status, 0) << e.erro.toStdString();
        const QJsonArray saida = QJsonDocument::fromJson(e.saida).array();
        const QJsonArray esperado = caso[u("esperado")].toArray();
        ASSERT_EQ(saida.size(), esperado.size());
        for (int i = 0; i < saida.size(); ++i) {
            EXPECT_EQ(saida[i][u("CodigoBarras")].toString(), esperado[i][u("CodigoBarras")].toString());
            EXPECT_EQ(saida[i][u("LinhaDigitavel")].toString(), esperado[i][u("LinhaDigitavel")].toString());
            EXPECT_EQ(saida[i][u("LinhaDigitavel")].toString().size(), 54);
        }
    }
}

TEST_F(LinhaDeComando, EntradaRuimDaMensagemEStatus1)
{
    struct Caso { const char *json; const char *mensagem; };
    const Caso casos[] = {
        {"{\"Banco\": 237, \"Titulos\": [{\"Vencimento\": \"31/02/2026\"}]}",
         "Titulos[0].Vencimento: data inválida \"31/02/2026\"; use dd/MM/aaaa."},
        {"{\"Banco\": 237, \"Titulos\": [{\"Desconhecida\": 1}]}",
         "Titulos[0]: propriedade desconhecida \"Desconhecida\"."},
        {"{\"Banco\": 237, \"Cedente\": {\"TipoInscricao\": \"PJ\"}}",
         "Cedente.TipoInscricao: valor \"PJ\" inválido; use um de: pFisica, pJuridica, pOutras."},
        {"{\"Banco\": 2}", "Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: 2\n(em Banco)"},
        {"{\"Banco\": 237, \"Titulos\": [{\"Carteira\": \"9\", \"NossoNumero\": \"123456789012\"}]}",
         "Tamanho Máximo do Nosso Número é: 11\n(em Titulos[0].NossoNumero)"},
        {"{\"Banco\": 237, \"Cedente\": {\"TipoInscricao\": \"pFisica\", \"CNPJCPF\": \"111.111.111-11\"}}",
         "CPF inválido !\n(em Cedente.CNPJCPF)"},
        {"{\"Titulos\": []}", "ENTRADA: informe o número do banco em \"Banco\"."},
        {"[1]", "JSON inválido em ENTRADA: esperado um objeto {\"Banco\": ..., \"Cedente\": {...}, \"Titulos\": [...]}."},
    };
    for (const Caso &c : casos) {
        const QString entrada = escrever("e.json", c.json);
        const Execucao e = executar({u("boletos"), entrada});
        EXPECT_EQ(e.status, 1) << c.json;
        EXPECT_EQ(e.erro, u(c.mensagem).replace(u("ENTRADA"), entrada)) << c.json;
        EXPECT_TRUE(e.saida.isEmpty());
    }
    const Execucao semArgumentos = executar({});
    EXPECT_EQ(semArgumentos.status, 1);
    EXPECT_TRUE(semArgumentos.erro.startsWith(u("Uso:")));
    const Execucao desconhecido = executar({u("pagar")});
    EXPECT_EQ(desconhecido.status, 1);
    EXPECT_TRUE(desconhecido.erro.startsWith(u("Comando desconhecido: pagar\nUso:")));
    const Execucao faltaArgumento = executar({u("remessa"), u("x.json")});
    EXPECT_EQ(faltaArgumento.erro, u("Uso: cobranca remessa ENTRADA.json SAIDA.rem"));
}

// Bad input, whatever the command: exit status 1, a message that names the property and the
// title at fault, nothing on standard output and no file written.
TEST_F(LinhaDeComando, EntradaRuimEmCadaComando)
{
    QFile f(QStringLiteral(QUITANOR_FIXTURES "/bradesco/remessa.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject base = QJsonDocument::fromJson(f.readAll()).object();
    ASSERT_FALSE(base.isEmpty());
    const auto comTitulo = [&](int i, const char *propriedade, const QJsonValue &valor) {
        QJsonObject o = base;
        QJsonArray titulos = o[u("Titulos")].toArray();
        QJsonObject t = titulos[i].toObject();
        t[u(propriedade)] = valor;
        titulos[i] = t;
        o[u("Titulos")] = titulos;
        return QJsonDocument(o).toJson();
    };
    const auto sem = [&](const char *propriedade) {
        QJsonObject o = base;
        o.remove(u(propriedade));
        return QJsonDocument(o).toJson();
    };
    const QByteArray aninhado = "{\"Banco\": 237, \"Cedente\": " + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";

    enum Comandos { BOLETOS = 1, REMESSA = 2, RETORNO = 4, PDF = 8, TODOS = 15 };
    struct Caso {
        const char *nome;
        QByteArray json;
        int comandos;           // where the case is an error
        const char *mensagem;   // part of the message; ENTRADA is the input file
    };
    const Caso casos[] = {
        {"texto no lugar do valor", comTitulo(1, "ValorDocumento", u("muito")), TODOS,
         "Titulos[1].ValorDocumento: esperado um valor em reais"},
        {"objeto no lugar do texto", comTitulo(0, "NumeroDocumento", QJsonObject{{u("a"), 1}}), TODOS,
         "Titulos[0].NumeroDocumento: esperado um texto."},
        {"valor negativo", comTitulo(0, "ValorDocumento", -10), TODOS,
         "Titulos[0].ValorDocumento: valor negativo; informe 0 ou mais."},
        {"desconto negativo", comTitulo(1, "ValorDesconto", u("-0,01")), TODOS,
         "Titulos[1].ValorDesconto: valor negativo; informe 0 ou mais."},
        {"valor enorme", comTitulo(0, "ValorDocumento", 1e20), TODOS, "Titulos[0].ValorDocumento: valor fora do limite."},
        {"multa enorme", comTitulo(0, "PercentualMulta", 1e300), TODOS, "Titulos[0].PercentualMulta: valor fora do limite."},
        {"valor que não cabe no boleto", comTitulo(0, "ValorDocumento", 99999999999999.0), BOLETOS | PDF,
         "do título 0101-1 não cabe no código de barras"},
        {"valor que não cabe no registro", comTitulo(0, "ValorDocumento", 99999999999999.0), REMESSA,
         "não cabe em 13 dígitos.\n(1º título da remessa, documento \"0101-1\", nosso número 00000000101)"},
        {"data impossível", comTitulo(1, "Vencimento", u("30/02/2026")), TODOS,
         "Titulos[1].Vencimento: data inválida \"30/02/2026\"; use dd/MM/aaaa."},
        {"data sem sentido", comTitulo(0, "DataDocumento", u("99/99/99999")), TODOS, "Titulos[0].DataDocumento: data inválida"},
        {"dias enormes", comTitulo(0, "DiasDeProtesto", 1e10), TODOS, "Titulos[0].DiasDeProtesto: esperado um número inteiro."},
        {"pagador que não é objeto", comTitulo(0, "Sacado", 5), TODOS, "Titulos[0].Sacado: esperado um objeto {...}."},
        {"título nulo", [&] { QJsonObject o = base; o[u("Titulos")] = QJsonArray{QJsonValue()}; return QJsonDocument(o).toJson(); }(),
         TODOS, "Titulos[0]: esperado um objeto {...}."},
        {"sem beneficiário", sem("Cedente"), TODOS, "ENTRADA: informe o beneficiário em \"Cedente\"."},
        {"sem títulos", sem("Titulos"), BOLETOS | REMESSA | PDF, "ENTRADA: informe ao menos um título em \"Titulos\"."},
        {"aninhamento profundo", aninhado, TODOS, "objetos e listas aninhados em excesso."},
        {"entrada vazia", QByteArray(), TODOS, "JSON inválido em ENTRADA (posição 0): valor inválido (o arquivo está vazio ou não é JSON?)."},
        {"JSON cortado", QJsonDocument(base).toJson().left(200), TODOS, "JSON inválido em ENTRADA (posição"},
    };
    const QString retorno = QStringLiteral(QUITANOR_FIXTURES "/bradesco/retorno.ret");
    const QString saida = dir.filePath(u("saida"));
    for (const Caso &c : casos) {
        const QString entrada = escrever("ruim.json", c.json);
        const QString esperado = u(c.mensagem).replace(u("ENTRADA"), entrada);
        for (const auto &[comando, argumentos] : {std::pair{BOLETOS, QStringList{u("boletos"), entrada}},
                                                  std::pair{REMESSA, QStringList{u("remessa"), entrada, saida}},
                                                  std::pair{RETORNO, QStringList{u("retorno"), entrada, retorno}},
                                                  std::pair{PDF, QStringList{u("pdf"), entrada, saida}}}) {
            if (!(c.comandos & comando)) continue;
            SCOPED_TRACE(std::string(c.nome) + ", cobranca " + argumentos[0].toStdString());
            const Execucao e = executar(argumentos);
            EXPECT_EQ(e.status, 1);
            EXPECT_TRUE(e.erro.contains(esperado)) << e.erro.toStdString();
            EXPECT_TRUE(e.saida.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(saida));
        }
    }
}

TEST_F(LinhaDeComando, RemessaComTituloRuimNaoGravaNada)
{
    const QByteArray json = R"({"Banco": 237, "NumeroRemessa": 1,
        "Cedente": {"TipoInscricao": "pJuridica", "CNPJCPF": "11222333000181", "Nome": "Beneficiario",
                    "CodigoCedente": "1213141", "Agencia": "1172", "AgenciaDigito": "0", "Conta": "403005", "ContaDigito": "0"},
        "Titulos": [{"Carteira": "9", "NossoNumero": "1", "NumeroDocumento": "1", "Vencimento": "15/01/2026",
                     "DataDocumento": "01/01/2026", "ValorDocumento": 10.5,
                     "Sacado": {"NomeSacado": "Pagador", "CNPJCPF": "52998224725", "CEP": "01001000"}},
                    {"Carteira": "9", "NossoNumero": "2", "NumeroDocumento": "2", "Vencimento": "15/01/2026",
                     "DataDocumento": null, "ValorDocumento": 10.5}]})";
    const QString entrada = escrever("remessa.json", json);
    const QString saida = dir.filePath(u("saida.rem"));
    const Execucao e = executar({u("remessa"), entrada, saida});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.erro.contains(u("data obrigatória não informada"))) << e.erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(saida));

    QByteArray bom = json;
    bom.replace("\"DataDocumento\": null", "\"DataDocumento\": \"01/01/2026\"");
    const Execucao ok = executar({u("remessa"), escrever("bom.json", bom), saida});
    ASSERT_EQ(ok.status, 0) << ok.erro.toStdString();
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_EQ(conteudo.size(), 4 * 402);
    EXPECT_TRUE(conteudo.endsWith("\r\n"));
    EXPECT_EQ(conteudo.count("\r\n"), 4);
}

TEST_F(LinhaDeComando, RetornoDeArquivoInexistenteOuDeOutroBanco)
{
    const QString entrada = escrever("r.json", R"({"Banco": 237, "Cedente": {"CodigoCedente": "1"}})");
    const QString faltando = dir.filePath(u("nao.ret"));
    Execucao e = executar({u("retorno"), entrada, faltando});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.erro, u("Arquivo não encontrado:\r\n") + faltando);
    QByteArray header(400, ' ');
    header.replace(0, 9, "02RETORNO");
    header.replace(76, 3, "001");
    const QString outro = escrever("outro.ret", header + "\r\n");
    e = executar({u("retorno"), entrada, outro});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.erro, u("Arquivo de retorno de banco diferente do Cedente"));
}

}
