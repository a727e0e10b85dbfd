/*
 * Shared machinery for the command-line runs. It covers argument parsing against a Formato, a
 * progress line that a background thread redraws on the terminal, console output that pauses that
 * line, and a lock per data folder and kind of run. executar chains parsing, the lock, the
 * window's start-up, the login, the beneficiary check and the run's body. Console writes from the
 * run and from the redraw thread all go through the g_console mutex. g_linha points to the
 * progress line that PausaLinha must step around.
 */
#include "app/LinhaComando.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/Log.h"
#include "app/Login.h"
#include "plataforma/Sistema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include "base/Progresso.h"
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace LinhaComando {

namespace {

void erro(const QString &texto)
{
    // Written in the local 8-bit encoding and flushed at once, so errors appear before any later
    // output.
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Reads the fixed options --dados, --usuario, --senha and --sim, the value options listed in
// formato.opcoes, and up to formato.posicionais bare arguments. With posicionais 1, "--dados x
// --usuario u --senha p a.txt" gives dados x and posicionais [a.txt]; a second bare argument is
// rejected as unknown.
std::optional<Argumentos> lerSemUso(const QStringList &lista, const Formato &formato)
{
    Argumentos a;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QString &op = lista[i];
        auto valor = [&](QString &destino) {
            // A value may not start with "--", so "--dados --usuario" reports the value of --dados
            // as missing.
            if (i + 1 >= lista.size() || lista[i + 1].startsWith(QLatin1String("--"))) {
                erro(QStringLiteral("Falta o valor de %1.").arg(op));
                return false;
            }
            // The pre-increment consumes the value, so the loop does not read it again as an
            // option.
            destino = lista[++i];
            return true;
        };
        bool ok = true;
        if (op == QLatin1String("--dados")) ok = valor(a.dados);
        else if (op == QLatin1String("--usuario")) ok = valor(a.usuario);
        else if (op == QLatin1String("--senha")) ok = valor(a.senha);
        else if (op == QLatin1String("--sim")) a.sim = true;
        else if (formato.opcoes.contains(op)) ok = valor(a.opcoes[op]);
        else if (op.startsWith(QLatin1String("--")) || a.posicionais.size() >= formato.posicionais) {
            erro(QStringLiteral("Argumento desconhecido: %1").arg(op));
            ok = false;
        } else
            a.posicionais << op;
        if (!ok) return std::nullopt;
    }
    QStringList faltam;
    // Only --dados is trimmed before the emptiness test; a user or password made of blanks counts
    // as given.
    if (a.dados.trimmed().isEmpty()) faltam << QStringLiteral("--dados");
    if (a.usuario.isEmpty()) faltam << QStringLiteral("--usuario");
    if (a.senha.isEmpty()) faltam << QStringLiteral("--senha");
    if (!faltam.isEmpty()) {
        erro(QStringLiteral("Faltam os argumentos: %1.").arg(faltam.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    if (a.posicionais.size() < formato.posicionais) {
        erro(QStringLiteral("Falta o arquivo a processar."));
        return std::nullopt;
    }
    // validar runs last, only on a list already complete; a non-empty result is the reason shown.
    if (formato.validar) {
        const QString motivo = formato.validar(a);
        if (!motivo.isEmpty()) {
            erro(motivo);
            return std::nullopt;
        }
    }
    return a;
}

} // namespace

std::optional<Argumentos> ler(const QStringList &lista, const Formato &formato)
{
    auto a = lerSemUso(lista, formato);
    // Every failure prints its own message first, then the usage text.
    if (!a) erro(formato.uso);
    return a;
}

// ---- the progress line ------------------------------------------------------------------

namespace {
// The console is shared by the run and the thread that redraws its progress line.
std::mutex g_console;
LinhaProgresso *g_linha = nullptr;   // the line on the terminal, when there is one

// The redraw thread wakes at least every 250 ms, or sooner when notified.
constexpr auto REDESENHO = std::chrono::milliseconds(250);
// A carriage return followed by the terminal sequence that erases to the end of the line.
const char *const APAGAR_LINHA = "\r\x1b[K";
} // namespace

struct LinhaProgresso::Estado {
    Progresso progresso;
    bool mostrando = false;   // a part started and not ended: its line is on the terminal
    bool parar = false;
    std::condition_variable sinal;
    std::thread redesenho;
};

// Holds the console for a line written between two drawings of the progress line: takes the
// line away before, puts it back after.
class PausaLinha {
public:
    // The mutex is locked in the initializer and held until the destructor ends, so the line is
    // erased, the caller writes, and the line is redrawn without the redraw thread in between.
    PausaLinha() : m_trava(g_console)
    {
        if (g_linha && g_linha->m_estado->mostrando) {
            std::fputs(APAGAR_LINHA, g_linha->m_saida);
            std::fflush(g_linha->m_saida);
        }
    }
    ~PausaLinha()
    {
        if (g_linha && g_linha->m_estado->mostrando)
            g_linha->redesenhar();
    }

private:
    std::lock_guard<std::mutex> m_trava;
};

LinhaProgresso::LinhaProgresso(FILE *saida, std::optional<bool> terminal)
    : m_saida(saida), m_ativa(terminal.value_or(::isatty(::fileno(saida)) == 1)), m_estado(std::make_unique<Estado>())
{
    if (!m_ativa)
        return;
    {
        std::lock_guard<std::mutex> trava(g_console);
        // Set under the mutex because PausaLinha and the destructor read g_linha while holding it.
        g_linha = this;
    }
    m_estado->redesenho = std::thread([this] {
        // The thread holds g_console except while it waits; wait_for releases the mutex during the
        // pause.
        std::unique_lock<std::mutex> trava(g_console);
        while (!m_estado->parar) {
            m_estado->sinal.wait_for(trava, REDESENHO);
            if (!m_estado->parar && m_estado->mostrando)
                redesenhar();
        }
    });
}

LinhaProgresso::~LinhaProgresso()
{
    if (!m_ativa)
        return;
    // Ends any part still shown, so its last state stays on its own line before the thread stops.
    concluir();
    {
        std::lock_guard<std::mutex> trava(g_console);
        m_estado->parar = true;
        // Cleared only when it still points here, in case another line registered later.
        if (g_linha == this)
            g_linha = nullptr;
    }
    // The notification comes after the mutex is released, so the thread can take it, see parar and
    // exit before the join.
    m_estado->sinal.notify_all();
    m_estado->redesenho.join();
}

// With the console held.
void LinhaProgresso::redesenhar()
{
    std::fputs(APAGAR_LINHA, m_saida);
    std::fputs(m_estado->progresso.texto().toLocal8Bit().constData(), m_saida);
    std::fflush(m_saida);
}

void LinhaProgresso::iniciar(const QString &etapa, qint64 total)
{
    if (!m_ativa)
        return;
    std::lock_guard<std::mutex> trava(g_console);
    if (m_estado->mostrando)   // the part before stays on its line as it ended
        encerrarLinha();
    m_estado->progresso.iniciar(etapa, total);
    m_estado->mostrando = true;
    redesenhar();
}

void LinhaProgresso::avancar(qint64 passos)
{
    // Relative form of definir: with 40 done, avancar(10) sets 50.
    definir(m_estado->progresso.feito() + passos);
}

void LinhaProgresso::definir(qint64 feito)
{
    if (!m_ativa)
        return;
    std::lock_guard<std::mutex> trava(g_console);
    if (!m_estado->mostrando)
        return;
    m_estado->progresso.definir(feito);
    // The part is done: its line stays as it ended, and what the run writes next starts below.
    if (feito >= m_estado->progresso.total())
        encerrarLinha();
}

void LinhaProgresso::concluir()
{
    if (!m_ativa)
        return;
    std::lock_guard<std::mutex> trava(g_console);
    if (m_estado->mostrando)
        encerrarLinha();
}

// With the console held.
void LinhaProgresso::encerrarLinha()
{
    // Draws the final state once more and moves below it, so the finished part stays visible.
    redesenhar();
    std::fputs("\n", m_saida);
    std::fflush(m_saida);
    m_estado->mostrando = false;
}

void escrever(FILE *saida, const QString &texto)
{
    PausaLinha pausa;
    std::fputs(quebrasParaQt(texto).toLocal8Bit().constData(), saida);
    std::fflush(saida);
}

int InteracaoTerminal::mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone, int padrao)
{
    PausaLinha pausa;
    // A title of "ERRO" always gets the error icon, whatever icon was asked for.
    return InteracaoConsole::mensagem(titulo, quebrasParaQt(texto), botoes,
                                      titulo == QLatin1String("ERRO") ? Icone::Erro : icone, padrao);
}

std::unique_ptr<InstanciaUnica> travaExecucao(const QString &nomePrograma, const QString &pasta, const QString &tipo,
                                              const QString &dados)
{
    // The folder as the file system names it, so that "dados", "./dados/" and a link to it are one.
    const QFileInfo info(dados.trimmed());
    // The canonical path exists only for a folder that exists; otherwise the cleaned absolute path
    // stands in as the key.
    QString caminho = info.canonicalFilePath();
    if (caminho.isEmpty())
        caminho = QDir::cleanPath(info.absoluteFilePath());
    // The first 16 hex characters of the SHA-1 of the path name the lock. Runs of the same kind on
    // the same folder share a lock, while different kinds or folders do not block each other.
    const QByteArray resumo = QCryptographicHash::hash(caminho.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return std::make_unique<InstanciaUnica>(nomePrograma + u'-' + tipo + u'-' + QString::fromLatin1(resumo), pasta);
}

int executar(const QStringList &argumentos, const Formato &formato, Interacao &interacao, Relogio &relogio,
             const EntradaInicio &base, const Corpo &corpo)
{
    const auto args = ler(argumentos, formato);
    // Bad arguments return ARGUMENTOS; every other failure returns FALHOU.
    if (!args) return ARGUMENTOS;
    Contexto ctx(interacao, relogio);
    // The lock is taken before any start-up work and is held by trava until executar returns.
    const auto trava = travaExecucao(base.nomePrograma, base.pastaTrava, formato.tipo, args->dados);
    if (trava->outraEmExecucao()) {
        Mensagem(ctx, QStringLiteral("Outra execução de \"quitanor %1\" já está em andamento na pasta de dados %2.\n"
                                     "Esta foi encerrada sem alterar nada; tente de novo quando a outra terminar.")
                          .arg(formato.tipo, QDir::toNativeSeparators(args->dados.trimmed())),
                 QStringLiteral("ERRO"));
        return FALHOU;
    }
    EntradaInicio entrada = base;
    entrada.argumento = args->dados;
    // The window's per-user lock is not taken here; this run relies on the per-folder lock above.
    entrada.instanciaUnica = false;
    if (!IniciarAteLogin(ctx, entrada)) return FALHOU;
    try {
        // A login that succeeds with an access level of zero or less is still treated as a
        // failure.
        if (!FazerLogin(ctx, args->usuario, args->senha) || ctx.NivelAcesso <= 0) return FALHOU;
        if (VerificarCedente(ctx) == ResultadoCedente::EncerrarProcesso) return FALHOU;
        // The body's return value becomes the exit code.
        return corpo(ctx, *args);
    } catch (const std::exception &e) {
        TrataErro(ctx, TextoDoErro(e));
        return FALHOU;
    }
}

int executar(const QStringList &argumentos, const Formato &formato, const Corpo &corpo)
{
    // The answer to questions is known only once the arguments are read; a bad list stops before
    // any question is asked.
    InteracaoTerminal interacao(argumentos.contains(QStringLiteral("--sim")));
    RelogioSistema relogio;
    EntradaInicio entrada;
    // The application name also names the per-folder lock.
    entrada.nomePrograma = QCoreApplication::applicationName();
    return executar(argumentos, formato, interacao, relogio, entrada, corpo);
}

} // namespace LinhaComando
