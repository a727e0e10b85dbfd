#pragma once
// quitanor remessa --dados PASTA --usuario NOME --senha SENHA [--conta CONTROLE] [--pasta DESTINO] [--sim]
//
// The remittance run without a window, for schedulers and scripts: the same start-up checks,
// login, account choice and run as the screen. Messages go to stdout, errors to stderr; every
// question is answered Yes only with --sim. --conta is needed when several accounts are active;
// --pasta stands for the folder box (the folder of the last run when omitted).
// Exit status: 0 the file was written, 1 an error or a run that ended early, 2 bad arguments.
#include "app/LinhaComando.h"
#include <QStringList>

class Interacao;
class Relogio;
struct EntradaInicio;

namespace RemessaLinhaComando {

inline constexpr int OK = LinhaComando::OK;
inline constexpr int FALHOU = LinhaComando::FALHOU;
inline constexpr int ARGUMENTOS = LinhaComando::ARGUMENTOS;

// The arguments after "remessa".
int executar(const QStringList &argumentos);

// The same with the user channel, the clock and the start-up's entry given (tests).
int executar(const QStringList &argumentos, Interacao &interacao, Relogio &relogio, const EntradaInicio &base);

QString uso();

} // namespace RemessaLinhaComando
