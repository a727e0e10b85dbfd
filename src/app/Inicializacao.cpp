/*
 * Runs the program's start-up before the login and the beneficiary check after it. IniciarAteLogin
 * follows numbered steps and stores each result in the shared Contexto: the instance lock, the
 * program folder, the version, the main log, the settings, the data folder, the host database, the
 * error log and the error handler. It then runs the checks that can stop the program and ends with
 * ConfigurarSessao. Later steps read what earlier ones set; PastaDados, for one, decides the error
 * log, the table checks, MultiLoja, IniQEL and the session setup. VerificarCedente reads the
 * beneficiary fields from the store row or from the host's settings file.
 */
#include "app/Inicializacao.h"
#include "app/Contexto.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "base/Textos.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString semSeparadorFinal(QString pasta)
{
    // Only one trailing separator is removed: "/a//" becomes "/a/".
    if (pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        pasta.chop(1);
    return pasta;
}

// Folder part of a path (up to its last separator), as the uninstall entry gives a program path.
QString pastaDoCaminho(const QString &caminho)
{
    const qsizetype i = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return i < 0 ? QString() : caminho.left(i + 1);
}

bool tabelaExiste(Contexto &ctx, const QString &tabela)
{
    // False whenever no database is open, so callers need no separate check.
    return ctx.BancoDados && ctx.BancoDados->tabelaExiste(tabela);
}

// The folder's qel.ini names a database server (or a section that could not be read).
bool bancoNoServidor(const QString &pastaDados)
{
    try {
        // Only ErroBanco is handled here; other exceptions go up to the try block in
        // IniciarAteLogin.
        return ConfiguracaoBanco::daPasta(pastaDados).motor == MotorBanco::PostgreSQL;
    } catch (const ErroBanco &) {
        return true;
    }
}

} // namespace

void LocalizarPastaDados(const RaizesSistema &raizes, QString &pastaInstalacao, QString &pastaDados)
{
    pastaInstalacao.clear();
    pastaDados.clear();

    const auto desinstalar = Sistema::lerRegistro(raizes, QString::fromLatin1(Sistema::CHAVE_UNINSTALL_QEL),
                                                  QStringLiteral("UninstallString"));
    if (desinstalar)
        pastaInstalacao = semSeparadorFinal(pastaDoCaminho(*desinstalar));

    // Used only when the uninstall entry gave no folder.
    if (pastaInstalacao.isEmpty() && !Funcoes::ArquivoNaPasta(raizes.zeziri, QStringLiteral("qel.dll")).isEmpty())
        pastaInstalacao = raizes.zeziri;
    if (pastaInstalacao.isEmpty())
        return;

    const QString rotas = Funcoes::ArquivoNaPasta(pastaInstalacao, QStringLiteral("ROTAS.INI"));
    // The installation folder is the default when the key is missing; an empty value is caught
    // just below.
    if (!rotas.isEmpty())
        pastaDados = ArquivoIni(rotas).lerTexto(QStringLiteral("Geral"), QStringLiteral("Rota"), pastaInstalacao);
    if (pastaDados.isEmpty())
        pastaDados = pastaInstalacao;
    // Both folders end up without a trailing separator.
    pastaDados = semSeparadorFinal(pastaDados);
}

bool ConfigurarSessao(Contexto &ctx)
{
    for (const char *nome : {"paradox.lck", "pdoxusrs.lck", "paradox.net"}) {
        // Joined by plain concatenation, so PastaTemp is taken to end with its separator.
        const QString caminho = ctx.PastaTemp + QString::fromLatin1(nome);
        if (QFile::exists(caminho))
            QFile::remove(caminho);
    }
    try {
        // A database that is already open is kept; only a failed open brings the message and
        // false.
        if (!ctx.BancoDados)
            ctx.abrirBancoDados();
        return true;
    } catch (const std::exception &e) {
        Mensagem(ctx,
                 QStringLiteral("Ocorreu um erro na inicialização do BDE, com a seguinte mensagem: \n\n")
                     + TextoDoErro(e) + QStringLiteral("\nPasta de dados: ") + ctx.PastaDados
                     + QStringLiteral("\n\nO sistema será finalizado."),
                 {}, 0, true);
        return false;
    }
}

bool IniciarAteLogin(Contexto &ctx, const EntradaInicio &entrada)
{
    // 1. One instance per user.
    if (entrada.instanciaUnica) {
        // The lock is stored in ctx so that it lasts for the whole run; it is released at once
        // when another instance holds it.
        ctx.Instancia = std::make_unique<InstanciaUnica>(entrada.nomePrograma, entrada.pastaTrava);
        if (ctx.Instancia->outraEmExecucao()) {
            ctx.Instancia.reset();
            Mensagem(ctx, QStringLiteral("Este módulo já está sendo executado. Tecle ALT + TAB para acessá-lo."),
                     QStringLiteral("Atenção"), 0);
            return false;
        }
    }

    // 3. The program's own folder.
    try {
        // Only ErroSistema is caught here; any other exception goes up to the caller.
        ctx.PastaPrograma = Sistema::pastaPrograma();
        Sistema::criarPasta(ctx.PastaPrograma);
    } catch (const ErroSistema &e) {
        Mensagem(ctx, e.mensagem(), QStringLiteral("ERRO"));
        return false;
    }

    // 4. Version.
    ctx.CaminhoExecutavel = entrada.caminhoExecutavel.isEmpty() ? QCoreApplication::applicationFilePath()
                                                                : entrada.caminhoExecutavel;
    uint32_t mais = 0, menos = 0;
    // When the path is not the running program, the version is empty and the start line ends with
    // an empty version.
    ctx.VersaoPrograma = Funcoes::VersaoArquivo(ctx.CaminhoExecutavel, mais, menos)
                             ? Funcoes::TextoVersao(mais, menos) : QString();

    // 5. Main log; the start line is saved with the first line logged.
    ctx.LogPrincipal.abrir(Funcoes::NaPasta(ctx.PastaPrograma, QStringLiteral("Quitanor.log")));
    ctx.LogPrincipal.acrescentar(LinhaLog(ctx.relogio.agora(), QStringLiteral("Iniciando ") + ctx.CaminhoExecutavel
                                                                    + QStringLiteral(" - Versão ") + ctx.VersaoPrograma));

    // 6. The program's settings.
    ctx.IniPrograma = std::make_unique<ArquivoIni>(Funcoes::NaPasta(ctx.PastaPrograma, QStringLiteral("Configuracoes.ini")));

    // 7-9. Data folder: the command line wins, kept as typed apart from surrounding blanks.
    LocalizarPastaDados(entrada.raizes, ctx.PastaInstalacao, ctx.PastaDados);
    const QString argumento = Textos::aparar(entrada.argumento);
    // The argument replaces only PastaDados; PastaInstalacao keeps what the host entry gave.
    if (!argumento.isEmpty())
        ctx.PastaDados = argumento;

    // 10.
    ctx.status(QStringLiteral("Pasta de dados: ") + ctx.PastaDados);
    QCoreApplication::processEvents();

    // 11. The host database, when the folder has one; TabReq.
    QString erroAbertura;
    // A failed open is not fatal here. Its text is kept for step 15, which reports it only when
    // TabEst1 is missing.
    if (!ctx.PastaDados.isEmpty() && BancoHost::existe(ctx.PastaDados)) {
        try {
            ctx.abrirBancoDados();
        } catch (const std::exception &e) {
            erroAbertura = TextoDoErro(e);
        }
    }
    // False when no database opened, so a folder without a database never counts as having TabReq.
    ctx.TemTabReq = tabelaExiste(ctx, QStringLiteral("TabReq"));

    // 12. Error log (only with a data folder: never beside the file system's root).
    ctx.ErrosExecucao.clear();
    if (!ctx.PastaDados.isEmpty())
        ctx.LogErros.abrir(Funcoes::NaPasta(ctx.PastaDados, QStringLiteral("Quitanor_erros.log")));

    // 13.
    if (entrada.instalarTrataErro)
        entrada.instalarTrataErro();

    // Steps 14 to 19 run after the error handler is installed; anything they throw goes to
    // TrataErro below.
    try {
        // 14.
        if (ctx.PastaDados.isEmpty()) {
            Mensagem(ctx, QStringLiteral("Não será possível executar este módulo porque o software QEL não está "
                                         "instalado neste computador."));
            return false;
        }
        // 15.
        if (!tabelaExiste(ctx, QStringLiteral("TabEst1"))) {
            if (!erroAbertura.isEmpty())
                GravarLog(ctx, erroAbertura, true);
            QString texto = QStringLiteral("Não será possível executar este módulo porque não existe um banco de "
                                           "dados na pasta ") + ctx.PastaDados;
            // A database server that did not answer: the user needs its own words to act.
            if (!erroAbertura.isEmpty() && bancoNoServidor(ctx.PastaDados))
                texto += QStringLiteral("\n\n") + erroAbertura;
            Mensagem(ctx, texto);
            return false;
        }
        // 16.
        ctx.MultiLoja = tabelaExiste(ctx, QStringLiteral("TabLoja"))
                        && !Funcoes::ArquivoNaPasta(ctx.PastaDados, QStringLiteral("MultiLoja.ini")).isEmpty();
        if (ctx.MultiLoja)
            GravarLog(ctx, QStringLiteral("Banco de dados MULTILOJA"));
        // 17.
        ctx.IniQEL = std::make_unique<ArquivoIni>(Sistema::arquivoDoHost(ctx.PastaDados, QStringLiteral("qel.ini")));
        // 18.
        ctx.PastaTemp = Sistema::pastaTemp();
        Sistema::criarPasta(ctx.PastaTemp);
        // 19.
        return ConfigurarSessao(ctx);
    } catch (const std::exception &e) {
        TrataErro(ctx, TextoDoErro(e));
        return false;
    }
}

ResultadoCedente VerificarCedente(Contexto &ctx, QWidget *pai)
{
    // All six fields must be filled in; the first empty one settles the answer.
    static const char *const campos[] = {"CNPJ", "Logradouro", "Bairro", "CEP", "Cidade", "Estado"};
    bool incompleto = false;
    if (ctx.MultiLoja) {
        Consulta &q = *ctx.qryLojas;
        q.limpar();
        q.adicionar(QStringLiteral("select * from tabloja where controle=:pLoja"));
        q.setInteiro(QStringLiteral("pLoja"), ctx.LojaId);
        q.abrir();
        // Exactly one row is expected; no row or duplicate rows both end the program.
        if (q.quantidade() != 1) {
            q.fechar();
            Mensagem(ctx, QStringLiteral("ERRO! Não foram localizadas as informações do cedente em TabLoja.db"),
                     QStringLiteral("ERRO"), 0, true);
            return ResultadoCedente::EncerrarProcesso;
        }
        for (const char *c : campos)
            if (q.campo(QString::fromLatin1(c)).paraTexto().isEmpty()) {
                incompleto = true;
                break;
            }
        q.fechar();
    } else {
        for (const char *c : campos)
            if (Textos::aparar(ctx.IniQEL->lerTexto(QStringLiteral("Geral"), QString::fromLatin1(c))).isEmpty()) {
                incompleto = true;
                break;
            }
    }
    if (!incompleto)
        return ResultadoCedente::Completo;

    QString texto = QStringLiteral("Para utilizar este módulo, é necessário preencher todos os dados da empresa (Cedente)");
    // Users below level 3 are told they cannot fix it. Level 3 and above are shown the
    // configuration screen when one is registered.
    if (ctx.NivelAcesso < 3)
        texto += QStringLiteral(", porém seu nível de acesso não permite fazer esta configuração");
    texto += u'.';
    Mensagem(ctx, texto, QStringLiteral("Atenção"));
    if (ctx.NivelAcesso >= 3 && ctx.telas.configCedente.abrir)
        ctx.telas.configCedente.abrir(ctx, pai);
    // Incompleto is returned even when the screen was opened; the data are not checked again.
    return ResultadoCedente::Incompleto;
}
