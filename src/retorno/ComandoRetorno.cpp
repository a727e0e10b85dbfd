/*
 * Runs return processing from the console by swapping the screen hooks in ctx.telas for console
 * versions and then driving Principal::processarRetorno, which calls them. selecionarBanco picks
 * the account from --conta or the default one, and retorno.abrir runs ProcessamentoRetorno with
 * progress on a console line and errors on stderr. corpo is the body LinhaComando::executar calls
 * after parsing; the locals executou and codigo carry the outcome out of the hooks.
 */
#include "retorno/ComandoRetorno.h"
#include "app/Contexto.h"
#include "app/LinhaComando.h"
#include "app/Log.h"
#include "app/Principal.h"
#include "plataforma/Consulta.h"
#include "retorno/ProcessamentoRetorno.h"
#include <cstdio>
#include <memory>

namespace {

using LinhaComando::escrever;

int corpo(Contexto &ctx, const LinhaComando::Argumentos &args)
{
    const QString conta = args.valor(QStringLiteral("--conta"));
    bool executou = false;
    // Stays a failure unless the run itself reports Concluido.
    int codigo = LinhaComando::FALHOU;
    // The settings screen becomes a no-op; nothing is shown in a console run.
    ctx.telas.configuracoes.abrir = [](Contexto &, QWidget *) {};
    ctx.telas.selecionarBanco = [&conta](Contexto &c, QWidget *) {
        Consulta &q = *c.qryBancos;
        // Example: no --conta and an empty BancoPadrao leads to the "more than one active account"
        // message; which message is shown depends only on whether --conta was given.
        const QString escolhida = conta.isEmpty() ? c.BancoPadrao : conta;
        if (escolhida.isEmpty() || !q.localizar(QStringLiteral("Controle"), escolhida.trimmed().toLongLong())) {
            Mensagem(c, conta.isEmpty()
                            ? QStringLiteral("Há mais de uma conta bancária ativa: informe a conta com --conta.")
                            : QStringLiteral("A conta bancária ") + conta + QStringLiteral(" não está ativa."),
                     QStringLiteral("ERRO"));
            return false;
        }
        // The selection is stored as the found row's Controle text.
        c.BancoSelecionado = q.campo(QStringLiteral("Controle")).paraTexto();
        return true;
    };
    ctx.telas.retorno.Titulo = QStringLiteral("Processar arquivo retorno");
    ctx.telas.retorno.abrir = [&](Contexto &c, QWidget *) {
        // Refuses any account other than --conta reaching the run, whichever way it was selected.
        if (!conta.isEmpty() && c.BancoSelecionado.trimmed() != conta.trimmed()) {
            Mensagem(c, QStringLiteral("A conta bancária ") + conta + QStringLiteral(" não está ativa."),
                     QStringLiteral("ERRO"));
            return;
        }
        // Marks that the hooks got this far, so the result below is taken from codigo.
        executou = true;
        AcompanhamentoRetorno acomp;
        // Shared because the three progress lambdas are copied into acomp and must all drive one
        // line.
        auto linha = std::make_shared<LinhaComando::LinhaProgresso>();
        acomp.iniciarProgresso = [linha](int maximo) { linha->iniciar(EtapaProcessamentoRetorno(), maximo); };
        acomp.progresso = [linha](int posicao) { linha->definir(posicao); };
        acomp.encerrarProgresso = [linha] { linha->concluir(); };
        acomp.mostrarErros = [](const QString &titulo, const QStringList &linhas) {
            escrever(stderr, titulo + u'\n' + linhas.join(u'\n') + u'\n');
        };
        ProcessamentoRetorno processamento(c, std::move(acomp));
        // With no positional argument the path is empty, and Executar then asks for the file
        // itself.
        QString caminho = args.posicionais.value(0);
        try {
            codigo = processamento.Executar(caminho) == ProcessamentoRetorno::Resultado::Concluido
                         ? LinhaComando::OK
                         : LinhaComando::FALHOU;
        } catch (const std::exception &e) {
            // Any exception is reported like on screen and counts as a failure.
            TrataErro(c, TextoDoErro(e));
            codigo = LinhaComando::FALHOU;
        }
    };

    // No parent window; processarRetorno calls the hooks set above.
    Principal principal(ctx, nullptr, {});
    principal.processarRetorno();
    // A run that never reached retorno.abrir (no account chosen, refused login) fails.
    return executou ? codigo : LinhaComando::FALHOU;
}

} // namespace

int ExecutarComandoRetorno(const QStringList &argumentos)
{
    static const LinhaComando::Formato formato{
        QStringLiteral("retorno"), QStringLiteral("Uso: quitanor retorno --dados PASTA --usuario NOME --senha SENHA [--conta CONTROLE] [--sim] ARQUIVO"),
        {QStringLiteral("--conta")}, 1, {}};
    return LinhaComando::executar(argumentos, formato, corpo);
}
