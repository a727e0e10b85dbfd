#pragma once
// quitanor retorno --dados PASTA --usuario NOME --senha SENHA [--conta CONTROLE] [--sim] ARQUIVO
//
// The return run without a window: the same start-up checks, login (a user who may not settle
// receivables is refused), account choice and run as the return screen, talking through the
// console. --conta names the TabBanco.Controle when several accounts are active (default: the
// host's default account); --sim answers Yes to questions.
// Exit status: 0 a completed run (also one that changed nothing), 1 an error or a run that
// ended early (file already processed, another bank's file, a damaged file...), 2 bad arguments.
#include <QStringList>

int ExecutarComandoRetorno(const QStringList &argumentos);
