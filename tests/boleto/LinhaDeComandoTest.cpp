// The cobranca program: its outputs for the published boletos, its messages and exit status, and
// that a failure writes no file.
#include "../nucleo/Impressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <charconv>
#include <gtest/gtest.h>

namespace {

// Decodes a UTF-8 literal into a QString; the keys and the expected messages carry accented
// letters such as "inválida" and "São Paulo", and `replace` is called on the temporary it returns.
QString u(const char *s) { return QString::fromUtf8(s); }

// What one run of the program left behind. `status` stays -1 only if no run filled it in, and
// `executar` always fills it in. `saida` is kept as raw bytes so tests can check exact UTF-8
// sequences and line breaks. `erro` is decoded and trimmed, so exact comparisons ignore the final
// newline.
struct Execucao {
    int status = -1;
    QByteArray saida;
    QString erro;
};

// Runs the program once with the given arguments and waits up to 60 seconds. The argument list
// goes straight to QProcess, with no shell, so paths need no quoting. The checks are EXPECT rather
// than ASSERT, so a missing binary or a timeout is reported and the returned exit code and streams
// are still compared.
Execucao executar(const QStringList &argumentos)
{
    // QUITANOR_BIN has to expand to a string literal, because it is joined to "/cobranca" by
    // literal concatenation inside QStringLiteral.
    const QString programa = QStringLiteral(QUITANOR_BIN "/cobranca");
    EXPECT_TRUE(QFileInfo(programa).isExecutable()) << "compile o programa cobranca antes dos testes";
    QProcess p;
    p.start(programa, argumentos);
    // Both output streams are read only after the process ends, so the whole of stdout and stderr
    // is in QProcess's buffers when they are returned.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

// Each test gets a fresh temporary directory, which is removed with the fixture. Every input and
// output file of the test lives there, so nothing from one test can be seen by another.
class LinhaDeComando : public ::testing::Test {
protected:
    // Writes the bytes to a file in the temporary directory and returns its path. WriteOnly
    // truncates, so a name reused in a loop holds only the latest case. The QFile closes when it
    // goes out of scope at the return, so the bytes are on disk before the program reads them.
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

// Each entry of "casos" in the bradesco vectors pairs an "entrada" object with an "esperado"
// array. The command's JSON array is compared with it position by position, on the barcode and on
// the digitable line, and the line must always be 54 characters long.
TEST_F(LinhaDeComando, BoletosPublicadosDoBradesco)
{
    QFile f(QStringLiteral(QUITANOR_VETORES "/bradesco.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray casos = QJsonDocument::fromJson(f.readAll()).object().value(u("casos")).toArray();
    for (const QJsonValue &caso : casos) {
        // The case's input is written again in indented JSON under the same file name, replacing
        // the previous case's input.
        const QString entrada = escrever("entrada.json", QJsonDocument(caso[u("entrada")].toObject()).toJson());
        const Execucao e = executar({u("boletos"), entrada});
        // ASSERT ends the whole test at the first failing case, since the comparisons below would
        // only add noise on an empty output.
        ASSERT_EQ(e.status, 0) << e.erro.toStdString();
        const QJsonArray saida = QJsonDocument::fromJson(e.saida).array();
        const QJsonArray esperado = caso[u("esperado")].toArray();
        // The sizes must match before the indexed loop, so that `saida[i]` and `esperado[i]`
        // always exist.
        ASSERT_EQ(saida.size(), esperado.size());
        for (int i = 0; i < saida.size(); ++i) {
            EXPECT_EQ(saida[i][u("CodigoBarras")].toString(), esperado[i][u("CodigoBarras")].toString());
            EXPECT_EQ(saida[i][u("LinhaDigitavel")].toString(), esperado[i][u("LinhaDigitavel")].toString());
            EXPECT_EQ(saida[i][u("LinhaDigitavel")].toString().size(), 54);
        }
    }
}

// Each case pairs an input with the exact text expected on stderr. Errors found while reading the
// input name the property path first. Errors raised while configuring the collection give their
// own text and then, on a new line, "(em path)". The word ENTRADA stands for the input file's
// path.
TEST_F(LinhaDeComando, EntradaRuimDaMensagemEStatus1)
{
    struct Caso { const char *json; const char *mensagem; };
    const Caso casos[] = {
        {"{\"Banco\": 237, \"Cedente\": {}, \"Titulos\": [{\"Vencimento\": \"31/02/2026\"}]}",
         "Titulos[0].Vencimento: data inválida \"31/02/2026\"; use dd/MM/aaaa."},
        {"{\"Banco\": 237, \"Cedente\": {}, \"Titulos\": [{\"Desconhecida\": 1}]}",
         "Titulos[0]: propriedade desconhecida \"Desconhecida\"."},
        {"{\"Banco\": 237, \"Cedente\": {\"TipoInscricao\": \"PJ\"}}",
         "Cedente.TipoInscricao: valor \"PJ\" inválido; use um de: pFisica, pJuridica, pOutras."},
        {"{\"Banco\": 2}", "Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: 2\n(em Banco)"},
        {"{\"Banco\": 237, \"Cedente\": {}, \"Titulos\": [{\"Carteira\": \"9\", \"NossoNumero\": \"123456789012\"}]}",
         "Tamanho Máximo do Nosso Número é: 11\n(em Titulos[0].NossoNumero)"},
        {"{\"Banco\": 237, \"Cedente\": {\"TipoInscricao\": \"pFisica\", \"CNPJCPF\": \"111.111.111-11\"}}",
         "CPF inválido !\n(em Cedente.CNPJCPF)"},
        {"{\"Titulos\": []}", "ENTRADA: informe o número do banco em \"Banco\"."},
        {"[1]", "JSON inválido em ENTRADA: esperado um objeto {\"Banco\": ..., \"Cedente\": {...}, \"Titulos\": [...]}."},
    };
    // One file name serves every case, and `escrever` overwrites it each time.
    for (const Caso &c : casos) {
        const QString entrada = escrever("e.json", c.json);
        const Execucao e = executar({u("boletos"), entrada});
        EXPECT_EQ(e.status, 1) << c.json;
        // The ENTRADA placeholder becomes the real path. For "[1]" the expected text is therefore
        // "JSON inválido em /tmp/…/e.json: esperado um objeto …".
        EXPECT_EQ(e.erro, u(c.mensagem).replace(u("ENTRADA"), entrada)) << c.json;
        // A rejected input must leave stdout empty, so no partial array reaches a caller that
        // reads the output.
        EXPECT_TRUE(e.saida.isEmpty());
    }
    // With no arguments the program prints its usage and exits with 1. Only the prefix is checked,
    // so the text of the usage may grow.
    const Execucao semArgumentos = executar({});
    EXPECT_EQ(semArgumentos.status, 1);
    EXPECT_TRUE(semArgumentos.erro.startsWith(u("Uso:")));
    // An unknown command is named first, then the usage follows on the next line.
    const Execucao desconhecido = executar({u("pagar")});
    EXPECT_EQ(desconhecido.status, 1);
    EXPECT_TRUE(desconhecido.erro.startsWith(u("Comando desconhecido: pagar\nUso:")));
    // A remessa with only the input file gets the one usage line of that command, compared
    // exactly, with no "Comando desconhecido" before it.
    const Execucao faltaArgumento = executar({u("remessa"), u("x.json")});
    EXPECT_EQ(faltaArgumento.erro, u("Uso: cobranca remessa ENTRADA.json SAIDA.rem"));
}

// Bad input, whatever the command: exit status 1, a message that names the property and the
// title at fault, nothing on standard output and no file written.
TEST_F(LinhaDeComando, EntradaRuimEmCadaComando)
{
    // Every case starts from the bradesco remessa fixture. The cases index Titulos[2], so the
    // fixture must have at least three titles. The isEmpty check catches a fixture that did not
    // parse as an object.
    QFile f(QStringLiteral(QUITANOR_FIXTURES "/bradesco/remessa.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject base = QJsonDocument::fromJson(f.readAll()).object();
    ASSERT_FALSE(base.isEmpty());
    // Returns the fixture as JSON with one property of title i replaced. Qt's JSON containers are
    // values, so the title, the array and the object are each copied, changed and written back in
    // turn. Changing `t` alone would leave `o` untouched. For example, comTitulo(1,
    // "ValorDocumento", "muito") gives the fixture with Titulos[1].ValorDocumento set to "muito".
    const auto comTitulo = [&](int i, const char *propriedade, const QJsonValue &valor) {
        QJsonObject o = base;
        QJsonArray titulos = o[u("Titulos")].toArray();
        QJsonObject t = titulos[i].toObject();
        t[u(propriedade)] = valor;
        titulos[i] = t;
        o[u("Titulos")] = titulos;
        return QJsonDocument(o).toJson();
    };
    // Returns the fixture as JSON with one top-level property removed, such as "Cedente" or
    // "Titulos".
    const auto sem = [&](const char *propriedade) {
        QJsonObject o = base;
        o.remove(u(propriedade));
        return QJsonDocument(o).toJson();
    };
    // Puts 5000 arrays, nested one inside the next, where Cedente's object belongs. The expected
    // message is the one about nesting in excess, not a parse position.
    const QByteArray aninhado = "{\"Banco\": 237, \"Cedente\": " + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
    // Keeps the fixture but gives the beneficiary the Pix key "loja", which the program must
    // refuse as a key of no known type.
    QJsonObject chaveRuim = base;
    QJsonObject cedente = chaveRuim[u("Cedente")].toObject();
    cedente[u("ChavePix")] = u("loja");
    chaveRuim[u("Cedente")] = cedente;
    // A published string with its CRC changed, and one cut short.
    const QString copiaECola = u("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-42665544000052040000530398"
                                 "65802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D");

    enum Comandos { BOLETOS = 1, REMESSA = 2, RETORNO = 4, PDF = 8, TODOS = 15 };
    struct Caso {
        const char *nome;
        QByteArray json;
        int comandos;           // where the case is an error
        const char *mensagem;   // part of the message; ENTRADA is the input file
    };
    // The value 99999999999999.0 appears twice because the commands fail on it in different
    // places. boletos and pdf fail on the barcode. remessa fails on the 13-digit field of the
    // record, with the title's position, document and nosso número in the message. retorno is in
    // neither case's mask, so it is never run with that value. The title-count cases also leave
    // retorno out.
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
        {"copia e cola com CRC errado", comTitulo(2, "PixCopiaECola", QString(copiaECola).replace(u("1D3D"), u("1D3E"))),
         TODOS, "Pix copia e cola inválido: CRC 1D3E não confere (o certo é 1D3D).\n(em Titulos[2].PixCopiaECola)"},
        {"copia e cola cortado", comTitulo(2, "PixCopiaECola", copiaECola.left(60)), TODOS,
         "(em Titulos[2].PixCopiaECola)"},
        {"chave Pix sem tipo", QJsonDocument(chaveRuim).toJson(), TODOS, "Chave Pix \"loja\" inválida"},
        {"sem beneficiário", sem("Cedente"), TODOS, "ENTRADA: informe o beneficiário em \"Cedente\"."},
        {"sem títulos", sem("Titulos"), BOLETOS | REMESSA | PDF, "ENTRADA: informe ao menos um título em \"Titulos\"."},
        {"lista de títulos vazia", [&] { QJsonObject o = base; o[u("Titulos")] = QJsonArray(); return QJsonDocument(o).toJson(); }(),
         BOLETOS | REMESSA | PDF, "ENTRADA: informe ao menos um título em \"Titulos\"."},
        {"aninhamento profundo", aninhado, TODOS, "objetos e listas aninhados em excesso."},
        {"entrada vazia", QByteArray(), TODOS, "JSON inválido em ENTRADA (posição 0): valor inválido (o arquivo está vazio ou não é JSON?)."},
        {"JSON cortado", QJsonDocument(base).toJson().left(200), TODOS, "JSON inválido em ENTRADA (posição"},
        {"vírgula faltando num título", R"({"Banco": 237, "Cedente": {}, "Titulos": [{"Carteira": "9" "NossoNumero": "1"}]})", TODOS,
         "JSON inválido em ENTRADA (posição 42): estrutura inválida (vírgula, dois-pontos, chave ou colchete faltando ou sobrando)."},
    };
    // The retorno command gets the fixture's return file as its third argument. remessa and pdf
    // share one output path, which must never be created by any run of this test.
    const QString retorno = QStringLiteral(QUITANOR_FIXTURES "/bradesco/retorno.ret");
    const QString saida = dir.filePath(u("saida"));
    for (const Caso &c : casos) {
        const QString entrada = escrever("ruim.json", c.json);
        // The placeholder is replaced per case, because the input path is only known after
        // `escrever`.
        const QString esperado = u(c.mensagem).replace(u("ENTRADA"), entrada);
        // The structured bindings take each command's bit and its full argument list from the
        // initializer list of pairs. The order of the loop runs the commands as boletos, remessa,
        // retorno, pdf.
        for (const auto &[comando, argumentos] : {std::pair{BOLETOS, QStringList{u("boletos"), entrada}},
                                                  std::pair{REMESSA, QStringList{u("remessa"), entrada, saida}},
                                                  std::pair{RETORNO, QStringList{u("retorno"), entrada, retorno}},
                                                  std::pair{PDF, QStringList{u("pdf"), entrada, saida}}}) {
            if (!(c.comandos & comando)) continue;
            // SCOPED_TRACE adds the case's name and the command to every failure reported inside
            // this iteration.
            SCOPED_TRACE(std::string(c.nome) + ", cobranca " + argumentos[0].toStdString());
            const Execucao e = executar(argumentos);
            EXPECT_EQ(e.status, 1);
            // `contains` is used rather than equality, because some messages carry extra context,
            // such as the title's position in the remittance, around the checked part.
            EXPECT_TRUE(e.erro.contains(esperado)) << e.erro.toStdString();
            EXPECT_TRUE(e.saida.isEmpty());
            // No run in this test may succeed. A file left by an earlier case or command would
            // therefore also make every later check here fail.
            EXPECT_FALSE(QFileInfo::exists(saida));
        }
    }
}

// The second title has a null DataDocumento, which must stop the remittance with no file. The same
// input with the date filled in must then succeed.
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
    // The replacement text matches the one null exactly, spacing included, so only the second
    // title's DataDocumento changes.
    bom.replace("\"DataDocumento\": null", "\"DataDocumento\": \"01/01/2026\"");
    const Execucao ok = executar({u("remessa"), escrever("bom.json", bom), saida});
    ASSERT_EQ(ok.status, 0) << ok.erro.toStdString();
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // Two titles give four records: header, two details and trailer. The file size of 4 × 402
    // bytes and the four CRLFs fit four records of 400 characters, each ended by CRLF, the last
    // one included.
    EXPECT_EQ(conteudo.size(), 4 * 402);
    EXPECT_TRUE(conteudo.endsWith("\r\n"));
    EXPECT_EQ(conteudo.count("\r\n"), 4);
}

// The Pix of a boleto híbrido: a checked copia e cola given on input reaches the page; what the
// bank sent comes out of `retorno` only where there is some.
TEST_F(LinhaDeComando, PixNaEntradaENoRetorno)
{
    // The Santander fixture gets a city and a Pix key for the beneficiary, and is written once.
    // The same file serves the retorno run, and the object is reused for the pdf run below.
    QFile f(QStringLiteral(QUITANOR_FIXTURES "/santander/remessa.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject entrada = QJsonDocument::fromJson(f.readAll()).object();
    QJsonObject cedente = entrada[u("Cedente")].toObject();
    cedente[u("Cidade")] = u("São Paulo");
    cedente[u("ChavePix")] = u("financeiro@empresateste.com.br");
    entrada[u("Cedente")] = cedente;
    const QString arquivo = escrever("santander.json", QJsonDocument(entrada).toJson());

    // The return file with Pix data must give five titles. Title 0 carries URL, txid and copia e
    // cola, title 2 is a liquidation, and title 3 has no Pix keys at all.
    const Execucao r = executar({u("retorno"), arquivo, QStringLiteral(QUITANOR_FIXTURES "/santander/retorno_pix.ret")});
    ASSERT_EQ(r.status, 0) << r.erro.toStdString();
    const QJsonArray titulos = QJsonDocument::fromJson(r.saida).array();
    ASSERT_EQ(titulos.size(), 5);
    const QJsonObject comUrl = titulos[0].toObject();
    EXPECT_EQ(comUrl[u("PixUrl")].toString(), u("pix.santander.com.br/qr/v2/cobv/aaaaaaaa-3dfa-4321-1234-aa00bb22cc33"));
    EXPECT_EQ(comUrl[u("PixTxId")].toString(), u("XYZ000123455000000006044802099024"));
    // Only the start of the copia e cola is compared. The whole string is reused below as a valid
    // input for pdf.
    EXPECT_TRUE(comUrl[u("PixCopiaECola")].toString().startsWith(u("00020101021226900014br.gov.bcb.pix2568pix.santander")));
    EXPECT_EQ(titulos[2].toObject()[u("TipoOcorrencia")].toString(), u("toRetornoLiquidado"));
    // Nothing of Pix where the bank sent none.
    for (const char *chave : {"PixUrl", "PixTxId", "PixCopiaECola", "PixErro"})
        EXPECT_FALSE(titulos[3].toObject().contains(u(chave))) << chave;

    // Itaú's error code.
    const QString itau = escrever("itau.json", R"({"Banco": 341, "Cedente": {"TipoInscricao": "pJuridica", "CNPJCPF": "11222333000181", "Agencia": "0057", "Conta": "12345"}})");
    // For the Itaú return the second title must carry the bank's Pix error text, code included, as
    // a string in PixErro.
    const Execucao i = executar({u("retorno"), itau, QStringLiteral(QUITANOR_FIXTURES "/itau/retorno_pix.ret")});
    ASSERT_EQ(i.status, 0) << i.erro.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(i.saida).array()[1].toObject()[u("PixErro")].toString(), u("003-Chave Pix inválida"));

    // A good copia e cola on input: the boleto PDF is written.
    QJsonArray lista = entrada[u("Titulos")].toArray();
    QJsonObject t = lista[0].toObject();
    t[u("PixCopiaECola")] = comUrl[u("PixCopiaECola")];
    lista[0] = t;
    entrada[u("Titulos")] = lista;
    const QString pdf = dir.filePath(u("pix.pdf"));
    const Execucao p = executar({u("pdf"), escrever("pdf.json", QJsonDocument(entrada).toJson()), pdf});
    EXPECT_EQ(p.status, 0) << p.erro.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// The input names Banco 237 and a beneficiary code only, which is enough to get as far as the
// return file.
TEST_F(LinhaDeComando, RetornoDeArquivoInexistenteOuDeOutroBanco)
{
    const QString entrada = escrever("r.json", R"({"Banco": 237, "Cedente": {"CodigoCedente": "1"}})");
    const QString faltando = dir.filePath(u("nao.ret"));
    Execucao e = executar({u("retorno"), entrada, faltando});
    EXPECT_EQ(e.status, 1);
    // The missing-file message has CRLF between the text and the path, and the comparison is
    // exact.
    EXPECT_EQ(e.erro, u("Arquivo não encontrado:\r\n") + faltando);
    // The header is 400 spaces with "02RETORNO" at its start and "001" at offsets 76–78. The
    // expected message shows the program takes it for another bank's file than Banco 237, and not
    // for a malformed one.
    QByteArray header(400, ' ');
    header.replace(0, 9, "02RETORNO");
    header.replace(76, 3, "001");
    const QString outro = escrever("outro.ret", header + "\r\n");
    e = executar({u("retorno"), entrada, outro});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.erro, u("Arquivo de retorno de banco diferente do Cedente"));
}


// The fixture's input in the line form: the collection on the first line, a title a line.
QByteArray emLinhas(const QJsonObject &entrada)
{
    // Builds the line form of an input. The first line is the input without "Titulos", then each
    // title follows compact, ended by "\r\n" and an empty line. With two titles this gives
    // "{…}\n{t0}\r\n\n{t1}\r\n\n", so the reader must accept CR before the newline and skip blank
    // lines.
    QJsonObject cabecalho = entrada;
    cabecalho.remove(u("Titulos"));
    QByteArray r = QJsonDocument(cabecalho).toJson(QJsonDocument::Compact) + "\n";
    for (const QJsonValue &t : entrada[u("Titulos")].toArray())
        r += QJsonDocument(t.toObject()).toJson(QJsonDocument::Compact) + "\r\n\n";
    return r;
}

// Turns line-form output back into an array. Empty pieces, such as the one after the final
// newline, are skipped. A line that does not parse as an object becomes an empty object, so the
// array comparison fails.
QJsonArray objetosDasLinhas(const QByteArray &saida)
{
    QJsonArray r;
    for (const QByteArray &linha : saida.split('\n'))
        if (!linha.isEmpty()) r.append(QJsonDocument::fromJson(linha).object());
    return r;
}

// The same input is read in four ways: indented output, compact output, one object per line, and a
// file with "Titulos" before "Cedente". All four must give the same values for boletos and for
// retorno.
TEST_F(LinhaDeComando, FormasCompactaIndentadaEUmaPorLinhaTrazemOsMesmosValores)
{
    const QString pasta = QStringLiteral(QUITANOR_FIXTURES "/bradesco/");
    QFile f(pasta + u("remessa.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject entrada = QJsonDocument::fromJson(f.readAll()).object();
    const QString linhas = escrever("linhas.jsonl", emLinhas(entrada));
    // The titles before the beneficiary in the file: they are still read after it.
    QJsonObject semTitulos = entrada;
    semTitulos.remove(u("Titulos"));
    // The reordered file opens with the titles' array, then a comma. It then takes the rest of the
    // input without its opening brace: `.mid(1)` drops the "{" of semTitulos's JSON, so its
    // properties and closing brace follow.
    const QString invertidaJson = escrever(
        "invertida.json", "{\"Titulos\": " + QJsonDocument(entrada[u("Titulos")].toArray()).toJson() + ",\n" +
                              QJsonDocument(semTitulos).toJson().mid(1));
    struct Caso { const char *comando; QStringList extra; };
    const Caso casos[] = {{"boletos", {}}, {"retorno", {pasta + u("retorno.ret")}}};
    for (const Caso &c : casos) {
        const Execucao indentada = executar(QStringList{u(c.comando), u("--indentado"), pasta + u("remessa.json")} + c.extra);
        const Execucao compacta = executar(QStringList{u(c.comando), pasta + u("remessa.json")} + c.extra);
        const Execucao porLinha = executar(QStringList{u(c.comando), u("--jsonl"), linhas} + c.extra);
        const Execucao foraDeOrdem = executar(QStringList{u(c.comando), invertidaJson} + c.extra);
        // Any of the four runs failing stops this command's checks, because the comparisons would
        // be against empty output.
        for (const Execucao *e : {&indentada, &compacta, &porLinha, &foraDeOrdem}) ASSERT_EQ(e->status, 0) << c.comando << e->erro.toStdString();
        const QJsonArray esperado = QJsonDocument::fromJson(indentada.saida).array();
        // The check requires more than one element, so a run that lost or reordered titles would
        // differ from the expected array.
        ASSERT_GT(esperado.size(), 1) << c.comando;
        EXPECT_TRUE(indentada.saida.startsWith("[\n    {\n        \"")) << c.comando;
        EXPECT_EQ(compacta.saida.count('\n'), 1) << c.comando;
        EXPECT_TRUE(compacta.saida.endsWith("}]\n")) << c.comando;
        EXPECT_EQ(QJsonDocument::fromJson(compacta.saida).array(), esperado) << c.comando;
        // One line per title, each ended by a newline. The newline count therefore equals the
        // number of elements.
        EXPECT_EQ(porLinha.saida.count('\n'), esperado.size()) << c.comando;
        EXPECT_EQ(objetosDasLinhas(porLinha.saida), esperado) << c.comando;
        EXPECT_EQ(QJsonDocument::fromJson(foraDeOrdem.saida).array(), esperado) << c.comando;
    }
    // No title in the output (a return of header and trailer only): an empty array, in the same
    // indented form.
    QFile retorno(pasta + u("retorno.ret"));
    ASSERT_TRUE(retorno.open(QIODevice::ReadOnly));
    // `trimmed` drops the final newline, so `last()` is the trailer and not an empty piece. The
    // new file joins header and trailer with LF and ends with CRLF.
    const QList<QByteArray> linhasRetorno = retorno.readAll().trimmed().split('\n');
    const QString soHeaderETrailer = escrever("vazio.ret", linhasRetorno.first() + '\n' + linhasRetorno.last() + "\r\n");
    const Execucao vazia = executar({u("retorno"), u("--indentado"), pasta + u("remessa.json"), soHeaderETrailer});
    EXPECT_EQ(vazia.status, 0) << vazia.erro.toStdString();
    // The empty result is compared byte for byte: an opening bracket, a newline, a closing bracket
    // and a final newline.
    EXPECT_EQ(vazia.saida, QByteArray("[\n]\n"));
}

// Among five titles, the one at index 2 is replaced by a bad one. Both input forms must report
// that index, write no remittance, and leave nothing named like the output in the directory.
// boletos is also run on the array form.
TEST_F(LinhaDeComando, TituloRuimNoMeioDoFluxoDizSeuIndiceENaoGravaNada)
{
    // The header ends with Cedente's brace, the outer brace and "\n". `linhas.chopped(2)` drops
    // the last "}\n", which leaves the outer object open so that ", \"Titulos\": [ … ]}" can
    // follow in the array form.
    QByteArray linhas = R"({"Banco": 237, "NumeroRemessa": 1, "Cedente": {"TipoInscricao": "pJuridica",)"
                        R"( "CNPJCPF": "11222333000181", "Nome": "Beneficiario", "CodigoCedente": "1213141",)"
                        R"( "Agencia": "1172", "AgenciaDigito": "0", "Conta": "403005", "ContaDigito": "0"}})"
                        "\n";
    QByteArrayList titulos;
    // The five good titles differ only in NossoNumero, 1 to 5.
    for (int i = 0; i < 5; ++i)
        titulos << R"({"Carteira": "9", "NossoNumero": ")" + QByteArray::number(i + 1) +
                       R"(", "NumeroDocumento": "1", "Vencimento": "15/01/2026", "DataDocumento": "01/01/2026",)"
                       R"( "ValorDocumento": 10.5, "Sacado": {"NomeSacado": "Pagador", "CNPJCPF": "52998224725", "CEP": "01001000"}})";
    struct Caso { const char *ruim; const char *mensagem; };
    // The last case writes 10,5 as a number, which breaks the JSON itself, so only the prefix up
    // to the position is fixed.
    const Caso casos[] = {
        {R"({"Carteira": "9", "NossoNumero": "3", "Vencimento": "31/02/2026"})",
         "Titulos[2].Vencimento: data inválida \"31/02/2026\"; use dd/MM/aaaa."},
        {R"({"Carteira": "9", "NossoNumero": "3", "Sacado": {"Pessoa": "PF"}})",
         "Titulos[2].Sacado.Pessoa: valor \"PF\" inválido; use um de: pFisica, pJuridica, pOutras."},
        {R"({"Carteira": "9", "NossoNumero": "123456789012"})", "Tamanho Máximo do Nosso Número é: 11\n(em Titulos[2].NossoNumero)"},
        {R"({"Carteira": "9", "NossoNumero": "3", "ValorDocumento": 10,5})", "JSON inválido em ENTRADA (posição "},
    };
    for (const Caso &c : casos) {
        QByteArrayList comRuim = titulos;
        comRuim[2] = c.ruim;
        // The line form is the header line, then one title per line, ending with a newline.
        const QString jsonl = escrever("fluxo.jsonl", linhas + comRuim.join('\n') + "\n");
        const QString json = escrever("fluxo.json", linhas.chopped(2) + ", \"Titulos\": [\n" + comRuim.join(",\n") + "]}\n");
        for (const QString &entrada : {jsonl, json}) {
            const QStringList forma = entrada == jsonl ? QStringList{u("--jsonl")} : QStringList{};
            const QString esperada = u(c.mensagem).replace(u("ENTRADA"), entrada);
            const QString saida = dir.filePath(u("fluxo.rem"));
            const Execucao remessa = executar(QStringList{u("remessa")} + forma + QStringList{entrada, saida});
            EXPECT_EQ(remessa.status, 1) << c.ruim;
            EXPECT_TRUE(remessa.erro.startsWith(esperada)) << remessa.erro.toStdString();
            EXPECT_FALSE(QFileInfo::exists(saida)) << c.ruim;
            // The listing includes hidden files, so a temporary or partial file named after the
            // output would also fail the check.
            EXPECT_TRUE(QDir(dir.path()).entryList({u("fluxo.rem*")}, QDir::Files | QDir::Hidden).isEmpty());
            if (forma.isEmpty()) {
                const Execucao boletos = executar({u("boletos"), entrada});
                EXPECT_EQ(boletos.status, 1);
                EXPECT_TRUE(boletos.erro.startsWith(esperada)) << boletos.erro.toStdString();
                EXPECT_TRUE(boletos.saida.isEmpty());
            }
        }
    }
    // Without the bad title both forms write the same remittance of 5 titles.
    const QString jsonl = escrever("bom.jsonl", linhas + titulos.join('\n'));
    const QString json = escrever("bom.json", linhas.chopped(2) + ", \"Titulos\": [" + titulos.join(",") + "]}");
    QByteArray arquivos[2];
    for (int k = 0; k < 2; ++k) {
        const QString saida = dir.filePath(QStringLiteral("bom%1.rem").arg(k));
        const Execucao e = executar(k == 0 ? QStringList{u("remessa"), u("--jsonl"), jsonl, saida} : QStringList{u("remessa"), json, saida});
        ASSERT_EQ(e.status, 0) << e.erro.toStdString();
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        arquivos[k] = f.readAll();
    }
    // Five titles give header, five details and trailer, so 7 × 402 bytes. The two forms must
    // produce the very same bytes.
    EXPECT_EQ(arquivos[0].size(), 7 * 402);
    EXPECT_EQ(arquivos[0], arquivos[1]);
}

// Texts of the input reach the titles exactly, whatever their escapes and wherever a block of
// the reading ends: thousands of payers' names (up to 40 characters, with quotes and
// backslashes anywhere) and document numbers, some equal to the title before, some differing
// from it only near the end, read in both forms and checked in the remittance's columns.
TEST_F(LinhaDeComando, TextosDaEntradaChegamIntactosAosTitulos)
{
    // The header leaves the outer object open after Cedente. The array form appends ",
    // \"Titulos\": […]}" and the line form appends "}\n".
    const QByteArray cabecalho = R"({"Banco": 237, "NumeroRemessa": 1, "Cedente": {"TipoInscricao": "pJuridica",)"
                                 R"( "CNPJCPF": "11222333000181", "Nome": "Beneficiario", "CodigoCedente": "1213141",)"
                                 R"( "Agencia": "1172", "AgenciaDigito": "0", "Conta": "403005", "ContaDigito": "0"})";
    constexpr int N = 6000;
    // Eight characters are drawn by `sortear(8)`. The quote and the backslash force escapes in the
    // JSON, and the space tests padding.
    const char ALFABETO[] = "AB\"\\ /9Z";
    // A fixed seed makes every run draw the same names and documents, so a failure can be
    // reproduced.
    quint32 semente = 12345;
    // A linear congruential step advances the seed, and bits 16 and up, taken modulo `limite`,
    // give a value from 0 to limite − 1. `limite` must be positive.
    const auto sortear = [&](int limite) {
        semente = semente * 1103515245u + 12345u;
        return int((semente >> 16) % quint32(limite));
    };
    // Draws a length from 1 to `maximo`, then that many characters. textoSorteado(40) gives 1 to
    // 40 characters, which fits the 40-column name field.
    const auto textoSorteado = [&](int maximo) {
        QString t;
        for (int k = sortear(maximo) + 1; k > 0; --k) t += QLatin1Char(ALFABETO[sortear(8)]);
        return t;
    };
    QStringList nomes, documentos;
    QByteArrayList titulos;
    for (int i = 0; i < N; ++i) {
        QString nome = textoSorteado(40);
        QString documento = textoSorteado(10);
        // When i is a multiple of 15, both rules apply and the one below wins, since it runs last.
        if (i > 0 && i % 3 == 0) nome = nomes.last();                    // the same as before
        if (i > 0 && i % 5 == 0) {                                       // differs only at the end
            nome = nomes.last();
            // Only the last character changes: a final Z becomes a quote, and anything else
            // becomes Z. The name thus always differs from the one before, in its last position
            // only.
            nome[nome.size() - 1] = nome.back() == QLatin1Char('Z') ? QLatin1Char('"') : QLatin1Char('Z');
        }
        if (i > 0 && i % 4 == 0) documento = documentos.last();
        nomes << nome;
        documentos << documento;
        QJsonObject sacado{{u("NomeSacado"), nome}, {u("CNPJCPF"), u("52998224725")}, {u("CEP"), u("01001000")}};
        QJsonObject titulo{{u("Carteira"), u("9")}, {u("NossoNumero"), QString::number(i + 1)},
                           {u("NumeroDocumento"), documento}, {u("Vencimento"), u("15/01/2026")},
                           {u("DataDocumento"), u("01/01/2026")}, {u("ValorDocumento"), 10.5}, {u("Sacado"), sacado}};
        titulos << QJsonDocument(titulo).toJson(QJsonDocument::Compact);
    }
    const QString json = escrever("textos.json", cabecalho + ", \"Titulos\": [" + titulos.join(",") + "]}");
    const QString jsonl = escrever("textos.jsonl", cabecalho + "}\n" + titulos.join('\n'));
    // Over a mebibyte of input makes sure the array form spans many reading blocks, so escapes and
    // repeated names land on block edges.
    ASSERT_GT(QFileInfo(json).size(), 1 << 20);
    for (const QStringList &forma : {QStringList{json}, QStringList{u("--jsonl"), jsonl}}) {
        const QString saida = dir.filePath(u("textos.rem"));
        const Execucao e = executar(QStringList{u("remessa")} + forma + QStringList{saida});
        ASSERT_EQ(e.status, 0) << e.erro.toStdString();
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Records end with CRLF, so each split piece keeps a trailing CR. This does not shift the
        // fixed offsets read below.
        const QList<QByteArray> registros = f.readAll().split('\n');
        ASSERT_EQ(registros.size(), N + 3) << forma.first().toStdString();   // header, details, trailer, ""
        for (int i = 0; i < N; ++i) {
            const QByteArray &r = registros[i + 1];
            // Offsets 110–119 must hold the document and 234–273 the payer's name, each padded
            // with spaces to its width. The alphabet is ASCII, so toLatin1 loses nothing.
            ASSERT_EQ(r.mid(110, 10), documentos[i].leftJustified(10).toLatin1()) << "título " << i;
            ASSERT_EQ(r.mid(234, 40), nomes[i].leftJustified(40).toLatin1()) << "título " << i;
        }
    }
}

// The lines of a folder's return fixture (its second line is a detail), empty when unreadable.
QList<QByteArray> linhasDoRetorno(const QString &pasta)
{
    // An unreadable fixture gives an empty list. The callers then stop at their size check rather
    // than indexing it.
    QFile f(pasta + QStringLiteral("retorno.ret"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
}

// Text from a return file reaches the output as JSON strings in UTF-8 in every form: quotes,
// backslashes and control characters escaped, Windows-1252 letters and symbols encoded.
TEST_F(LinhaDeComando, TextoDoArquivoSaiEscapadoEmUtf8)
{
    const QString pasta = QStringLiteral(QUITANOR_FIXTURES "/bradesco/");
    QList<QByteArray> linhas = linhasDoRetorno(pasta);
    ASSERT_GT(linhas.size(), 2);
    // The second line must start with '1', the mark of a detail here, before its fixed columns are
    // overwritten.
    ASSERT_EQ(linhas[1][0], '1');
    // Positions 117 to 126 of a detail: the document number, as the file brings it.
    linhas[1].replace(116, 10, QByteArray("a\"b\\\xE9\x01\t\x80z ", 10));
    const QString retorno = escrever("texto.ret", linhas.join('\n'));
    // The expected text is the ten bytes read as Windows-1252: 0xE9 is é, 0x80 is the euro sign
    // U+20AC, and the control and tab characters are kept. The trailing space must survive too.
    const QString esperado = u("a\"b\\") + QChar(0xE9) + QChar(0x01) + u("\t") + QChar(0x20AC) + u("z ");
    QFile json(pasta + u("remessa.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QString linhasEntrada = escrever("entrada.jsonl", emLinhas(QJsonDocument::fromJson(json.readAll()).object()));
    for (const QStringList &forma : {QStringList{}, QStringList{u("--indentado")}, QStringList{u("--jsonl")}}) {
        // The line forms need the line input, and the other two forms read the fixture itself.
        const QString entrada = forma.isEmpty() || forma[0] != u("--jsonl") ? json.fileName() : linhasEntrada;
        const Execucao e = executar(QStringList{u("retorno")} + forma + QStringList{entrada, retorno});
        ASSERT_EQ(e.status, 0) << e.erro.toStdString();
        // In the output bytes, é and € must appear as raw UTF-8, while quote, backslash, 0x01 and
        // tab appear as JSON escapes.
        EXPECT_TRUE(e.saida.contains(R"("a\"b\\)" "\xC3\xA9" R"(\u0001\t)" "\xE2\x82\xAC" R"(z ")"))
            << e.saida.left(400).toStdString();
        // In the line form only the first line, the first title, is parsed. Otherwise the whole
        // array is parsed, and its first element is taken below.
        const QByteArray primeiro = forma.contains(u("--jsonl")) ? e.saida.left(e.saida.indexOf('\n')) : e.saida;
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(primeiro, &erro);
        ASSERT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
        const QJsonObject titulo = doc.isArray() ? doc.array().first().toObject() : doc.object();
        EXPECT_EQ(titulo[u("NumeroDocumento")].toString(), esperado);
    }
}

// Amounts go out as the shortest number that reads back as the same double, byte for byte what
// std::to_chars gives for it: trailing zeros dropped, the exponent form where it is shorter
// (a million is 1e+06), and amounts too large for the short path alike.
TEST_F(LinhaDeComando, ValoresSaemComoONumeroMaisCurto)
{
    const QString pasta = QStringLiteral(QUITANOR_FIXTURES "/bradesco/");
    QList<QByteArray> linhas = linhasDoRetorno(pasta);
    ASSERT_GT(linhas.size(), 2);
    ASSERT_EQ(linhas[1][0], '1');
    // The amounts are in cents, each written zero-padded to the 13 columns of the detail's value.
    // For example, 10050 becomes "0000000010050" and must come out as 100.5, and 1 must come out
    // as 0.01.
    const int64_t centavos[] = {100000000, 150000000, 1, 10050, 12345678990, 999999999999, 1000000000000, 9999999999999, 0, 10};
    QList<QByteArray> detalhes;
    for (int64_t c : centavos) {
        QByteArray d = linhas[1];
        // Positions 153 to 165 of a detail: the title's value.
        d.replace(152, 13, QByteArray::number(qlonglong(c)).rightJustified(13, '0'));
        detalhes << d;
    }
    // The one detail is replaced by ten, kept in the array's order right after the header, so the
    // output's titles follow the same order.
    linhas.removeAt(1);
    for (qsizetype i = 0; i < detalhes.size(); ++i)
        linhas.insert(1 + i, detalhes[i]);
    const QString retorno = escrever("valores.ret", linhas.join('\n'));
    const Execucao e = executar({u("retorno"), pasta + u("remessa.json"), retorno});
    ASSERT_EQ(e.status, 0) << e.erro.toStdString();
    // The regex takes the raw number text after the key, up to the next comma or brace. This
    // relies on the compact output, which has no space after the colon.
    const QRegularExpression valor(QStringLiteral("\"ValorDocumento\":([^,}]*)"));
    QRegularExpressionMatchIterator it = valor.globalMatch(QString::fromUtf8(e.saida));
    // Matches are consumed in order, one per amount. The output must list ValorDocumento once per
    // title, in the file's order.
    for (int64_t c : centavos) {
        ASSERT_TRUE(it.hasNext());
        char esperado[40];
        // std::to_chars with a double and no format gives the shortest text that reads back as the
        // same value, which is the exact form the program must print.
        const char *fim = std::to_chars(esperado, esperado + sizeof esperado, double(c) / 100.0).ptr;
        EXPECT_EQ(it.next().captured(1), QString::fromLatin1(esperado, fim - esperado)) << c;
    }
}

// Titles are read while the earlier ones get their barcodes: whichever failure comes first in
// the titles' order is the one reported, across many batches, and nothing is written.
TEST_F(LinhaDeComando, PrimeiraFalhaNaOrdemDosTitulosEAQueSeInforma)
{
    const QByteArray cabecalho = R"({"Banco": 237, "NumeroRemessa": 1, "Cedente": {"TipoInscricao": "pJuridica",)"
                                 R"( "CNPJCPF": "11222333000181", "Nome": "Beneficiario", "CodigoCedente": "1213141",)"
                                 R"( "Agencia": "1172", "AgenciaDigito": "0", "Conta": "403005", "ContaDigito": "0"})";
    // Builds one title. NossoNumero is i + 1, the document is "D" followed by i, and `valor` goes
    // in unquoted as a JSON number.
    const auto titulo = [](int i, const char *valor, const char *vencimento) {
        return R"({"Carteira": "9", "NossoNumero": ")" + QByteArray::number(i + 1) + R"(", "NumeroDocumento": "D)" +
               QByteArray::number(i) + R"(", "Vencimento": ")" + vencimento + R"(", "DataDocumento": "01/01/2026",)"
               R"( "ValorDocumento": )" + valor + "}";
    };
    // Each case sets the index of a value too large for the barcode (−1 for none), the index of an
    // impossible date, and the end of the message. With 1700 and 2900 the value error comes first
    // in the titles' order and is reported. With 2900 and 1700 the date error is reported instead.
    struct Caso { int semValorNoCodigo; int dataRuim; const char *mensagem; };
    const Caso casos[] = {
        {1700, 2900, "não cabe no código de barras (de 0,00 a 99.999.999,99).\n(em Titulos[1700])"},
        {2900, 1700, "Titulos[1700].Vencimento: data inválida \"31/02/2026\"; use dd/MM/aaaa."},
        {3, 4, "não cabe no código de barras (de 0,00 a 99.999.999,99).\n(em Titulos[3])"},
        {-1, 0, "Titulos[0].Vencimento: data inválida \"31/02/2026\"; use dd/MM/aaaa."},
    };
    for (const Caso &c : casos) {
        QByteArrayList titulos;
        for (int i = 0; i < 3000; ++i)
            titulos << titulo(i, i == c.semValorNoCodigo ? "99999999999999" : "10.5", i == c.dataRuim ? "31/02/2026" : "15/01/2026");
        const QString json = escrever("muitos.json", cabecalho + ", \"Titulos\": [" + titulos.join(",\n") + "]}");
        const QString jsonl = escrever("muitos.jsonl", cabecalho + "}\n" + titulos.join("\n") + "\n");
        // boletos runs on the same titles in the array form and in the line form.
        for (const QStringList &argumentos : {QStringList{u("boletos"), json}, QStringList{u("boletos"), u("--jsonl"), jsonl}}) {
            const Execucao e = executar(argumentos);
            EXPECT_EQ(e.status, 1) << c.mensagem;
            EXPECT_TRUE(e.erro.endsWith(u(c.mensagem))) << e.erro.toStdString();
            // The array form must print nothing. The line form may print at most as many lines as
            // there are titles before the first failure: for the case with 3 and 4 that is at most
            // 3, and for −1 and 0 it is none.
            if (argumentos.size() == 2) EXPECT_TRUE(e.saida.isEmpty());
            // One object a line goes out as it is made: never more lines than titles before the failure.
            else EXPECT_LE(e.saida.count('\n'), std::min(c.semValorNoCodigo < 0 ? 3000 : c.semValorNoCodigo, c.dataRuim));
        }
    }
}


// The input's titles are checked while the return file is read: a bad title is still the error
// reported, before any fault of the return file, and nothing of the return is written.
TEST_F(LinhaDeComando, RetornoComTituloRuimNaEntradaNaoEscreveNada)
{
    // The fixture's last title gets an impossible due date. The reported error must be that
    // title's, both with a good return file and with a missing one, in every output form, and
    // stdout must stay empty.
    const QString pasta = QStringLiteral(QUITANOR_FIXTURES "/bradesco/");
    QFile f(pasta + u("remessa.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject entrada = QJsonDocument::fromJson(f.readAll()).object();
    QJsonArray titulos = entrada[u("Titulos")].toArray();
    ASSERT_GT(titulos.size(), 1);
    QJsonObject ruim = titulos.last().toObject();
    ruim[u("Vencimento")] = u("30/02/2026");
    titulos[titulos.size() - 1] = ruim;
    entrada[u("Titulos")] = titulos;
    const QString json = escrever("ruim.json", QJsonDocument(entrada).toJson());
    const QString jsonl = escrever("ruim.jsonl", emLinhas(entrada));
    // The index in the message is the last title's, computed from the fixture's title count.
    const QString esperado = QStringLiteral("Titulos[%1].Vencimento: data inválida \"30/02/2026\"; use dd/MM/aaaa.").arg(titulos.size() - 1);
    for (const QString &retorno : {pasta + u("retorno.ret"), dir.filePath(u("nao.ret"))}) {
        for (const QStringList &forma : {QStringList{json}, QStringList{u("--indentado"), json}, QStringList{u("--jsonl"), jsonl}}) {
            const Execucao e = executar(QStringList{u("retorno")} + forma + QStringList{retorno});
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.erro, esperado);
            EXPECT_TRUE(e.saida.isEmpty());
        }
    }
}

}
