/*
 * Checks ArquivoIni against real files. Sections and keys match without regard to case. Typed
 * reads fall back to a default when a value is missing or can't be read. Writes rewrite the file
 * in Windows-1252 with CRLF and keep every other line where it was. Each read goes back to the
 * file, so another program's change shows, and a failed write throws ErroIni and leaves the file
 * and later reads as they were. Each test starts in its own temporary folder, writes exact bytes
 * with gravarBytes and compares exact bytes back with lerBytes.
 */
#include "plataforma/ArquivoIni.h"

#include <gtest/gtest.h>
#include "../nucleo/Impressao.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file compares equal to
// QByteArray().
QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// ASSERT_TRUE in a void helper returns only from the helper; the test goes on, without the file it
// expected.
void gravarBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// QTemporaryDir gives each test a new, empty folder and removes it afterwards; caminho() is the
// same path for the whole test.
class ArquivoIniTest : public ::testing::Test {
protected:
    QTemporaryDir temp;
    QString caminho() const { return temp.filePath("qel.ini"); }
};

TEST_F(ArquivoIniTest, SecoesEChavesSemDiferencaDeMaiusculas)
{
    // Windows-1252 on disk: 'ú' is 0xFA, 'ç' 0xE7.
    gravarBytes(caminho(), "[Geral]\r\nRazaoSocial=Com\xE9rcio Ltda\r\n[It\xC1U]\r\nTarifa=3,02\r\n");
    const ArquivoIni ini(caminho());
    EXPECT_EQ(ini.lerTexto("GERAL", "razaosocial"), QString("Comércio Ltda"));
    EXPECT_EQ(ini.lerNumero("itáu", "TARIFA"), 3.02);
    EXPECT_TRUE(ini.secaoExiste("geral"));
    EXPECT_TRUE(ini.chaveExiste("Geral", "RAZAOSOCIAL"));
    EXPECT_FALSE(ini.chaveExiste("Geral", "Fantasia"));
    EXPECT_FALSE(ini.secaoExiste("Email"));
    // secoes() lists each section with the spelling the file has, not the spelling it was asked
    // for.
    EXPECT_EQ(ini.secoes(), QStringList({"Geral", "ItÁU"}));
}

TEST_F(ArquivoIniTest, LeiturasTipadasComPadraoComoNoWindows)
{
    gravarBytes(caminho(),
                "[S]\n"
                "Texto =  com brancos  \n"
                "Aspas=\"entre aspas\"\n"
                "Vazio=\n"
                "Int=42\n"
                "IntNeg=-7\n"
                "IntHex=$1F\n"
                "IntRuim=12a\n"
                "BoolUm=1\n"
                "BoolDois=2\n"
                "BoolZero=0\n"
                "BoolTexto=True\n"
                "NumVirgula=1234,5\n"
                "NumPonto=0.25\n"
                "NumRuim=abc\n"
                "Data=05/03/2026\n"
                "DataRuim=31/02/2026\n");
    const ArquivoIni ini(caminho());
    // Spaces around the value are dropped, and surrounding quotes are removed on the next line.
    EXPECT_EQ(ini.lerTexto("S", "Texto"), QString("com brancos"));
    EXPECT_EQ(ini.lerTexto("S", "Aspas"), QString("entre aspas"));
    // A key that is present with an empty value returns "", not the default; only a missing key
    // takes the default.
    EXPECT_EQ(ini.lerTexto("S", "Vazio", "padrão"), QString(""));
    EXPECT_EQ(ini.lerTexto("S", "Falta", "padrão"), QString("padrão"));

    struct CasoInt { const char *chave; int padrao; int esperado; };
    // "$1F" is hexadecimal, 31; "12a" is not a whole integer and gives the default.
    const CasoInt inteiros[] = {
        {"Int", 0, 42}, {"IntNeg", 0, -7}, {"IntHex", 0, 31}, {"IntRuim", 9, 9}, {"Vazio", 5, 5}, {"Falta", -1, -1},
    };
    for (const auto &c : inteiros)
        EXPECT_EQ(ini.lerInteiro("S", c.chave, c.padrao), c.esperado) << c.chave;

    // A logical is an integer: "True" is not a number, so it reads as the default.
    struct CasoBool { const char *chave; bool padrao; bool esperado; };
    // Any nonzero integer is true: "2" reads as true just as "1" does.
    const CasoBool logicos[] = {
        {"BoolUm", false, true}, {"BoolDois", false, true}, {"BoolZero", true, false},
        {"BoolTexto", false, false}, {"BoolTexto", true, true}, {"Falta", true, true},
    };
    for (const auto &c : logicos)
        EXPECT_EQ(ini.lerLogico("S", c.chave, c.padrao), c.esperado) << c.chave << " padrão " << c.padrao;

    // Both comma and dot are accepted as the decimal separator.
    EXPECT_EQ(ini.lerNumero("S", "NumVirgula"), 1234.5);
    EXPECT_EQ(ini.lerNumero("S", "NumPonto"), 0.25);
    EXPECT_EQ(ini.lerNumero("S", "NumRuim", 3.02), 3.02);
    EXPECT_EQ(ini.lerData("S", "Data"), DataHora::deData(2026, 3, 5));
    // An impossible day gives the default; a missing date gives the zero date.
    EXPECT_EQ(ini.lerData("S", "DataRuim", DataHora::deData(2000, 1, 1)), DataHora::deData(2000, 1, 1));
    EXPECT_TRUE(ini.lerData("S", "Falta").ehZero());
}

TEST_F(ArquivoIniTest, GravacaoMantemLinhasAlheiasNoLugarEmCp1252ComCrLf)
{
    gravarBytes(caminho(),
                "; comentario do QEL\n"
                "[Geral]\n"
                "CNPJ=12345678000195\n"
                "Desconhecida=fica\n"
                "\n"
                "[Contas a Receber]\n"
                "LkBanco=3\n");
    ArquivoIni ini(caminho());
    // The existing key keeps its file spelling "CNPJ" and its place; only the value changes.
    ini.gravarTexto("geral", "cnpj", "11222333000181");     // existing key, other case
    // A new key goes after the last key of its section, before the blank line that ends it.
    ini.gravarTexto("Geral", "Cidade", "São Paulo");         // new key in an existing section
    ini.gravarLogico("Retorno", "ApagarArquivoAposLeitura", true); // new section
    ini.gravarInteiro("Contas a Receber", "LkBanco", 5);
    ini.gravarNumero("Itaú", "Tarifa", 3.02);
    ini.gravarData("Quitanor.exe", "UltimaLeituraRetorno237", DataHora::deData(2026, 3, 2));

    // New sections go to the end in the order they were written; a logical is written as 1, a
    // number with a comma, and every line ends in CRLF, including those that were read with LF.
    const QByteArray esperado =
        "; comentario do QEL\r\n"
        "[Geral]\r\n"
        "CNPJ=11222333000181\r\n"
        "Desconhecida=fica\r\n"
        "Cidade=S\xE3o Paulo\r\n"
        "\r\n"
        "[Contas a Receber]\r\n"
        "LkBanco=5\r\n"
        "[Retorno]\r\n"
        "ApagarArquivoAposLeitura=1\r\n"
        "[Ita\xFA]\r\n"
        "Tarifa=3,02\r\n"
        "[Quitanor.exe]\r\n"
        "UltimaLeituraRetorno237=02/03/2026\r\n";
    EXPECT_EQ(lerBytes(caminho()), esperado);

    const ArquivoIni relido(caminho());
    EXPECT_EQ(relido.lerTexto("GERAL", "cidade"), QString("São Paulo"));
    EXPECT_TRUE(relido.lerLogico("retorno", "apagararquivoaposleitura"));
    EXPECT_EQ(relido.lerNumero("ITAÚ", "tarifa"), 3.02);
}

TEST_F(ArquivoIniTest, TextoForaDaPaginaDeCodigoViraInterrogacaoEQuebraDeLinhaNaoCriaChave)
{
    ArquivoIni ini(caminho());
    ini.gravarTexto("S", "Nome", QString::fromUtf8("Caf\u00e9 \u20ac \u4e2d"));  // é and € exist in 1252, 中 does not
    // The line break becomes a space, so "Injetada=sim" stays inside the value of Obs.
    ini.gravarTexto("S", "Obs", "linha1\r\nInjetada=sim");
    EXPECT_EQ(lerBytes(caminho()), QByteArray("[S]\r\nNome=Caf\xE9 \x80 ?\r\nObs=linha1 Injetada=sim\r\n"));
    EXPECT_FALSE(ini.chaveExiste("S", "Injetada"));
}

TEST_F(ArquivoIniTest, ApagarChaveESecaoEListarChaves)
{
    gravarBytes(caminho(), "[A]\r\nx=1\r\n;nota\r\nY=2\r\nz=3\r\n[B]\r\nw=4\r\n[C]\r\nv=5\r\n");
    ArquivoIni ini(caminho());
    // Keys come in file order and spelling; the comment line is not a key.
    EXPECT_EQ(ini.chaves("a"), QStringList({"x", "Y", "z"}));
    ini.apagarChave("A", "y");
    ini.apagarSecao("b");
    ini.apagarChave("Nenhuma", "x");   // nothing to erase: no error, no change
    // Only the erased key's line goes; the comment before it and section C stay.
    EXPECT_EQ(lerBytes(caminho()), QByteArray("[A]\r\nx=1\r\n;nota\r\nz=3\r\n[C]\r\nv=5\r\n"));
    EXPECT_FALSE(ini.secaoExiste("B"));
    EXPECT_TRUE(ini.chaves("B").isEmpty());
}

TEST_F(ArquivoIniTest, AlteracaoFeitaPorOutroProgramaEVistaNaProximaLeitura)
{
    gravarBytes(caminho(), "[Contas a Receber]\r\nLkBanco=1\r\n");
    ArquivoIni ini(caminho());
    EXPECT_EQ(ini.lerTexto("Contas a Receber", "LkBanco"), QString("1"));
    gravarBytes(caminho(), "[Contas a Receber]\r\nLkBanco=22\r\n");
    // The new value is seen without reopening ini.
    EXPECT_EQ(ini.lerTexto("Contas a Receber", "LkBanco"), QString("22"));
    // A write keeps what the other program wrote.
    ini.gravarTexto("Outra", "k", "v");
    EXPECT_EQ(lerBytes(caminho()), QByteArray("[Contas a Receber]\r\nLkBanco=22\r\n[Outra]\r\nk=v\r\n"));
}

TEST_F(ArquivoIniTest, FalhaDeGravacaoLancaErroEmPortuguesENaoAlteraOArquivo)
{
    gravarBytes(caminho(), "[S]\r\nk=antigo\r\n");
    // The file is made read-only for its owner, so the write has to fail.
    QFile::setPermissions(caminho(), QFile::ReadOwner | QFile::ReadUser);
    ArquivoIni ini(caminho());
    try {
        ini.gravarTexto("S", "k", "novo");
        FAIL() << "a gravação deveria falhar";
    } catch (const ErroIni &e) {
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível gravar o arquivo ")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("somente leitura")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(lerBytes(caminho()), QByteArray("[S]\r\nk=antigo\r\n"));
    // The failed write left no new value in memory either.
    EXPECT_EQ(ini.lerTexto("S", "k"), QString("antigo"));

    ArquivoIni semPasta(temp.filePath("naoexiste/qel.ini"));
    // A path inside a folder that does not exist also throws.
    EXPECT_THROW(semPasta.gravarTexto("S", "k", "v"), ErroIni);
}

TEST_F(ArquivoIniTest, CaminhoQueNaoEArquivoComumNaoESubstituido)
{
    QDir(temp.path()).mkdir("pasta.ini");
    ArquivoIni ini(temp.filePath("pasta.ini"));
    EXPECT_EQ(ini.lerTexto("S", "k", "padrão"), QString("padrão"));
    // Reading a directory gives the default, while writing throws and leaves the directory in
    // place.
    EXPECT_THROW(ini.gravarTexto("S", "k", "v"), ErroIni);
    EXPECT_TRUE(QFileInfo(temp.filePath("pasta.ini")).isDir());
}

TEST_F(ArquivoIniTest, ArquivoAusenteLeComoVazioEENaoECriadoPorLeitura)
{
    const ArquivoIni ini(caminho());
    EXPECT_EQ(ini.lerTexto("Geral", "CNPJ", "x"), QString("x"));
    EXPECT_FALSE(ini.secaoExiste("Geral"));
    // A read of a missing file never creates it.
    EXPECT_FALSE(QFile::exists(caminho()));
}

} // namespace
