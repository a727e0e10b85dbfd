#include "listagem/ComandoEnvioBoletos.h"
#include "app/Contexto.h"
#include "app/LinhaComando.h"
#include "listagem/EnvioBoletosEmail.h"
#include <cstdio>

namespace {

const LinhaComando::Formato &formato()
{
    static const LinhaComando::Formato f{
        QStringLiteral("Uso: quitanor envio-boletos --dados PASTA --usuario NOME --senha SENHA [--sim]"), {}, 0, {}};
    return f;
}

int corpo(Contexto &ctx, const LinhaComando::Argumentos &)
{
    // The status bar's texts are the run's progress on the console.
    ctx.mostrarStatus = [](const QString &texto) {
        std::fprintf(stdout, "%s\n", texto.toLocal8Bit().constData());
        std::fflush(stdout);
    };
    PainelEnvio painel;
    EnvioBoletosEmail envio(ctx, painel);
    const auto desfecho = envio.Executar();
    ctx.mostrarStatus = {};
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
    return LinhaComando::executar(argumentos, formato(), interacao, relogio, base, corpo);
}
