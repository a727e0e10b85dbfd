/*
 * Shows message boxes through the context's Interacao and appends lines to the main and error
 * logs, saving each log after every line. Each log has a flag in the context that stops a save
 * failure from being reported more than once until a save succeeds. Relato sets relatandoFalhaLog
 * while a report runs, so a failure of the other log during that report's own writes does not
 * start a second report. RetencaoLogs holds both logs' lines so they can be written or dropped as
 * a unit, and on a drop it restores ErrosExecucao too.
 */
#include "app/Log.h"
#include "app/Contexto.h"
#include "base/Textos.h"
#include "plataforma/Interacao.h"
#include <QGuiApplication>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {
// Used only by dataHoraLog. GravarLogErro's right(8) relies on the time being the last eight
// characters of this format.
const QString FORMATO_DATA_HORA = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Windows message-box flags the callers may pass.
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_YESNO = 0x4;
constexpr int MB_TIPOS = 0xF;
constexpr int MB_DEFBUTTON2 = 0x100;

// Clears the guard when the report of a failure is over, however it ends.
struct Relato {
    Contexto &ctx;
    // Set in the constructor and cleared in the destructor, so an exception thrown by
    // GravarLogErro or Mensagem during a report still clears it.
    explicit Relato(Contexto &c) : ctx(c) { ctx.relatandoFalhaLog = true; }
    ~Relato() { ctx.relatandoFalhaLog = false; }
};

QString motivo(const QString &caminho, const QString &erro)
{
    return QStringLiteral("não foi possível gravar o arquivo %1 (%2)").arg(caminho, erro);
}
}

namespace {

// "dd/MM/yyyy HH:mm:ss" of a moment. A run writes many lines a second: the time is written out
// once for each second it shows.
const QString &dataHoraLog(const QDateTime &quando)
{
    // Cached per thread, so writers on other threads do not share it. The returned reference stays
    // valid only until this thread's next call, so callers copy it at once. Example: 10:00:00.100
    // and 10:00:00.900 reuse one text, and 10:00:01.000 formats again. Milliseconds are not
    // compared.
    thread_local QDateTime ultimo;
    thread_local QString ultimoTexto;
    const QTime hora = quando.time();
    if (!ultimo.isValid() || ultimo.date() != quando.date() || ultimo.time().hour() != hora.hour()
        || ultimo.time().minute() != hora.minute() || ultimo.time().second() != hora.second()) {
        ultimo = quando;
        ultimoTexto = quando.toString(FORMATO_DATA_HORA);
    }
    return ultimoTexto;
}

} // namespace

QString LinhaLog(const QDateTime &quando, const QString &texto)
{
    return dataHoraLog(quando) + QStringLiteral(" - ") + texto;
}

int Mensagem(Contexto &ctx, const QString &texto, const QString &titulo, int botoes, bool log)
{
    // Only a GUI application has an override cursor; in a console run the cast gives null. The
    // loop undoes every nested override, so a wait cursor does not stay over the box.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    ctx.interacao.bipe();

    const QString tituloFinal = titulo.isEmpty() ? QStringLiteral("Atenção") : titulo;

    Botoes conjunto = Botoes::Ok;
    int padrao = 0;
    // Example: -2 gives Yes/No with No selected, -5 gives Yes/No with Yes selected, and 0 or -1
    // keep OK.
    if (botoes == -2) {
        conjunto = Botoes::SimNao;
        padrao = Resposta::Nao;
    } else if (botoes <= -3) {
        conjunto = Botoes::SimNao;
        padrao = Resposta::Sim;
    } else if (botoes >= 1) {
        // Example: 0x104 (MB_YESNO with MB_DEFBUTTON2) gives Yes/No with No as default, and 0x1
        // gives OK/Cancel with OK. Any other type keeps OK.
        const int tipo = botoes & MB_TIPOS;
        const bool segundo = (botoes & MB_DEFBUTTON2) != 0;
        if (tipo == MB_YESNO) {
            conjunto = Botoes::SimNao;
            padrao = segundo ? Resposta::Nao : Resposta::Sim;
        } else if (tipo == MB_OKCANCEL) {
            conjunto = Botoes::OkCancelar;
            padrao = segundo ? Resposta::Cancelar : Resposta::Ok;
        }
    }

    if (log) {
        // The main log gets the line trimmed by Textos::aparar, while the error log gets the text
        // as given.
        GravarLog(ctx, texto);
        if (tituloFinal == QLatin1String("ERRO"))
            GravarLogErro(ctx, texto);
    }
    return ctx.interacao.mensagem(tituloFinal, texto, conjunto, Icone::Nenhum, padrao);
}

namespace {

// Saves the main log's lines; a failure is reported once (error log and a message) until a save
// succeeds again.
void salvarLogPrincipal(Contexto &ctx)
{
    QString erro;
    if (ctx.LogPrincipal.gravar(&erro)) {
        ctx.falhaLogPrincipalRelatada = false;
    } else if (!ctx.falhaLogPrincipalRelatada && !ctx.relatandoFalhaLog) {
        ctx.falhaLogPrincipalRelatada = true;
        Relato relato(ctx);
        const QString aviso = QStringLiteral("Erro ao salvar o LOG: ")
                              + motivo(ctx.LogPrincipal.caminho(), erro);
        GravarLogErro(ctx, aviso);
        // Called without `log`, so the box adds no line to the log that is failing.
        Mensagem(ctx, aviso, QStringLiteral("ERRO"));
    }
}

void salvarLogErros(Contexto &ctx)
{
    QString erro;
    if (ctx.LogErros.gravar(&erro)) {
        ctx.falhaLogErrosRelatada = false;
    } else if (!ctx.falhaLogErrosRelatada && !ctx.relatandoFalhaLog) {
        ctx.falhaLogErrosRelatada = true;
        Relato relato(ctx);
        const QString aviso = QStringLiteral("Erro ao salvar o LOG de ERROS: ")
                              + motivo(ctx.LogErros.caminho(), erro);
        GravarLog(ctx, aviso);
        Mensagem(ctx, aviso, QStringLiteral("ERRO"));
    }
}

} // namespace

void GravarLog(Contexto &ctx, const QString &texto, bool logErro)
{
    ctx.LogPrincipal.acrescentar(LinhaLog(ctx.relogio.agora(), Textos::aparar(texto)));
    salvarLogPrincipal(ctx);
    if (logErro)
        GravarLogErro(ctx, texto);
}

void GravarLogErro(Contexto &ctx, const QString &texto)
{
    const QDateTime agora = ctx.relogio.agora();
    ctx.LogErros.acrescentar(LinhaLog(agora, texto));
    // "HH:mm:ss": the end of the line's own date and time.
    ctx.ErrosExecucao.append(dataHoraLog(agora).right(8) + QStringLiteral(" - ") + texto);
    salvarLogErros(ctx);
}

// Remembers the length of ErrosExecucao, so descartar can cut off the entries added during the
// hold.
RetencaoLogs::RetencaoLogs(Contexto &ctx) : m_ctx(ctx), m_errosAntes(ctx.ErrosExecucao.size())
{
    ctx.LogPrincipal.reter();
    ctx.LogErros.reter();
}

RetencaoLogs::~RetencaoLogs()
{
    soltar();
}

void RetencaoLogs::soltar()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    m_ctx.LogPrincipal.soltar();
    m_ctx.LogErros.soltar();
    salvarLogErros(m_ctx);
    salvarLogPrincipal(m_ctx);
}

void RetencaoLogs::descartar()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    // Drops the held lines of both logs and then ends the hold. Unlike soltar(), no save follows.
    m_ctx.LogPrincipal.descartarRetidas();
    m_ctx.LogErros.descartarRetidas();
    m_ctx.LogPrincipal.soltar();
    m_ctx.LogErros.soltar();
    // Example: with 3 entries when the hold began and 5 now, only the first 3 remain.
    if (m_ctx.ErrosExecucao.size() > m_errosAntes)
        m_ctx.ErrosExecucao.resize(m_errosAntes);
}

QString TextoDoErro(const std::exception &erro)
{
    return QString::fromUtf8(erro.what());
}

QString ClasseDoErro(const std::exception &erro)
{
    const char *nome = typeid(erro).name();
    int estado = 0;
    // __cxa_demangle returns a malloc'd buffer and sets estado to 0 on success. On failure the
    // mangled name is kept, and free(nullptr) does nothing, so the free needs no check.
    char *legivel = abi::__cxa_demangle(nome, nullptr, nullptr, &estado);
    QString r = QString::fromLatin1(estado == 0 && legivel ? legivel : nome);
    std::free(legivel);
    return r;
}

void TrataErro(Contexto &ctx, const QString &mensagem)
{
    // logErro is true, so the message reaches both logs before the box. The box has `log` off, so
    // nothing is written twice.
    GravarLog(ctx, mensagem, true);
    Mensagem(ctx, QStringLiteral("Ocorreu um erro: ") + mensagem, QStringLiteral("ERRO"));
}
