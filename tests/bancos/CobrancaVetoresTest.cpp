// The cobranca program over every published boleto of every bank: `cobranca boletos` on each
// case must print the barcode and digitable line the bank printed. One test per vector file; a
// file whose bank has no layout registered yet is skipped with its number, so a bank that joins
// the dispatcher is covered from then on.
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString PROGRAMA = QStringLiteral(QUITANOR_BIN "/cobranca");

// Called when the instantiation below registers the tests, so the folder is read once, before any
// test runs. Entries are sorted by name to keep test order stable, and an empty folder yields no
// tests.
std::vector<std::string> arquivosDeVetores()
{
    std::vector<std::string> nomes;
    const QDir pasta(QStringLiteral(QUITANOR_VETORES));
    for (const QString &nome : pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        nomes.push_back(nome.toStdString());
    return nomes;
}

bool bancoRegistrado(int numero)
{
    // Both steps are needed: a number with no collection type is not known at all, and a known
    // type may still be missing from the layout registry.
    const TCobTipoCobranca tipo = TCobBoleto::GetTipoCobranca(numero);
    if (tipo == cobNenhum)
        return false;
    for (const LayoutBancoRegistrado &r : layoutsBancoRegistrados())
        if (r.tipo == tipo)
            return true;
    return false;
}

class CobrancaVetores : public testing::TestWithParam<std::string> {};

TEST_P(CobrancaVetores, BoletosComOCodigoDeBarrasEALinhaDoBanco)
{
    const QString caminho = QStringLiteral(QUITANOR_VETORES "/") + QString::fromStdString(GetParam());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    QJsonParseError erro{};
    const QJsonArray casos = QJsonDocument::fromJson(arquivo.readAll(), &erro).object().value(u"casos").toArray();
    ASSERT_EQ(QJsonParseError::NoError, erro.error) << erro.errorString().toStdString();
    ASSERT_FALSE(casos.isEmpty());

    // The bank comes from the first case, and the loop then checks that every other case uses the
    // same one.
    const int banco = casos.first().toObject().value(u"entrada").toObject().value(u"Banco").toInt();
    if (!bancoRegistrado(banco))
        GTEST_SKIP() << "banco " << banco << " ainda sem layout registrado";
    // This check comes after the skip, so files of unregistered banks are skipped even when the
    // binary has not been built.
    ASSERT_TRUE(QFile::exists(PROGRAMA)) << "compile o alvo cobranca antes dos testes";

    QTemporaryDir dir;
    for (qsizetype n = 0; n < casos.size(); ++n) {
        SCOPED_TRACE("caso " + std::to_string(n + 1));
        const QJsonObject caso = casos[n].toObject();
        EXPECT_EQ(banco, caso.value(u"entrada").toObject().value(u"Banco").toInt());
        const QString entrada = dir.filePath(QStringLiteral("caso%1.json").arg(n + 1));
        {
            QFile f(entrada);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(caso.value(u"entrada").toObject()).toJson());
        }
        QProcess p;
        p.start(PROGRAMA, {QStringLiteral("boletos"), entrada});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(QProcess::NormalExit, p.exitStatus());
        ASSERT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();
        // No parse error is checked here: unreadable output becomes an empty array, which the size
        // assertion catches.
        const QJsonArray saida = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        const QJsonArray esperado = caso.value(u"esperado").toArray();
        ASSERT_EQ(esperado.size(), saida.size());
        for (qsizetype i = 0; i < esperado.size(); ++i) {
            const QJsonObject e = esperado[i].toObject(), s = saida[i].toObject();
            // Converted to std::string so a mismatch is printed readably in the failure message.
            EXPECT_EQ(e.value(u"CodigoBarras").toString().toStdString(), s.value(u"CodigoBarras").toString().toStdString());
            EXPECT_EQ(e.value(u"LinhaDigitavel").toString().toStdString(),
                      s.value(u"LinhaDigitavel").toString().toStdString());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TodosOsBancos, CobrancaVetores, testing::ValuesIn(arquivosDeVetores()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             // The test name is the file name up to its first dot (for example
                             // "brasil.json" gives "brasil"). Names must be unique and valid gtest
                             // identifiers, so vector files need plain, distinct base names.
                             return QFileInfo(QString::fromStdString(info.param)).baseName().toStdString();
                         });

} // namespace
