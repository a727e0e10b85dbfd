#pragma once
// quitanor envio-boletos --dados PASTA --usuario NOME --senha SENHA [--sim]
//
// The e-mail of order boletos without a window, for a scheduler that sends the day's boletos at
// night: the same start-up checks, login and batch as the main screen's "Enviar boletos por
// e-mail". Messages and the status texts go to stdout, errors to stderr; the question before the
// batch is answered Yes only with --sim.
// Exit status: 0 a completed run (also one with nothing to send or that reached the daily
// limit), 1 an error or a run that ended early, 2 bad arguments.
#include <QStringList>

class Interacao;
class Relogio;
struct EntradaInicio;

int ExecutarComandoEnvioBoletos(const QStringList &argumentos);
// The same with the user channel, the clock and the start-up's entry given (tests).
int ExecutarComandoEnvioBoletos(const QStringList &argumentos, Interacao &interacao, Relogio &relogio,
                                const EntradaInicio &base);
