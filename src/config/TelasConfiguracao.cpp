/*
 * Connects the configuration screens to the shared Telas table. Each entry pairs a title with a
 * function that opens its dialog modally on the stack and returns when it closes. The account
 * choice points straight to SelecionarBanco.
 */
#include "config/TelasConfiguracao.h"
#include "app/Contexto.h"
#include "config/TfrmConfigCedente.h"
#include "config/TfrmConfiguracoes.h"
#include "config/TfrmSelBanco.h"

void AbrirConfiguracoes(Contexto &ctx, QWidget *pai)
{
    TfrmConfiguracoes tela(ctx, pai);
    tela.exec();
}

void AbrirConfigCedente(Contexto &ctx, QWidget *pai)
{
    TfrmConfigCedente tela(ctx, pai);
    tela.exec();
}

void RegistrarTelasConfiguracao(Telas &telas)
{
    telas.configuracoes = {QStringLiteral("Configurações"), &AbrirConfiguracoes};
    telas.configCedente = {QStringLiteral("Configurar Cedente"), &AbrirConfigCedente};
    telas.selecionarBanco = &SelecionarBanco;
}
