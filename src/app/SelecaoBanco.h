#pragma once
// A plain choice among the active bank accounts of qryBancos (Banco and Conta), used until the
// configuration screens supply their own selection screen.
#include <QWidget>

class Contexto;

// True when a row was chosen: BancoSelecionado holds its Controle and qryBancos is on it.
// The row first offered is the one chosen earlier in this run, else the default account.
bool SelecionarBancoSimples(Contexto &ctx, QWidget *pai);
