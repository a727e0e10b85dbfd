// `cobranca pdf`: the published boletos through the command line, one page per title.
#include "../nucleo/Impressao.h"
#include "ComparaPagina.h"
#include "LeitorI25.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The path comes from the QUITANOR_BIN macro at build time, and each test below skips, rather than
// fails, when no file exists there.
const QString COBRANCA = QStringLiteral(QUITANOR_BIN "/cobranca");

// Exit code, standard output and standard error of one run, both outputs decoded as UTF-8.
struct Resultado {
    int codigo = -1;
    QString saida, erro;
};

Resultado executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    // Waits at most 60 seconds, then takes the exit code and both outputs as they stand, whether
    // or not the program ended.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QJsonArray casosPublicados()
{
    QFile f(QStringLiteral(QUITANOR_VETORES "/bradesco.json"));
    // A missing vector file, bad JSON or an absent "casos" key all give an empty array, which the
    // tests' ASSERT_FALSE(isEmpty) turns into a failure rather than a run over zero cases.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("casos")).toArray();
}

// The returned path is passed to the program as its input argument after "pdf".
QString gravarEntrada(const QTemporaryDir &dir, const QString &nome, const QJsonObject &entrada)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(entrada).toJson());
    return caminho;
}

TEST(CobrancaPdf, BoletosPublicadosUmaPaginaPorTitulo)
{
    if (!QFile::exists(COBRANCA))
        GTEST_SKIP() << "programa cobranca não compilado em " << COBRANCA.toStdString();
    const QJsonArray casos = casosPublicados();
    ASSERT_FALSE(casos.isEmpty());
    QTemporaryDir dir;
    for (qsizetype i = 0; i < casos.size(); ++i) {
        const QJsonObject caso = casos[i].toObject();
        const QJsonObject entrada = caso[QLatin1String("entrada")].toObject();
        // The index i names both files (caso0.json, caso0.pdf, …), so a failure message points at
        // its case.
        const QString json = gravarEntrada(dir, QStringLiteral("caso%1.json").arg(i), entrada);
        const QString pdf = dir.filePath(QStringLiteral("caso%1.pdf").arg(i));
        // Command line shape: cobranca pdf <input json> <output pdf>.
        const Resultado r = executar(COBRANCA, {QStringLiteral("pdf"), json, pdf});
        ASSERT_EQ(0, r.codigo) << i << " " << r.erro.toStdString();
        // Standard output is a JSON array; its first object's "Arquivo" must be the absolute path
        // of the PDF, so a relative or different path fails the check.
        const QJsonObject saida = QJsonDocument::fromJson(r.saida.toUtf8()).array().at(0).toObject();
        EXPECT_EQ(QFileInfo(pdf).absoluteFilePath(), saida[QLatin1String("Arquivo")].toString()) << i;

        const QJsonArray titulos = entrada[QLatin1String("Titulos")].toArray();
        const QString info = executar(QStringLiteral("pdfinfo"), {pdf}).saida;
        // The page count in pdfinfo's "Pages:" line must equal the number of Titulos in the input:
        // three titles must give "Pages: 3".
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(titulos.size())))) << i;
        // pdftotext ends each page with a form feed, so splitting on '\f' gives the pages in
        // order, plus an empty piece after the last one.
        const QStringList paginas = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                        .saida.split(QLatin1Char('\f'));
        const QJsonArray esperado = caso[QLatin1String("esperado")].toArray();
        for (qsizetype t = 0; t < esperado.size(); ++t) {
            const QString linha = esperado[t].toObject()[QLatin1String("LinhaDigitavel")].toString();
            // Stops the case before paginas[t] would be read past the end when fewer pages came
            // out than expected entries.
            ASSERT_GT(paginas.size(), t);
            // Entry t's LinhaDigitavel must be on page t, which ties each title to its own page in
            // order.
            EXPECT_TRUE(paginas[t].contains(linha)) << i << "/" << t << " " << linha.toStdString();
        }
    }
}

TEST(CobrancaPdf, DadosDoCedenteIncompletosNaoGeramArquivo)
{
    if (!QFile::exists(COBRANCA))
        GTEST_SKIP() << "programa cobranca não compilado em " << COBRANCA.toStdString();
    const QJsonArray casos = casosPublicados();
    ASSERT_FALSE(casos.isEmpty());
    QJsonObject entrada = casos[0].toObject()[QLatin1String("entrada")].toObject();
    QJsonObject cedente = entrada[QLatin1String("Cedente")].toObject();
    // Only AgenciaDigito is removed, so the rest of the first published case stays valid and the
    // refusal can come only from that field.
    cedente.remove(QLatin1String("AgenciaDigito"));
    entrada[QLatin1String("Cedente")] = cedente;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const Resultado r = executar(COBRANCA, {QStringLiteral("pdf"), gravarEntrada(dir, QStringLiteral("e.json"), entrada), pdf});
    // Exit code 1, the message on standard error, and no PDF left behind.
    EXPECT_EQ(1, r.codigo);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Dígito da agência não informado"))) << r.erro.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// The page keeps the look of the reference taken from the drawing as the users know it, its text
// stays searchable and its barcode reads back as the 44 digits.
TEST(CobrancaPdf, PaginaIgualAReferenciaComTextoECodigoLegiveis)
{
    if (!QFile::exists(COBRANCA))
        GTEST_SKIP() << "programa cobranca não compilado em " << COBRANCA.toStdString();
    const QString pasta = QStringLiteral(QUITANOR_FIXTURES "/impressao/");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boleto.pdf"));
    const Resultado r = executar(COBRANCA, {QStringLiteral("pdf"), pasta + QStringLiteral("boleto.json"), pdf});
    ASSERT_EQ(0, r.codigo) << r.erro.toStdString();

    const QImage referencia = QImage(pasta + QStringLiteral("boleto_referencia.png")).convertToFormat(QImage::Format_Grayscale8);
    // Rendered at 100 dpi to match the reference; the sizes must then agree exactly before pixels
    // are compared.
    const QImage pagina = paginaCinza(pdf, 100, dir.path());
    ASSERT_FALSE(referencia.isNull());
    ASSERT_EQ(referencia.size(), pagina.size());
    // Integer division: an 800×1000 picture allows 400 differing pixels.
    const int limite = referencia.width() * referencia.height() / 2000;   // 0.05 %
    // Compared both ways because pixelsDiferentes counts only pixels of its first image without a
    // match in the second: one direction catches extra strokes, the other missing ones.
    EXPECT_LE(pixelsDiferentes(pagina, referencia), limite);
    EXPECT_LE(pixelsDiferentes(referencia, pagina), limite);

    const QString texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).saida;
    for (const char *trecho : {"23791.17209 90007.589642 52040.300502 1 14320000295295", "José da Conceição Araújo",
                               "Comércio de Alimentos Ávila Ltda", "2.952,95", "09/00075896452-6"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho;

    // The 300 dpi rendering reuses the same pagina.png, overwriting the 100 dpi file, which was
    // already loaded. The digits expected are those of the symbol read on the most rows.
    EXPECT_EQ(QStringLiteral("23791143200002952951172090007589645204030050"), leitor::lerImagem(paginaCinza(pdf, 300, dir.path())));
}

} // namespace
