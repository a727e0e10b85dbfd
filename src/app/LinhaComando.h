#pragma once
// What the runs without a window (`quitanor remessa`, `quitanor retorno`, `quitanor envio-boletos`)
// share: reading the arguments, the console as the user channel, the start-up checks and login
// of the main screen, and the exit statuses a scheduler reads.
//
//   quitanor COMANDO --dados PASTA --usuario NOME --senha SENHA [--sim] [the command's own options]
//
// Messages go to stdout, errors (boxes titled "ERRO") to stderr; every question is answered Yes
// only with --sim.
#include "plataforma/Interacao.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Contexto;
class Relogio;
struct EntradaInicio;

namespace LinhaComando {

inline constexpr int OK = 0;          // a completed run
inline constexpr int FALHOU = 1;      // an error or a run that ended early
inline constexpr int ARGUMENTOS = 2;  // bad arguments

struct Argumentos {
    QString dados, usuario, senha;
    bool sim = false;
    QHash<QString, QString> opcoes;   // the command's own "--nome VALOR", by name
    QStringList posicionais;          // plain arguments, in order

    bool tem(const QString &opcao) const { return opcoes.contains(opcao); }
    QString valor(const QString &opcao) const { return opcoes.value(opcao); }
};

// What a command accepts besides --dados, --usuario, --senha and --sim.
struct Formato {
    QString uso;                    // "Uso: quitanor ..."
    QStringList opcoes;             // its own options, each taking a value ("--conta")
    int posicionais = 0;            // plain arguments it needs (exactly)
    // A further check of the values read: the reason they are not usable, empty when they are.
    std::function<QString(const Argumentos &)> validar;
};

// The arguments after the command's name; nullopt after writing the reason and the usage to stderr.
std::optional<Argumentos> ler(const QStringList &lista, const Formato &formato);

// The console as a run's user channel: boxes titled "ERRO" go to stderr, and the host's CR line
// breaks become line feeds (a bare CR would overwrite the line on a terminal).
class InteracaoTerminal : public InteracaoConsole {
public:
    explicit InteracaoTerminal(bool sim) : InteracaoConsole(sim) {}
    int mensagem(const QString &titulo, const QString &texto, Botoes botoes = Botoes::Ok,
                 Icone icone = Icone::Nenhum, int padrao = 0) override;
};

// The command's own work, run after the start-up and the login; returns the exit status.
using Corpo = std::function<int(Contexto &ctx, const Argumentos &args)>;

// Reads the arguments, runs the start-up checks of the main screen on --dados, logs in and
// checks the beneficiary data (an incomplete beneficiary is told and the run goes on, as on the
// screen), then the command's work. An error that leaves the work reaches TrataErro and gives FALHOU.
int executar(const QStringList &argumentos, const Formato &formato, const Corpo &corpo);

// The same with the user channel, the clock and the start-up's entry given (tests).
int executar(const QStringList &argumentos, const Formato &formato, Interacao &interacao, Relogio &relogio,
             const EntradaInicio &base, const Corpo &corpo);

} // namespace LinhaComando
