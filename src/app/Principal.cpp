/*
 * Holds the context, the main window and its lock callback, and turns each main-screen button into
 * access checks plus a call of the screen stored in ctx.telas. ChamaForm is the path to the work
 * screens. It locks the main screen, reads the default account from the QEL ini and loads the
 * active bank accounts into qryBancos. Then, by the number of accounts, it opens the screen
 * directly, sends the user to the configuration screen, or asks for a choice first.
 */
#include "app/Principal.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/Consulta.h"

namespace {
// Runs its action when the scope ends, also when an error leaves it.
template <class F>
struct AoSair {
    F f;
    ~AoSair() { f(); }
};
// Deduction guide, so `AoSair fim{lambda}` needs no template argument.
template <class F>
AoSair(F) -> AoSair<F>;
}

Principal::Principal(Contexto &ctx, QWidget *janela, std::function<void(int)> estado)
    : m_ctx(ctx), m_janela(janela), m_estado(std::move(estado))
{
}

bool Principal::ChamaForm(const Tela &tela)
{
    GravarLog(m_ctx, QStringLiteral("Chamando tela \"") + tela.Titulo + u'"');
    if (m_estado)
        m_estado(2);
    // An error from the screen must not leave the main screen locked or the query open.
    bool encerrar = false;
    // Runs after the chosen screen has returned and closes qryBancos. `encerrar` keeps the main
    // screen locked when the accounts could not be read and the program must end.
    AoSair fim{[&] {
        if (m_ctx.qryBancos)
            m_ctx.qryBancos->fechar();
        if (m_estado && !encerrar)
            m_estado(1);
    }};

    m_ctx.BancoPadrao = m_ctx.IniQEL ? m_ctx.IniQEL->lerTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"))
                                     : QString();

    GravarLog(m_ctx, QStringLiteral("Consultando TabBanco.db"));
    if (!m_ctx.qryBancos) {
        encerrar = true;
        Mensagem(m_ctx, QStringLiteral("Ocorreu erro ao acessar o banco de dados: o banco de dados não está aberto."),
                 QStringLiteral("ERRO"), 0, true);
        return false;
    }
    Consulta &q = *m_ctx.qryBancos;
    try {
        q.limpar();
        q.adicionar(QStringLiteral("select * from tabbanco where ((inativo=false) or (inativo is null)) order by banco"));
        q.abrir();
    } catch (const std::exception &e) {
        encerrar = true;
        Mensagem(m_ctx, QStringLiteral("Ocorreu erro ao acessar o banco de dados: ") + TextoDoErro(e),
                 QStringLiteral("ERRO"), 0, true);
        return false;
    }
    const int registros = q.quantidade();
    GravarLog(m_ctx, QStringLiteral("Registros: ") + QString::number(registros));

    // One account needs no choice. Zero accounts send the user to the configuration screen, and
    // the call still returns true. With several accounts, the work screen opens only if the
    // selection screen returns true.
    if (registros == 1) {
        m_ctx.BancoSelecionado = q.campo(QStringLiteral("Controle")).paraTexto();
        if (tela.abrir)
            tela.abrir(m_ctx, m_janela);
    } else if (registros == 0) {
        q.fechar();
        Mensagem(m_ctx, QStringLiteral("Será necessário configurar os dados bancários."), QStringLiteral("Atenção"));
        if (m_ctx.telas.configuracoes.abrir)
            m_ctx.telas.configuracoes.abrir(m_ctx, m_janela);
    } else if (m_ctx.telas.selecionarBanco && m_ctx.telas.selecionarBanco(m_ctx, m_janela)) {
        if (tela.abrir)
            tela.abrir(m_ctx, m_janela);
    }
    return true;
}

bool Principal::gerarRemessa()
{
    return ChamaForm(m_ctx.telas.remessa);
}

bool Principal::processarRetorno()
{
    if (!m_ctx.PodeQuitar) {
        Mensagem(m_ctx, QStringLiteral("Você não tem acesso a quitar contas a receber, por isso não pode processar "
                                       "arquivo de retorno."));
        // A refusal returns true, so the program goes on.
        return true;
    }
    return ChamaForm(m_ctx.telas.retorno);
}

bool Principal::listagem()
{
    return ChamaForm(m_ctx.telas.listagem);
}

void Principal::enviarBoletos()
{
    if (m_ctx.telas.enviarBoletos)
        m_ctx.telas.enviarBoletos(m_ctx, m_janela);
}

void Principal::configuracoes()
{
    // Levels below 3 are refused; for example, a user at level 2 only sees the message.
    if (m_ctx.NivelAcesso < 3) {
        Mensagem(m_ctx, QStringLiteral("Seu nível de acesso não permite configurar o software."));
        return;
    }
    if (m_ctx.telas.configuracoes.abrir)
        m_ctx.telas.configuracoes.abrir(m_ctx, m_janela);
}

void Principal::mostrarVersao()
{
    Mensagem(m_ctx, QStringLiteral("Versão deste software: ") + m_ctx.VersaoPrograma, QStringLiteral("Informações"));
}

void Principal::encerrando()
{
    GravarLog(m_ctx, QStringLiteral("Encerrando aplicação"));
}
