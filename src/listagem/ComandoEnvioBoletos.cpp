/*
 * Runs the e-mail batch of order boletos as the envio-boletos command. LinhaComando::executar
 * reads the arguments against formato and calls corpo with the context it builds; corpo sends
 * status texts and progress to the console and turns the batch's outcome into the exit status.
 */
#include "listagem/ComandoEnvioBoletos.h"
#include "app/Contexto.h"
#include "app/LinhaComando.h"
#include "listagem/EnvioBoletosEmail.h"
#include <cstdio>

namespace {

const LinhaComando::Formato &formato()
{
    // Built once, on first use, and shared by both entry points.
    static const LinhaComando::Formato f{
        QStringLiteral("envio-boletos"), QStringLiteral("Uso: quitanor envio-boletos --dados PASTA --usuario NOME --senha SENHA [--sim]"), {}, 0, {}};
    return f;
}

// The orders' progress on the terminal's line.
class PainelConsole final : public PainelEnvio {
public:
    // Progress goes to the console's progress line; only these three panel calls are overridden
    // here.
    void iniciarProgresso(int total, const QString &etapa) override { m_linha.iniciar(etapa, total); }
    void avancarProgresso() override { m_linha.avancar(); }
    void encerrarProgresso() override { m_linha.concluir(); }

private:
    LinhaComando::LinhaProgresso m_linha;
};

int corpo(Contexto &ctx, const LinhaComando::Argumentos &)
{
    // The status bar's texts are the run's progress on the console.
    ctx.mostrarStatus = [](const QString &texto) { LinhaComando::escrever(stdout, texto + u'\n'); };
    PainelConsole painel;
    EnvioBoletosEmail envio(ctx, painel);
    const auto desfecho = envio.Executar();
    ctx.mostrarStatus = {};
    // Only a completed run maps to OK; cancelled, unavailable or failed runs map to FALHOU.
    return desfecho == EnvioBoletosEmail::Desfecho::Concluido ? LinhaComando::OK : LinhaComando::FALHOU;
}

} // namespace

int ExecutarComandoEnvioBoletos(const QStringList &argumentos)
{
    return LinhaComando::executar(argumentos, formato(), corpo);
}

int ExecutarComandoEnvioBoletos(const QStringList &argumentos, Interacao &interacao, Relogio &relogio,
                                const EntradaInicio &base)
{
    // The same command with the interaction, clock and start-up entry supplied by the caller.
    return LinhaComando::executar(argumentos, formato(), interacao, relogio, base, corpo);
}
