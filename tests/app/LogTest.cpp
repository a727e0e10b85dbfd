// Main log, error log, the run's error list and the message box.
#include "AmbienteApp.h"
#include "app/AplicacaoQuitanor.h"
#include "app/ArquivoLog.h"
#include "app/Log.h"

namespace {
// Drives the logging functions through an AmbienteApp and checks the bytes left on disk, the run's
// error list and the message boxes shown. GravarLog writes to the main log, and also to the error
// log and ErrosExecucao when its third argument is true. GravarLogErro writes to the error log and
// the list. Every test calls abrirLogs before the first write. On disk each line is this prefix
// plus the text in Windows-1252 with a CR LF end, while ErrosExecucao keeps only the time part.
// Later tests cover unwritable files, an open ArquivoLog::Sessao, Mensagem, TrataErro and
// AplicacaoQuitanor::entregar.
const QByteArray CARIMBO = "02/03/2026 09:05:31 - ";
}

// One text goes to both logs: only the main log trims the outer blanks. The error log and
// ErrosExecucao keep the spaces and the tab exactly as given, and the list replaces the date with
// just "09:05:31 - ".
TEST(Logs, LinhasNosDoisFormatosAparadasSoNoPrincipal)
{
    AmbienteApp a;
    a.abrirLogs();
    GravarLog(a.ctx, QStringLiteral("  Ação com brancos  "), true);
    // Adds a second entry to ErrosExecucao after the one from the GravarLog call with true.
    GravarLogErro(a.ctx, QStringLiteral("\tsó erro "));

    EXPECT_EQ(CARIMBO + b1252(QStringLiteral("Ação com brancos")) + "\r\n",
              lerBytes(a.ctx.LogPrincipal.caminho()));
    EXPECT_EQ(CARIMBO + b1252(QStringLiteral("  Ação com brancos  ")) + "\r\n" + CARIMBO
                  + b1252(QStringLiteral("\tsó erro ")) + "\r\n",
              lerBytes(a.ctx.LogErros.caminho()));
    EXPECT_EQ(QStringList({QStringLiteral("09:05:31 -   Ação com brancos  "), QStringLiteral("09:05:31 - \tsó erro ")}),
              a.ctx.ErrosExecucao);
    // Windows-1252 on disk: one byte per accented letter.
    EXPECT_TRUE(lerBytes(a.ctx.LogPrincipal.caminho()).contains("A\xE7\xE3o"));
}

TEST(Logs, ConteudoAnteriorSeguidoDeLinhaEmBranco)
{
    // What the file held before the run -> what it holds after one line: the old lines with
    // CR LF ends, one empty line, the new line.
    struct Caso { const char *nome; QByteArray antes; QByteArray depoisAntigo; };
    const Caso casos[] = {
        {"CR LF", "linha 1\r\nlinha 2\r\n", "linha 1\r\nlinha 2\r\n"},
        {"sem quebra final", "linha 1\r\nlinha 2", "linha 1\r\nlinha 2\r\n"},
        {"so LF", "linha 1\nlinha 2\n", "linha 1\r\nlinha 2\r\n"},
        {"CR solto e vazias", "a\rb\r\n\r\nc", "a\r\nb\r\n\r\nc\r\n"},
        {"arquivo vazio", "", ""},
    };
    // Both files get the same old bytes before abrirLogs, so both must be rewritten the same way.
    // Only "nova" reaches the error log, because only that call passes true.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteApp a;
        gravarBytes(a.caminho("programa/Quitanor.log"), c.antes);
        gravarBytes(a.caminho("dados/Quitanor_erros.log"), c.antes);
        a.abrirLogs();
        GravarLog(a.ctx, QStringLiteral("nova"), true);
        GravarLog(a.ctx, QStringLiteral("outra"));
        // The blank separator comes once, before the run's first line: "outra" follows "nova" with
        // no blank line between them.
        const QByteArray novaPrincipal = CARIMBO + "nova\r\n" + CARIMBO + "outra\r\n";
        // Worked case "arquivo vazio": an existing empty file ends up as "\r\n" followed by the
        // new lines, so it still gets the separator.
        EXPECT_EQ(c.depoisAntigo + "\r\n" + novaPrincipal, lerBytes(a.ctx.LogPrincipal.caminho()));
        EXPECT_EQ(c.depoisAntigo + "\r\n" + CARIMBO + "nova\r\n", lerBytes(a.ctx.LogErros.caminho()));
    }
}

// Unlike the empty existing file above, a missing file starts with the first line. The error log
// is not created at all when nothing is written to it.
TEST(Logs, ArquivoNovoNaoComecaComLinhaEmBranco)
{
    AmbienteApp a;
    a.abrirLogs();
    GravarLog(a.ctx, QStringLiteral("primeira"));
    EXPECT_EQ(CARIMBO + "primeira\r\n", lerBytes(a.ctx.LogPrincipal.caminho()));
    EXPECT_FALSE(QFile::exists(a.ctx.LogErros.caminho()));
}

// An LF inside the text becomes CR LF, and the prefix appears only before the first of the two
// lines.
TEST(Logs, QuebraDentroDoTextoGravadaComoCRLF)
{
    AmbienteApp a;
    a.abrirLogs();
    GravarLogErro(a.ctx, QStringLiteral("primeira\nsegunda"));
    EXPECT_EQ(CARIMBO + "primeira\r\nsegunda\r\n", lerBytes(a.ctx.LogErros.caminho()));
}

// A log that cannot be written shows one ERRO box per failure streak. It keeps the failed lines in
// memory and writes them in order once the file works again.
TEST(Logs, ArquivoQueNaoPodeSerGravadoAvisaUmaVezEGuardaAsLinhas)
{
    AmbienteApp a;
    a.abrirLogs();
    // A folder where the file should be: no user, not even root, can write it.
    const QString principal = a.ctx.LogPrincipal.caminho();
    ASSERT_TRUE(QDir().mkpath(principal));

    GravarLog(a.ctx, QStringLiteral("um"));
    GravarLog(a.ctx, QStringLiteral("dois"));
    GravarLog(a.ctx, QStringLiteral("três"));

    // Three failing writes, but only the first one shows a message; the other two are silent.
    const auto msgs = a.interacao.mensagens();
    ASSERT_EQ(1, msgs.size());
    EXPECT_EQ(QStringLiteral("ERRO"), msgs[0].titulo);
    EXPECT_TRUE(msgs[0].texto.startsWith(QStringLiteral("Erro ao salvar o LOG: "))) << msgs[0].texto.toStdString();
    // The failure went to the error log.
    EXPECT_TRUE(lerBytes(a.ctx.LogErros.caminho()).startsWith(CARIMBO + "Erro ao salvar o LOG: "));

    // Once the file can be written, every kept line goes out, in order.
    ASSERT_TRUE(QDir().rmdir(principal));
    // The first write that succeeds sends "um", "dois" and "três" before "quatro". There is no
    // leading blank line because the file did not exist.
    GravarLog(a.ctx, QStringLiteral("quatro"));
    EXPECT_EQ(CARIMBO + "um\r\n" + CARIMBO + "dois\r\n" + CARIMBO + b1252(QStringLiteral("três")) + "\r\n" + CARIMBO
                  + "quatro\r\n",
              lerBytes(principal));
    // The recovery itself shows no message.
    EXPECT_EQ(1, a.interacao.mensagens().size());

    // A new failure after a success is reported again.
    QFile::remove(principal);
    // After a success the silence ends, so this new failure shows a second box.
    ASSERT_TRUE(QDir().mkpath(principal));
    GravarLog(a.ctx, QStringLiteral("cinco"));
    EXPECT_EQ(2, a.interacao.mensagens().size());
}

// Both logs fail at once: each log shows its own failure once, and the writes do not keep
// reporting each other's failures.
TEST(Logs, OsDoisLogsComFalhaNaoEntramEmLaco)
{
    AmbienteApp a;
    a.abrirLogs();
    ASSERT_TRUE(QDir().mkpath(a.ctx.LogPrincipal.caminho()));
    ASSERT_TRUE(QDir().mkpath(a.ctx.LogErros.caminho()));

    GravarLog(a.ctx, QStringLiteral("x"), true);
    GravarLogErro(a.ctx, QStringLiteral("y"));
    GravarLog(a.ctx, QStringLiteral("z"), true);

    // Only two boxes for three failing calls: one for the main log and one for the error log.
    const QStringList textos = a.interacao.textos();
    ASSERT_EQ(2, textos.size()) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Erro ao salvar o LOG: ")));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Erro ao salvar o LOG de ERROS: ")));
    // The run's error list still has every error.
    ASSERT_EQ(4, a.ctx.ErrosExecucao.size()) << a.ctx.ErrosExecucao.join(" | ").toStdString();
    // The main log's failure is recorded ahead of "x" itself. The error log's own failure never
    // enters ErrosExecucao, which is why there are four entries and not five.
    EXPECT_TRUE(a.ctx.ErrosExecucao[0].startsWith(QStringLiteral("09:05:31 - Erro ao salvar o LOG: ")));
    EXPECT_EQ(QStringLiteral("09:05:31 - x"), a.ctx.ErrosExecucao[1]);
    EXPECT_EQ(QStringLiteral("09:05:31 - y"), a.ctx.ErrosExecucao[2]);
    EXPECT_EQ(QStringLiteral("09:05:31 - z"), a.ctx.ErrosExecucao[3]);
}

TEST(Logs, SessaoDeixaOArquivoAbertoSemPerderNemSobreporLinhas)
{
    AmbienteApp a;
    // An old log with LF ends: the first save of the run writes it whole again (a new file).
    gravarBytes(a.caminho("programa/Quitanor.log"), "antiga\n");
    a.abrirLogs();
    const QString principal = a.ctx.LogPrincipal.caminho();
    {
        // While the Sessao lives, the main log file is held between writes. The old content with
        // LF ends is rewritten once with CR LF ends and a blank separator.
        ArquivoLog::Sessao sessao(a.ctx.LogPrincipal);
        GravarLog(a.ctx, QStringLiteral("um"));
        // Each line is on disk as soon as it is logged, not when the run ends.
        EXPECT_EQ(QByteArray("antiga\r\n\r\n") + CARIMBO + "um\r\n", lerBytes(principal));
        // Each write must add at the current end of the file, so bytes added by another writer
        // land between "dois" and "três".
        GravarLog(a.ctx, QStringLiteral("dois"));
        // Another process appends meanwhile (a screen and a windowless run on one log).
        QFile outro(principal);
        ASSERT_TRUE(outro.open(QIODevice::WriteOnly | QIODevice::Append));
        outro.write("de outro processo\r\n");
        outro.close();
        GravarLog(a.ctx, QStringLiteral("três"));
        EXPECT_EQ(QByteArray("antiga\r\n\r\n") + CARIMBO + "um\r\n" + CARIMBO + "dois\r\nde outro processo\r\n"
                      + CARIMBO + b1252(QStringLiteral("três")) + "\r\n",
                  lerBytes(principal));

        // A file that cannot be written during the run is reported as without a run, and the
        // lines kept go out once it can.
        QFile::remove(principal);
        // A failure during the Sessao acts as it does without one: a single box, and the lines are
        // kept.
        ASSERT_TRUE(QDir().mkpath(principal));
        GravarLog(a.ctx, QStringLiteral("quatro"));
        GravarLog(a.ctx, QStringLiteral("cinco"));
        ASSERT_EQ(1, a.interacao.mensagens().size());
        EXPECT_TRUE(a.interacao.mensagens()[0].texto.startsWith(QStringLiteral("Erro ao salvar o LOG: ")));
        ASSERT_TRUE(QDir().rmdir(principal));
        GravarLog(a.ctx, QStringLiteral("seis"));
        // The lines kept during the failure go to a new file with no old content and no leading
        // blank line.
        EXPECT_EQ(CARIMBO + "quatro\r\n" + CARIMBO + "cinco\r\n" + CARIMBO + "seis\r\n", lerBytes(principal));
    }
    // After the run the log is written as before.
    GravarLog(a.ctx, QStringLiteral("sete"));
    // After the Sessao ends, "sete" is appended right after "seis". Only the end is checked
    // because the start was checked above.
    EXPECT_TRUE(lerBytes(principal).endsWith(CARIMBO + "seis\r\n" + CARIMBO + "sete\r\n"));
}

// Each code selects the buttons and the default answer, as listed in the table. Every box gets the
// title "Atenção" when none is given, and each box beeps once.
TEST(Mensagem, BotoesPadraoETitulo)
{
    struct Caso { int codigo; Botoes botoes; int padrao; };
    const Caso casos[] = {
        {0, Botoes::Ok, 0},
        {-1, Botoes::Ok, 0},
        {-2, Botoes::SimNao, Resposta::Nao},
        {-3, Botoes::SimNao, Resposta::Sim},
        {-9, Botoes::SimNao, Resposta::Sim},
        {4, Botoes::SimNao, Resposta::Sim},
        {4 | 0x100, Botoes::SimNao, Resposta::Nao},
        {1, Botoes::OkCancelar, Resposta::Ok},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        AmbienteApp a;
        // Queues an answer for the box to use, so the dialog never waits for input.
        a.interacao.responder(Resposta::Sim);
        Mensagem(a.ctx, QStringLiteral("texto"), {}, c.codigo);
        const auto m = a.interacao.mensagens();
        ASSERT_EQ(1, m.size());
        EXPECT_EQ(QStringLiteral("Atenção"), m[0].titulo);
        EXPECT_EQ(c.botoes, m[0].botoes);
        EXPECT_EQ(c.padrao, m[0].padrao);
        EXPECT_EQ(1, a.interacao.bipes());
    }
}

TEST(Mensagem, RespostaDaPerguntaVoltaAoChamador)
{
    AmbienteApp a;
    a.interacao.responder(Resposta::Sim).responder(Resposta::Nao);
    // The call returns the queued answer, not the default button. Code -2 defaults to Nao but
    // returns the queued Sim, and -3 returns the queued Nao.
    EXPECT_EQ(Resposta::Sim, Mensagem(a.ctx, QStringLiteral("Continuar?"), {}, -2));
    EXPECT_EQ(Resposta::Nao, Mensagem(a.ctx, QStringLiteral("Continuar?"), {}, -3));
    // Both queued answers are used up by now, and the plain Ok box returns Resposta::Ok.
    EXPECT_EQ(Resposta::Ok, Mensagem(a.ctx, QStringLiteral("Aviso")));
}

// Only the exact title "ERRO" also writes to the error log. Lowercase "erro", "Atenção" and an
// empty title reach the main log only. A false log argument writes to neither file.
TEST(Mensagem, RegistroConformeTituloESinal)
{
    struct Caso { const char *titulo; bool log; bool noPrincipal; bool noErros; };
    const Caso casos[] = {
        {"ERRO", true, true, true},
        {"Atenção", true, true, false},
        {"", true, true, false},
        {"erro", true, true, false},
        {"ERRO", false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.titulo) + (c.log ? " com log" : " sem log"));
        AmbienteApp a;
        a.abrirLogs();
        Mensagem(a.ctx, QStringLiteral("falhou"), QString::fromUtf8(c.titulo), 0, c.log);
        EXPECT_EQ(c.noPrincipal, lerBytes(a.ctx.LogPrincipal.caminho()).contains("falhou"));
        EXPECT_EQ(c.noErros, lerBytes(a.ctx.LogErros.caminho()).contains("falhou"));
    }
}

// A 5003-character text and a 1500-character title reach the box whole.
TEST(Mensagem, TextoETituloLongosNaoSaoCortados)
{
    AmbienteApp a;
    const QString texto = QString(5000, u'x') + QStringLiteral("fim");
    const QString titulo = QString(1500, u't');
    Mensagem(a.ctx, texto, titulo);
    ASSERT_EQ(1, a.interacao.mensagens().size());
    EXPECT_EQ(texto, a.interacao.mensagens()[0].texto);
    EXPECT_EQ(titulo, a.interacao.mensagens()[0].titulo);
}

// The box adds "Ocorreu um erro: " before the text and uses the title ERRO. Both logs get the bare
// text.
TEST(TrataErro, RegistraNosDoisLogsEMostra)
{
    AmbienteApp a;
    a.abrirLogs();
    TrataErro(a.ctx, QStringLiteral("disco cheio"));
    ASSERT_EQ(1, a.interacao.mensagens().size());
    EXPECT_EQ(QStringLiteral("Ocorreu um erro: disco cheio"), a.interacao.mensagens()[0].texto);
    EXPECT_EQ(QStringLiteral("ERRO"), a.interacao.mensagens()[0].titulo);
    EXPECT_EQ(CARIMBO + "disco cheio\r\n", lerBytes(a.ctx.LogPrincipal.caminho()));
    EXPECT_EQ(CARIMBO + "disco cheio\r\n", lerBytes(a.ctx.LogErros.caminho()));
}

TEST(TrataErro, ErroQueChegaAoLacoDeEventos)
{
    AmbienteApp a;
    a.abrirLogs();
    // entregar runs the callable and returns its result. A thrown exception is shown with the
    // "Ocorreu um erro: " prefix, and false is returned.
    EXPECT_FALSE(AplicacaoQuitanor::entregar(&a.ctx, []() -> bool { throw ErroBanco(QStringLiteral("Tabela ausente.")); }));
    // A throw of something that is not an exception object is shown as "erro desconhecido".
    EXPECT_FALSE(AplicacaoQuitanor::entregar(&a.ctx, []() -> bool { throw 42; }));
    EXPECT_TRUE(AplicacaoQuitanor::entregar(&a.ctx, [] { return true; }));
    const QStringList textos = a.interacao.textos();
    ASSERT_EQ(2, textos.size());
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ocorreu um erro: Tabela ausente."))) << textos[0].toStdString();
    EXPECT_EQ(QStringLiteral("Ocorreu um erro: erro desconhecido"), textos[1]);
    EXPECT_TRUE(lerBytes(a.ctx.LogErros.caminho()).contains("Tabela ausente."));
    // Before the start-up installed the handler nothing is shown (the text goes to stderr).
    EXPECT_FALSE(AplicacaoQuitanor::entregar(nullptr, []() -> bool { throw std::runtime_error("cedo"); }));
    EXPECT_EQ(2, a.interacao.textos().size());
}
