/*
 * Builds the table of actions behind the main window's buttons. Each entry first gets a
 * placeholder that only shows the not-available notice. Then each module's Registrar function
 * overwrites the entries it provides, so any entry that no module sets keeps the notice.
 */
#include "app/Telas.h"
#include "app/Log.h"
#include "app/SelecaoBanco.h"
#include "config/TelasConfiguracao.h"
#include "listagem/EnvioBoletosEmail.h"
#include "listagem/TfrmListagem.h"
#include "remessa/TfrmGeraRemessa.h"
#include "retorno/TfrmLerRetorno.h"

void FuncaoIndisponivel(Contexto &ctx)
{
    Mensagem(ctx, QStringLiteral("Esta função ainda não está disponível nesta versão."));
}

namespace {
Tela indisponivel(const QString &titulo)
{
    return Tela{titulo, [](Contexto &ctx, QWidget *) { FuncaoIndisponivel(ctx); }};
}
}

Telas telasPadrao()
{
    Telas t;
    t.remessa = indisponivel(QStringLiteral("Geração do Arquivo Remessa"));
    t.retorno = indisponivel(QStringLiteral("Processar arquivo retorno"));
    t.listagem = indisponivel(QStringLiteral("Listagem de boletos registrados"));
    // enviarBoletos holds a bare action rather than a Tela, so it takes the notice directly
    // instead of going through indisponivel.
    t.enviarBoletos = [](Contexto &ctx, QWidget *) { FuncaoIndisponivel(ctx); };
    RegistrarTelasConfiguracao(t);   // configuracoes, configCedente, selecionarBanco
    RegistrarTelaRemessa(t);
    RegistrarTelaRetorno(t);
    RegistrarTelaListagem(t);
    RegistrarEnvioBoletos(t);
    return t;
}
