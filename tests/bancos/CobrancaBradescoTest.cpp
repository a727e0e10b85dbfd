// The cobranca program with bank 237: boletos, remessa and retorno run as an integrating system
// would run them, through the built binary.
#include "../nucleo/Impressao.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/bradesco/");
const QString PROGRAMA = QStringLiteral(QUITANOR_BIN "/cobranca");

struct Execucao {
    int status = -1;
    QByteArray saida, erros;
};

// Same runner as in the Banco do Brasil tests: status -1 stands for a missing binary, a timeout or
// a crash, and a timed-out process is killed before any output is read.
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
    // EXPECT rather than ASSERT so the function can return a value. A file that fails to open
    // reads as empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

void gravar(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    // ASSERT here ends only gravar, not the test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(dados);
}

QJsonArray arrayDaSaida(const Execucao &e)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(e.saida, &erro);
    // Output that is not a JSON array comes back empty, and the size assertion in the caller then
    // fails.
    EXPECT_EQ(QJsonParseError::NoError, erro.error) << e.saida.toStdString();
    return doc.array();
}

TEST(CobrancaBradesco, RemessaIgualAoArquivoEscritoAMao)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("saida.rem"));
    const Execucao e = executar({QStringLiteral("remessa"), PASTA + QStringLiteral("remessa.json"), saida});
    ASSERT_EQ(0, e.status) << e.erros.toStdString();
    // Byte-for-byte equality with the hand-written remittance, line endings and padding included.
    EXPECT_EQ(ler(PASTA + QStringLiteral("remessa_esperada.rem")), ler(saida));
}

TEST(CobrancaBradesco, RemessaComTituloInvalidoNaoGravaNada)
{
    QTemporaryDir dir;
    QByteArray json = ler(PASTA + QStringLiteral("remessa.json"));
    // The second title loses its due date: the whole remittance is refused.
    json.replace("\"Vencimento\": \"20/04/2026\",", "");
    const QString entrada = dir.filePath(QStringLiteral("entrada.json"));
    gravar(entrada, json);
    const QString saida = dir.filePath(QStringLiteral("saida.rem"));
    const Execucao e = executar({QStringLiteral("remessa"), entrada, saida});
    // Exit 1 together with no output file: a single invalid title must stop the program before
    // anything is written. The temporary directory starts empty, so the file's absence proves it
    // was never created.
    EXPECT_EQ(1, e.status);
    EXPECT_TRUE(QString::fromUtf8(e.erros).contains(QStringLiteral("Data do vencimento"))) << e.erros.toStdString();
    EXPECT_FALSE(QFile::exists(saida));
}

TEST(CobrancaBradesco, BoletosDosVetoresPublicados)
{
    QJsonParseError erro{};
    const QJsonDocument vetores = QJsonDocument::fromJson(ler(QStringLiteral(QUITANOR_VETORES "/bradesco.json")), &erro);
    ASSERT_EQ(QJsonParseError::NoError, erro.error);
    QTemporaryDir dir;
    int n = 0;
    // Each case's input object is written to its own numbered file and passed to `cobranca
    // boletos`. The printed array must match the expected one element by element, comparing only
    // the barcode and the digitable line.
    for (const QJsonValue &caso : vetores.object().value(u"casos").toArray()) {
        const QString entrada = dir.filePath(QStringLiteral("caso%1.json").arg(++n));
        gravar(entrada, QJsonDocument(caso.toObject().value(u"entrada").toObject()).toJson());
        const Execucao e = executar({QStringLiteral("boletos"), entrada});
        // ASSERT stops the test at the first refused case, since there is no output to compare.
        ASSERT_EQ(0, e.status) << e.erros.toStdString();
        const QJsonArray saida = arrayDaSaida(e);
        const QJsonArray esperado = caso.toObject().value(u"esperado").toArray();
        ASSERT_EQ(esperado.size(), saida.size());
        for (qsizetype i = 0; i < esperado.size(); ++i) {
            EXPECT_EQ(esperado[i].toObject().value(u"CodigoBarras").toString(), saida[i].toObject().value(u"CodigoBarras").toString());
            EXPECT_EQ(esperado[i].toObject().value(u"LinhaDigitavel").toString(), saida[i].toObject().value(u"LinhaDigitavel").toString());
        }
    }
}

TEST(CobrancaBradesco, CamposImpressosDosBoletos)
{
    // The remittance input doubles as boleto input: the same three titles are printed.
    const Execucao e = executar({QStringLiteral("boletos"), PASTA + QStringLiteral("remessa.json")});
    ASSERT_EQ(0, e.status) << e.erros.toStdString();
    const QJsonArray saida = arrayDaSaida(e);
    ASSERT_EQ(3, saida.size());
    // Each row holds, in order, the expected nosso número, its printed field, the beneficiary code
    // field and the wallet field.
    const char *campos[][4] = {
        {"00000000101", "09/00000000101-8", "1234-5/0012345-6", "09"},
        {"00000000102", "09/00000000102-6", "1234-5/0012345-6", "09"},
        {"00000000114", "09/00000000114-P", "1234-5/0012345-6", "09"},
    };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = saida[i].toObject();
        EXPECT_EQ(QString::fromLatin1(campos[i][0]), o.value(u"NossoNumero").toString());
        EXPECT_EQ(QString::fromLatin1(campos[i][1]), o.value(u"CampoNossoNumero").toString());
        EXPECT_EQ(QString::fromLatin1(campos[i][2]), o.value(u"CampoCodigoCedente").toString());
        EXPECT_EQ(QString::fromLatin1(campos[i][3]), o.value(u"CampoCarteira").toString());
        // Only the lengths of the barcode and the line are checked here; their values are covered
        // by BoletosDosVetoresPublicados.
        EXPECT_EQ(44, o.value(u"CodigoBarras").toString().size());
        EXPECT_EQ(54, o.value(u"LinhaDigitavel").toString().size());
    }
}

TEST(CobrancaBradesco, RetornoEmJson)
{
    const Execucao e = executar({QStringLiteral("retorno"), PASTA + QStringLiteral("remessa.json"), PASTA + QStringLiteral("retorno.ret")});
    ASSERT_EQ(0, e.status) << e.erros.toStdString();
    const QJsonArray saida = arrayDaSaida(e);
    // Eight records are expected, and index 7 below is the last of them.
    ASSERT_EQ(8, saida.size());

    // The paid title, whole.
    const QJsonObject pago = saida[2].toObject();
    EXPECT_EQ(QStringLiteral("0103-1    "), pago.value(u"NumeroDocumento").toString());
    EXPECT_EQ(QStringLiteral("00000000103"), pago.value(u"NossoNumero").toString());
    EXPECT_EQ(QStringLiteral("06"), pago.value(u"Ocorrencia").toString());
    EXPECT_EQ(QStringLiteral("toRetornoLiquidado"), pago.value(u"TipoOcorrencia").toString());
    EXPECT_EQ(QStringLiteral("06-Liquidação Normal"), pago.value(u"DescricaoOcorrencia").toString());
    EXPECT_EQ(QJsonArray({QStringLiteral("15")}), pago.value(u"MotivoRejeicaoComando").toArray());
    EXPECT_EQ(QJsonArray({QStringLiteral("15-Titulo pago com cheque")}), pago.value(u"DescricaoMotivoRejeicaoComando").toArray());
    EXPECT_EQ(QStringLiteral("13/03/2026"), pago.value(u"DataOcorrencia").toString());
    EXPECT_EQ(QStringLiteral("16/03/2026"), pago.value(u"DataCredito").toString());
    // A paid title carries no write-off date, and the program prints it as JSON null instead of an
    // empty string.
    EXPECT_TRUE(pago.value(u"DataBaixa").isNull());
    EXPECT_EQ(QStringLiteral("05/03/2026"), pago.value(u"Vencimento").toString());
    EXPECT_EQ(200.00, pago.value(u"ValorDocumento").toDouble());
    EXPECT_EQ(193.20, pago.value(u"ValorRecebido").toDouble());
    EXPECT_EQ(2.45, pago.value(u"ValorDespesaCobranca").toDouble());
    EXPECT_EQ(3.20, pago.value(u"ValorMoraJuros").toDouble());
    EXPECT_EQ(10.00, pago.value(u"ValorAbatimento").toDouble());
    EXPECT_EQ(0.0, pago.value(u"ValorDesconto").toDouble());

    // The code Bradesco has not published keeps its own number.
    const QJsonObject desconhecido = saida[7].toObject();
    EXPECT_EQ(QStringLiteral("toRetornoOutrasOcorrencias"), desconhecido.value(u"TipoOcorrencia").toString());
    EXPECT_TRUE(desconhecido.value(u"DescricaoOcorrencia").toString().startsWith(QStringLiteral("99")))
        << desconhecido.value(u"DescricaoOcorrencia").toString().toStdString();
}

TEST(CobrancaBradesco, RetornoDanificadoFalhaComALinha)
{
    QTemporaryDir dir;
    QByteArray bytes = ler(PASTA + QStringLiteral("retorno.ret"));
    // The paid amount of line 4 damaged.
    const qsizetype linha4 = 3 * 402;
    bytes[linha4 + 260] = 'X';
    const QString arquivo = dir.filePath(QStringLiteral("danificado.ret"));
    gravar(arquivo, bytes);
    const Execucao e = executar({QStringLiteral("retorno"), PASTA + QStringLiteral("remessa.json"), arquivo});
    EXPECT_EQ(1, e.status);
    // Lines are counted from 1 including the header, so the message must point to the damaged
    // line. Unlike the Banco do Brasil test, this match is case-sensitive.
    EXPECT_TRUE(QString::fromUtf8(e.erros).contains(QStringLiteral("linha 4"))) << e.erros.toStdString();
    // Empty stdout shows the program validates the whole file before printing any title.
    EXPECT_TRUE(e.saida.isEmpty()) << e.saida.toStdString();
}

} // namespace
