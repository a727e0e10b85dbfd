// quitanor [PASTA]            the main screen, on the data folder PASTA when given
// quitanor SUBCOMANDO ...     a run without screens (each subcommand names its arguments)
#include "app/AplicacaoQuitanor.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/Telas.h"
#include "app/TfrmInicial.h"
#include "listagem/ComandoEnvioBoletos.h"
#include "plataforma/Interacao.h"
#include "remessa/LinhaComandoRemessa.h"
#include "retorno/ComandoRetorno.h"
#include <QStringList>
#include <vector>

namespace {

// Command-line runs: the first argument names one of them. A data folder never has one of
// these names, so the plain `quitanor PASTA` keeps working.
struct Subcomando {
    const char *nome;
    int (*executar)(const QStringList &argumentos);  // argumentos after the name
};

const std::vector<Subcomando> &subcomandos()
{
    static const std::vector<Subcomando> lista{
        {"remessa", &RemessaLinhaComando::executar},
        {"retorno", &ExecutarComandoRetorno},
        {"envio-boletos", &ExecutarComandoEnvioBoletos},
    };
    return lista;
}

int telaPrincipal(AplicacaoQuitanor &app, const QStringList &argumentos)
{
    InteracaoQt interacao;
    RelogioSistema relogio;
    Contexto ctx(interacao, relogio);
    ctx.telas = telasPadrao();

    EntradaInicio entrada;
    entrada.argumento = argumentos.value(1);
    entrada.nomePrograma = QCoreApplication::applicationName();
    entrada.instalarTrataErro = [&app, &ctx] { app.instalarTrataErro(&ctx); };

    int codigo = 0;
    {
        TfrmInicial frmInicial(ctx, entrada);
        frmInicial.show();
        codigo = app.exec();
        if (frmInicial.codigoSaida() != 0)
            codigo = frmInicial.codigoSaida();
    }
    app.instalarTrataErro(nullptr);
    return codigo;
}

// A run from a scheduler or a script has no display: it must not need one.
bool ehSubcomando(int argc, char **argv)
{
    if (argc < 2) return false;
    for (const Subcomando &s : subcomandos())
        if (qstrcmp(argv[1], s.nome) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (ehSubcomando(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoQuitanor app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() > 1)
        for (const Subcomando &s : subcomandos())
            if (argumentos[1] == QLatin1String(s.nome))
                return s.executar(argumentos.mid(2));
    return telaPrincipal(app, argumentos);
}
