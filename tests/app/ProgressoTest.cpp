// The progress of long work as the screens and the runs without a window show it: a screen's
// bar with the part and "n de N", and the terminal line that a run rewrites, which a file or a
// pipe never gets.
#include "app/BarraProgresso.h"
#include "app/LinhaComando.h"
#include <QProgressBar>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

TEST(BarraProgresso, ParteENDeNNaBarra)
{
    QProgressBar barra;
    barra.hide();
    BarraProgresso b(&barra);
    b.iniciar(QStringLiteral("Gerando registros"), 1500);
    EXPECT_FALSE(barra.isHidden());
    EXPECT_EQ(1500, barra.maximum());
    EXPECT_EQ(0, barra.value());
    EXPECT_EQ(QStringLiteral("Gerando registros 0 de 1.500 (0%)"), barra.text());
    b.avancar();
    std::this_thread::sleep_for(std::chrono::milliseconds(Progresso::INTERVALO_MS + 50));
    b.avancar();
    EXPECT_EQ(2, barra.value());
    EXPECT_EQ(QStringLiteral("Gerando registros 2 de 1.500 (0%)"), barra.text());
    b.definir(1500);
    EXPECT_EQ(QStringLiteral("Gerando registros 1.500 de 1.500 (100%)"), barra.text());
    b.ocultar();
    EXPECT_TRUE(barra.isHidden());
}

// Everything the terminal received so far (the writer's end closed, or nothing more to come).
QByteArray lerTerminal(int mestre)
{
    QByteArray lido;
    char bloco[4096];
    for (;;) {
        const ssize_t n = ::read(mestre, bloco, sizeof bloco);
        if (n <= 0)
            break;
        lido.append(bloco, n);
    }
    return lido;
}

TEST(LinhaProgresso, NoTerminalUmaLinhaReescritaQueAsMensagensNaoQuebram)
{
    int mestre = -1, escravo = -1;
    ASSERT_EQ(0, ::openpty(&mestre, &escravo, nullptr, nullptr, nullptr));
    FILE *terminal = ::fdopen(escravo, "w");
    ASSERT_NE(nullptr, terminal);
    {
        LinhaComando::LinhaProgresso linha(terminal);
        ASSERT_TRUE(linha.ativa());
        linha.iniciar(QStringLiteral("Processando"), 60001);
        linha.avancar(1234);
        // No further step: the line is redrawn by itself within half a second.
        std::this_thread::sleep_for(700ms);
        LinhaComando::escrever(terminal, QStringLiteral("Atenção: uma mensagem\n"));
        linha.definir(60001);
        LinhaComando::escrever(terminal, QStringLiteral("Depois da parte\n"));
    }
    std::fclose(terminal);
    // The terminal turns each line feed into CR LF.
    const QString visto = QString::fromLocal8Bit(lerTerminal(mestre));
    ::close(mestre);
    const QString apagar = QStringLiteral("\r\x1b[K");
    EXPECT_TRUE(visto.startsWith(apagar + QStringLiteral("Processando 0 de 60.001 (0%)"))) << visto.toStdString();
    EXPECT_TRUE(visto.contains(apagar + QStringLiteral("Processando 1.234 de 60.001 (2%)"))) << visto.toStdString();
    // The message takes the line away, is written on a line of its own, and the line comes back.
    EXPECT_TRUE(visto.contains(apagar + QStringLiteral("Atenção: uma mensagem\r\n") + apagar
                               + QStringLiteral("Processando 1.234 de 60.001 (2%)")))
        << visto.toStdString();
    // The end of the part: its final state stays on its line; what comes next starts below.
    EXPECT_TRUE(visto.endsWith(apagar + QStringLiteral("Processando 60.001 de 60.001 (100%)\r\nDepois da parte\r\n")))
        << visto.toStdString();
}

TEST(LinhaProgresso, ArquivoOuCanoNaoRecebemNada)
{
    FILE *arquivo = std::tmpfile();
    ASSERT_NE(nullptr, arquivo);
    {
        LinhaComando::LinhaProgresso linha(arquivo);
        EXPECT_FALSE(linha.ativa());
        linha.iniciar(QStringLiteral("Processando"), 10);
        linha.avancar(5);
        std::this_thread::sleep_for(300ms);
        LinhaComando::escrever(arquivo, QStringLiteral("Atenção: uma linha\n"));
        linha.concluir();
    }
    std::rewind(arquivo);
    char conteudo[256] = {};
    const size_t n = std::fread(conteudo, 1, sizeof conteudo - 1, arquivo);
    std::fclose(arquivo);
    EXPECT_EQ(std::string("Atenção: uma linha\n"), std::string(conteudo, n));

    int fd[2];
    ASSERT_EQ(0, ::pipe(fd));
    FILE *cano = ::fdopen(fd[1], "w");
    {
        LinhaComando::LinhaProgresso linha(cano);
        EXPECT_FALSE(linha.ativa());
        linha.iniciar(QStringLiteral("Processando"), 10);
        linha.concluir();
    }
    std::fclose(cano);
    char c;
    EXPECT_EQ(0, ::read(fd[0], &c, 1)) << "nothing was written to the pipe";
    ::close(fd[0]);
}

} // namespace
