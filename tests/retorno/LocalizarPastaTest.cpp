// The search for the folder holding return files: the first hit in depth, names compared
// without case, excluded names and the recycle bin passed over, no circles through symbolic
// links, unreadable folders simply empty.
#include "../comum/ImprimirQt.h"
#include "retorno/LocalizarPasta.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Creates the parent folders first, because QFile::open does not create missing folders. An empty
// file is enough for these tests. The ASSERT inside this void helper ends only the helper, so a
// failed open is reported but the test goes on.
void criarArquivo(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(LocalizarPasta, AchaAPastaDoArquivoSemDiferencaDeMaiusculas)
{
    QTemporaryDir temp;
    const QString raiz = temp.path();
    criarArquivo(raiz + QStringLiteral("/docs/leia.txt"));
    criarArquivo(raiz + QStringLiteral("/banco/retornos/cb0101.RET"));
    criarArquivo(raiz + QStringLiteral("/banco/retornos/outro.ret"));

    const struct {
        const char *parte, *extensao;
        bool recursivo;
        QString esperado;
    } casos[] = {
        {"cb", "ret", true, raiz + QStringLiteral("/banco/retornos")},
        {"CB", ".RET", true, raiz + QStringLiteral("/banco/retornos")},
        {"cn", "ret", true, QString()},
        {"cb", "rem", true, QString()},
        {"cb", "ret", false, QString()},   // only the start folder itself
        {"leia", "txt", true, raiz + QStringLiteral("/docs")},
    };
    // Each row runs the same tree. Both the name prefix and the extension must match: "cn" and
    // "rem" find nothing. Case and a leading dot in the extension do not matter. Without recursion
    // the search from the root fails, since every file lies one or two folders down.
    for (const auto &c : casos)
        EXPECT_EQ(c.esperado, LocalizarPasta(QString::fromLatin1(c.parte), QString::fromLatin1(c.extensao), raiz, {},
                                             c.recursivo))
            << c.parte << " " << c.extensao << " " << c.recursivo;

    // The start folder is returned as passed.
    EXPECT_EQ(raiz + QStringLiteral("/banco/retornos/"),
              LocalizarPasta(QStringLiteral("cb"), QStringLiteral("ret"), raiz + QStringLiteral("/banco/retornos/"), {},
                             false));
}

TEST(LocalizarPasta, PulaNomesExcluidosEALixeira)
{
    QTemporaryDir temp;
    const QString raiz = temp.path();
    criarArquivo(raiz + QStringLiteral("/DATA/cn1.ret"));
    criarArquivo(raiz + QStringLiteral("/$RECYCLE.BIN/cn2.ret"));
    // The excluded path's last name "Data" matches the folder DATA without case. So the empty
    // result shows that the search also passed over the recycle bin, the only other folder holding
    // a "cn" file.
    EXPECT_EQ(QString(), LocalizarPasta(QStringLiteral("cn"), QStringLiteral("ret"), raiz,
                                        QStringLiteral("/home/user/.local/share/Data"), true));
    EXPECT_EQ(raiz + QStringLiteral("/DATA"), LocalizarPasta(QStringLiteral("cn"), QStringLiteral("ret"), raiz, {}, true));
}

TEST(LocalizarPasta, NaoEntraEmLinksSimbolicosNemEmPastasIlegiveis)
{
    QTemporaryDir temp;
    const QString raiz = temp.path();
    QDir().mkpath(raiz + QStringLiteral("/a/b"));
    // A link back to the start: following it would never end.
    ASSERT_TRUE(QFile::link(raiz, raiz + QStringLiteral("/a/b/volta")));
    ASSERT_TRUE(QFile::link(raiz + QStringLiteral("/a"), raiz + QStringLiteral("/a/b/irma")));
    // Both links point at ancestors of the start folder. An empty result that comes back at all
    // shows that neither link was entered.
    EXPECT_EQ(QString(), LocalizarPasta(QStringLiteral("cn"), QStringLiteral("ret"), raiz, {}, true));

    criarArquivo(raiz + QStringLiteral("/fechada/cn3.ret"));
    criarArquivo(raiz + QStringLiteral("/z/cn4.ret"));
    // With no permissions a non-root user cannot list the folder, so the search treats it as
    // empty. The permissions are restored right after the call so that QTemporaryDir can remove
    // the tree.
    QFile::setPermissions(raiz + QStringLiteral("/fechada"), QFileDevice::Permissions());
    const QString achada = LocalizarPasta(QStringLiteral("cn"), QStringLiteral("ret"), raiz, {}, true);
    QFile::setPermissions(raiz + QStringLiteral("/fechada"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0)
        // root reads every folder: either folder may come first.
        EXPECT_TRUE(achada == raiz + QStringLiteral("/fechada") || achada == raiz + QStringLiteral("/z")) << achada.toStdString();
    else
        EXPECT_EQ(raiz + QStringLiteral("/z"), achada);
}

TEST(LocalizarPasta, ProcessaEventosEntreEntradas)
{
    QTemporaryDir temp;
    criarArquivo(temp.path() + QStringLiteral("/x/um.txt"));
    criarArquivo(temp.path() + QStringLiteral("/x/dois.txt"));
    int chamadas = 0;
    // The expected 3 equals the number of entries below the start folder: the folder x and its two
    // files.
    LocalizarPasta(QStringLiteral("cn"), QStringLiteral("ret"), temp.path(), {}, true, [&] { ++chamadas; });
    EXPECT_EQ(3, chamadas);
}

} // namespace
