// The cobranca program with bank 001, through the built binary as an integrating system runs
// it: the published boletos of every convênio length, the hand-written remittances and the
// return files of both readers.
#include "ConferenciaBoleto.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/brasil/");
const QString PROGRAMA = QStringLiteral(QUITANOR_BIN "/cobranca");

struct Execucao {
    int status = -1;
    QByteArray saida, erros;
};

// Runs the built cobranca binary with the given arguments and waits up to 60000 ms. The returned
// status stays -1 when the binary is absent, when the run times out (the process is then killed
// and its output is not read) or when it crashes, so a test asserting 0 fails in all three cases.
// The exit code is read only on a normal exit, where it is meaningful.
Execucao executar(const QStringList &argumentos)
{
    Execucao e;
    if (!QFile::exists(PROGRAMA)) {
        ADD_FAILURE() << "programa cobranca não encontrado em " << PROGRAMA.toStdString()
                      << " (compile o alvo cobranca antes dos testes)";
        return e;
    }
    QProcess p;
    p.start(PROGRAMA, argumentos);
    if (!p.waitForFinished(60000)) {
        p.kill();
        ADD_FAILURE() << "cobranca não terminou";
        return e;
    }
    e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = p.readAllStandardOutput();
    e.erros = p.readAllStandardError();
    return e;
}

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    // EXPECT rather than ASSERT because an ASSERT can only sit in a function returning void. On an
    // unopened file readAll yields an empty array, so the comparison in the caller fails as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

void gravar(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    // ASSERT_TRUE here returns only from gravar and does not end the calling test: the caller goes
    // on and then fails when the program cannot read the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(dados);
}

QJsonArray arrayDaSaida(const Execucao &e)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(e.saida, &erro);
    // A parse error, or a top-level object instead of an array, leaves doc.array() empty, so the
    // callers' size checks fail next.
    EXPECT_EQ(QJsonParseError::NoError, erro.error) << e.saida.toStdString();
    return doc.array();
}

// Banco do Brasil's nosso-número digit: modulo 11, weights 9..2 from the right, 10 is "X".
QString digitoNossoNumero(const QString &numero)
{
    // Worked example for "12387901234": read from the right, the digits take weights
    // 9,8,7,6,5,4,3,2 and then 9,8,7 again. The products sum to 203, and 203 % 11 = 5, giving "5".
    // A remainder of 0 gives "0", and an empty string also gives "0".
    int soma = 0, peso = 9;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += numero[i].digitValue() * peso;
        // Past weight 2 the weight returns to 9, so numbers longer than eight digits repeat the
        // cycle.
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

TEST(CobrancaBancoBrasil, BoletosDosVetoresPublicados)
{
    QJsonParseError erro{};
    const QJsonDocument vetores = QJsonDocument::fromJson(ler(QStringLiteral(QUITANOR_VETORES "/brasil.json")), &erro);
    ASSERT_EQ(QJsonParseError::NoError, erro.error);
    const QJsonArray casos = vetores.object().value(u"casos").toArray();

    // The printed nosso número of each vector, by convênio: convênio and number, with the digit
    // only up to six digits of convênio.
    const std::map<QString, QString> campoNossoNumero{
        {QStringLiteral("1238798"), QStringLiteral("12387987777700168")},
        {QStringLiteral("123879"), QStringLiteral("12387901234-") + digitoNossoNumero(QStringLiteral("12387901234"))},
        {QStringLiteral("1474166"), QStringLiteral("14741660000000328")},
        {QStringLiteral("12387989"), QStringLiteral("12387989777700168")},
    };
    // There must be exactly one expected field per vector. A vector with a convênio missing from
    // the map would make at() below throw, which gtest reports as a failure of this test.
    ASSERT_EQ(campoNossoNumero.size(), std::size_t(casos.size()));

    QTemporaryDir dir;
    int n = 0;
    for (const QJsonValue &caso : casos) {
        const QJsonObject entrada = caso.toObject().value(u"entrada").toObject();
        const QString convenio = entrada.value(u"Cedente").toObject().value(u"Convenio").toString();
        SCOPED_TRACE(convenio.toStdString());
        // Each vector gets its own numbered file in the temporary directory, so a failing case
        // leaves its input distinct from the others while the directory lives.
        const QString arquivo = dir.filePath(QStringLiteral("caso%1.json").arg(++n));
        gravar(arquivo, QJsonDocument(entrada).toJson());
        const Execucao e = executar({QStringLiteral("boletos"), arquivo});
        // ASSERT ends the whole test at the first vector the program refuses, because the
        // comparisons below would make no sense without output.
        ASSERT_EQ(0, e.status) << e.erros.toStdString();
        const QJsonArray saida = arrayDaSaida(e);
        const QJsonArray esperado = caso.toObject().value(u"esperado").toArray();
        ASSERT_EQ(esperado.size(), saida.size());
        for (qsizetype i = 0; i < esperado.size(); ++i) {
            const QJsonObject o = saida[i].toObject();
            const QString codigo = o.value(u"CodigoBarras").toString();
            const QString linha = o.value(u"LinhaDigitavel").toString();
            EXPECT_EQ(esperado[i].toObject().value(u"CodigoBarras").toString(), codigo);
            EXPECT_EQ(esperado[i].toObject().value(u"LinhaDigitavel").toString(), linha);
            // Beyond matching the published strings, the code and the line must also pass the
            // checks in ConferenciaBoleto.h, which are computed without reference to the vector.
            EXPECT_TRUE(conferencia::codigoValido(codigo));
            EXPECT_TRUE(conferencia::linhaDoCodigo(linha, codigo));
            // For convênio 123879 the expected value is "12387901234-5", using the digit traced in
            // digitoNossoNumero. The seven- and eight-digit convênios expect no separator or
            // digit.
            EXPECT_EQ(campoNossoNumero.at(convenio), o.value(u"CampoNossoNumero").toString());
        }
    }
}

TEST(CobrancaBancoBrasil, RemessaIgualAoArquivoEscritoAMao)
{
    QTemporaryDir dir;
    for (const char *nome : {"remessa6", "remessa7"}) {
        SCOPED_TRACE(nome);
        const QString base = QString::fromLatin1(nome);
        const QString saida = dir.filePath(base + QStringLiteral(".rem"));
        const Execucao e = executar({QStringLiteral("remessa"), PASTA + base + QStringLiteral(".json"), saida});
        ASSERT_EQ(0, e.status) << e.erros.toStdString();
        // The comparison is byte for byte, so padding, field order and line endings of the
        // generated remittance must all equal the hand-written file.
        EXPECT_EQ(ler(PASTA + base + QStringLiteral("_esperada.rem")), ler(saida));
    }
}

// The hand-written return files (see montar_retorno.py): eight titles and the reader's extra
// lines; the third is the payment with every amount.
TEST(CobrancaBancoBrasil, RetornoEmJsonDosDoisLeitores)
{
    struct Caso {
        const char *convenio, *retorno;
        qsizetype titulos;           // the line of another record type is skipped
        const char *nossoNumero;     // of the paid title: 5 digits (six-digit convênio) or 10
        const char *codigoLiquidacao;
    };
    const Caso casos[] = {
        {"remessa6.json", "retorno6.ret", 11, "00044", "6"},
        {"remessa7.json", "retorno7.ret", 9, "0000000044", "06"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.retorno);
        const Execucao e = executar({QStringLiteral("retorno"), PASTA + QLatin1String(c.convenio),
                                     PASTA + QLatin1String(c.retorno)});
        ASSERT_EQ(0, e.status) << e.erros.toStdString();
        const QJsonArray saida = arrayDaSaida(e);
        // The count checks that lines of other record types are left out of the output rather than
        // turned into titles.
        ASSERT_EQ(c.titulos, saida.size());

        const QJsonObject pago = saida[2].toObject();
        // The document number keeps its trailing blanks: "0044" padded to ten characters, as it
        // appears in the file.
        EXPECT_EQ(QStringLiteral("0044      "), pago.value(u"NumeroDocumento").toString());
        EXPECT_EQ(QLatin1String(c.nossoNumero), pago.value(u"NossoNumero").toString());
        EXPECT_EQ(QStringLiteral("06"), pago.value(u"Ocorrencia").toString());
        EXPECT_EQ(QStringLiteral("toRetornoLiquidado"), pago.value(u"TipoOcorrencia").toString());
        EXPECT_EQ(QStringLiteral("06-Liquidação Normal"), pago.value(u"DescricaoOcorrencia").toString());
        EXPECT_EQ(QJsonArray({QStringLiteral("01")}), pago.value(u"MotivoRejeicaoComando").toArray());
        EXPECT_EQ(QJsonArray({QStringLiteral("01-Liquidação normal")}),
                  pago.value(u"DescricaoMotivoRejeicaoComando").toArray());
        EXPECT_EQ(QStringLiteral("18/03/2026"), pago.value(u"DataOcorrencia").toString());
        EXPECT_EQ(QStringLiteral("19/03/2026"), pago.value(u"DataCredito").toString());
        EXPECT_EQ(QStringLiteral("20/04/2026"), pago.value(u"Vencimento").toString());
        // Exact double comparison holds because the JSON number the program prints parses to the
        // same double as the literal, as long as it is written with the same decimal value.
        EXPECT_EQ(1234.56, pago.value(u"ValorDocumento").toDouble());
        EXPECT_EQ(1221.90, pago.value(u"ValorRecebido").toDouble());
        EXPECT_EQ(3.50, pago.value(u"ValorDespesaCobranca").toDouble());
        EXPECT_EQ(12.34, pago.value(u"ValorMoraJuros").toDouble());
        EXPECT_EQ(15.00, pago.value(u"ValorAbatimento").toDouble());
        EXPECT_EQ(10.00, pago.value(u"ValorDesconto").toDouble());
        EXPECT_EQ(0.12, pago.value(u"ValorIOF").toDouble());
        EXPECT_EQ(0.05, pago.value(u"ValorOutrosCreditos").toDouble());

        // The refusal with its reason, the write-off, and the unknown code 99.
        const QJsonObject recusado = saida[1].toObject();
        EXPECT_EQ(QStringLiteral("toRetornoComandoRecusado"), recusado.value(u"TipoOcorrencia").toString());
        EXPECT_EQ(QJsonArray({QStringLiteral("63-DV do nosso número inválido")}),
                  recusado.value(u"DescricaoMotivoRejeicaoComando").toArray());
        EXPECT_EQ(QStringLiteral("toRetornoBaixaAutomatica"), saida[3].toObject().value(u"TipoOcorrencia").toString());
        EXPECT_EQ(QStringLiteral("toRetornoOutrasOcorrencias"), saida[7].toObject().value(u"TipoOcorrencia").toString());
    }
}

TEST(CobrancaBancoBrasil, RetornoRecusadoSemSaida)
{
    QTemporaryDir dir;
    // Every case below starts from a fresh copy of this good file, so only one damage is present
    // at a time.
    const QByteArray bom = ler(PASTA + QStringLiteral("retorno7.ret"));
    struct Caso {
        const char *nome;
        std::function<void(QByteArray &)> estragar;
        const char *mensagem;
    };
    const Caso casos[] = {
        // Header bank (077-079) of another bank.
        {"outro banco", [](QByteArray &b) { b.replace(76, 3, "237"); }, "banco diferente"},
        // Header account (032-039) of another beneficiary.
        {"outra conta", [](QByteArray &b) { b.replace(31, 8, "00099999"); }, "não correspondem aos dados do Cedente"},
        // Received amount (254-266) of line 4 not a number.
        {"valor não numérico", [](QByteArray &b) { b[3 * 402 + 260] = 'X'; }, "linha 4"},
        // No trailer.
        {"sem trailer", [](QByteArray &b) { b.chop(402); }, "trailer"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray bytes = bom;
        c.estragar(bytes);
        // The same path is overwritten for every case, which is enough because each run completes
        // before the next write.
        const QString arquivo = dir.filePath(QStringLiteral("estragado.ret"));
        gravar(arquivo, bytes);
        const Execucao e = executar({QStringLiteral("retorno"), PASTA + QStringLiteral("remessa7.json"), arquivo});
        // Exit code 1, a matching message on stderr (compared case-insensitively) and nothing on
        // stdout: a rejected return file must produce no partial JSON.
        EXPECT_EQ(1, e.status);
        EXPECT_TRUE(QString::fromUtf8(e.erros).contains(QString::fromUtf8(c.mensagem), Qt::CaseInsensitive))
            << e.erros.toStdString();
        EXPECT_TRUE(e.saida.isEmpty()) << e.saida.toStdString();
    }
}

} // namespace
