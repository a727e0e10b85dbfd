#pragma once
// The configuration screens as the main screen and the start-up reach them.
class Contexto;
struct Telas;
class QWidget;

// Fills in the configuration screen, the beneficiary screen and the account choice.
void RegistrarTelasConfiguracao(Telas &telas);

// Each shown modally over `pai`.
void AbrirConfiguracoes(Contexto &ctx, QWidget *pai);
void AbrirConfigCedente(Contexto &ctx, QWidget *pai);
