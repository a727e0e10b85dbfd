/*
 * Tests the platform layer. It covers reading values from an INI file that serves as the system
 * registry under a configurable root, and resolving those roots from environment variables. It
 * also covers the program and temporary folder paths, folder creation, the compiled version text,
 * file MD5 digests, and a lock file that allows one instance per program name. Each test works in
 * its own temporary folder, so the tests share no files.
 */
#include "plataforma/Sistema.h"

#include <gtest/gtest.h>
#include "../nucleo/Impressao.h"
#include <QDir>
#include <QSysInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Writes the bytes to the path, creating the parent folders first. A failing ASSERT_TRUE inside
// this void helper ends only the helper, not the calling test, which then fails on its own later
// checks.
void gravar(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(Sistema, RegistroLidoDoIniDoSistema)
{
    QTemporaryDir etc;
    RaizesSistema raizes;
    raizes.etc = etc.path();
    const QString chave = Sistema::CHAVE_UNINSTALL_QEL;

    // No file, no key.
    EXPECT_EQ(Sistema::lerRegistro(raizes, chave, "UninstallString"), std::nullopt);

    // A section for another uninstall entry gives no value for the key asked for.
    gravar(etc.filePath("ORVANE/registro.ini"),
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Outro]\r\n"
           "UninstallString=/opt/outro/desinstalar\r\n");
    EXPECT_EQ(Sistema::lerRegistro(raizes, chave, "UninstallString"), std::nullopt);

    // Section and value names match regardless of case: the section is written in lower case, the
    // value is asked as "uninstallstring", and the CR LF line ends are accepted.
    gravar(etc.filePath("ORVANE/registro.ini"),
           "[hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\qel]\r\n"
           "UninstallString=/opt/zeziri/unins000\r\n");
    EXPECT_EQ(Sistema::lerRegistro(raizes, chave, "uninstallstring"), std::optional<QString>("/opt/zeziri/unins000"));
    // The key exists without the value: empty text.
    EXPECT_EQ(Sistema::lerRegistro(raizes, chave, "DisplayName"), std::optional<QString>(""));
}

TEST(Sistema, RaizesDoAmbiente)
{
    // doAmbiente takes the etc root from QUITANOR_ETC and falls back to /etc/xdg when it is unset.
    // The zeziri variable is unset here, so its fallback /opt/zeziri is what gets checked.
    qputenv("QUITANOR_ETC", "/tmp/etc-teste");
    qunsetenv("QUITANOR_ZEZIRI");
    const RaizesSistema r = RaizesSistema::doAmbiente();
    // The variable is removed right after the first call, so the last check of this test sees the
    // fallback.
    qunsetenv("QUITANOR_ETC");
    EXPECT_EQ(r.etc, QString("/tmp/etc-teste"));
    EXPECT_EQ(r.zeziri, QString("/opt/zeziri"));
    // arquivoRegistro appends the registry file's fixed relative path to the etc root.
    EXPECT_EQ(r.arquivoRegistro(), QString("/tmp/etc-teste/ORVANE/registro.ini"));
    EXPECT_EQ(RaizesSistema::doAmbiente().etc, QString("/etc/xdg"));
}

TEST(Sistema, PastasDoProgramaETemporaria)
{
    // The program path is expected without a trailing slash and the temporary path with one, each
    // exactly as written.
    EXPECT_EQ(Sistema::pastaPrograma(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/ORVANE/Quitanor.exe");
    EXPECT_EQ(Sistema::pastaTemp(), QDir::tempPath() + "/ORVANE/quitanor.exe/");

    QTemporaryDir temp;
    const QString funda = temp.filePath("a/b/c");
    // criarPasta makes every missing level of a/b/c in one call.
    Sistema::criarPasta(funda);
    EXPECT_TRUE(QFileInfo(funda).isDir());
    Sistema::criarPasta(funda);   // already there: fine
    gravar(temp.filePath("arquivo"), "x");
    // A path through a regular file cannot become a folder, so criarPasta throws ErroSistema
    // instead of returning quietly.
    EXPECT_THROW(Sistema::criarPasta(temp.filePath("arquivo/sub")), ErroSistema);
}

TEST(Sistema, VersaoCompiladaTemQuatroNumeros)
{
    static const QRegularExpression quatro("^\\d+\\.\\d+\\.\\d+\\.\\d+$");
    EXPECT_TRUE(quatro.match(Sistema::versaoPrograma()).hasMatch()) << Sistema::versaoPrograma().toStdString();
}

TEST(Sistema, Md5EmHexadecimalMaiusculo)
{
    QTemporaryDir temp;
    struct Caso {
        QByteArray conteudo;
        QString md5;
    };
    const Caso casos[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {QByteArray("a\r\nb\x00\xff", 6), ""},   // filled in below from an independent tool
    };
    int i = 0;
    for (const Caso &c : casos) {
        const QString caminho = temp.filePath(QString::number(i++));
        gravar(caminho, c.conteudo);
        QString esperado = c.md5;
        // An empty expected digest means the value comes from the md5sum tool: the first 32
        // characters of its output are the hex digest, upper-cased to match the format of
        // md5Arquivo.
        if (esperado.isEmpty()) {
            QProcess md5sum;
            md5sum.start("md5sum", {caminho});
            ASSERT_TRUE(md5sum.waitForFinished());
            esperado = QString::fromLatin1(md5sum.readAllStandardOutput().left(32)).toUpper();
        }
        EXPECT_EQ(Sistema::md5Arquivo(caminho), esperado);
    }
    // A missing file throws rather than yielding an empty digest.
    EXPECT_THROW(Sistema::md5Arquivo(temp.filePath("naoexiste")), ErroSistema);
}

TEST(InstanciaUnica, SegundaInstanciaERecusadaAtéAPrimeiraTerminar)
{
    QTemporaryDir temp;
    // The lock lives as long as the object, in <name>.lock inside the given folder; holding it in
    // a unique_ptr lets the test release it at a chosen point.
    auto primeira = std::make_unique<InstanciaUnica>("quitanor", temp.path());
    EXPECT_FALSE(primeira->outraEmExecucao());
    EXPECT_EQ(primeira->arquivo(), temp.filePath("quitanor.lock"));
    {
        InstanciaUnica segunda("quitanor", temp.path());
        EXPECT_TRUE(segunda.outraEmExecucao());
        // Locks are per program name: a different name in the same folder is not blocked.
        InstanciaUnica outroPrograma("quitanor-demo", temp.path());
        EXPECT_FALSE(outroPrograma.outraEmExecucao());
    }
    // The refused one did not free the first one's lock.
    EXPECT_TRUE(InstanciaUnica("quitanor", temp.path()).outraEmExecucao());
    primeira.reset();
    // Destroying the holder frees the name for the next instance.
    EXPECT_FALSE(InstanciaUnica("quitanor", temp.path()).outraEmExecucao());
}

TEST(InstanciaUnica, TravaDeProcessoQueMorreuNaoImpede)
{
    QTemporaryDir temp;
    // A lock file left by a process that no longer exists (pid far above any real one).
    gravar(temp.filePath("quitanor.lock"),
           "999999999\nquitanor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // The lock file holds the pid, the program name and the host on separate lines. A recorded
    // process that is not running on this host does not block a new instance.
    InstanciaUnica inst("quitanor", temp.path());
    EXPECT_FALSE(inst.outraEmExecucao());
}

} // namespace
