#pragma once
// What the runs without a window (`quitanor remessa`, `quitanor retorno`, `quitanor envio-boletos`)
// share: reading the arguments, the console as the user channel, the start-up checks and login
// of the main screen, and the exit statuses a scheduler reads.
//
//   quitanor COMANDO --dados PASTA --usuario NOME --senha SENHA [--sim] [the command's own options]
//
// Messages go to stdout, errors (boxes titled "ERRO") to stderr, the host's line breaks as lines;
// every question is answered Yes only with --sim.
//
// A run does not take the screen program's one-instance lock (a nightly schedule runs beside the
// operator's open window) but a lock of its own kind and data folder: two runs of one kind never
// work on one folder at the same time; the second ends at once with FALHOU.
#include "plataforma/Interacao.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

class Contexto;
class InstanciaUnica;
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
    QString tipo;                   // the command's name ("remessa"): names its run lock
    QString uso;                    // "Uso: quitanor ..."
    QStringList opcoes;             // its own options, each taking a value ("--conta")
    int posicionais = 0;            // plain arguments it needs (exactly)
    // A further check of the values read: the reason they are not usable, empty when they are.
    std::function<QString(const Argumentos &)> validar;
};

// The arguments after the command's name; nullopt after writing the reason and the usage to stderr.
std::optional<Argumentos> ler(const QStringList &lista, const Formato &formato);

// Writes a text to the console with the host's line breaks (CR, CR LF, LF CR) as line feeds: a
// bare CR would make a terminal overwrite the line. Every console line of a run goes through here.
void escrever(FILE *saida, const QString &texto);

// The progress of a run on one terminal line that it rewrites ("Processando 1.234 de 60.001
// (2%)"): written when a part starts, at least every half second while it runs (a thread of its
// own redraws it, so a long step does not leave it standing) and when the part ends. When the
// output is a file or a pipe it writes nothing: a scheduler's log stays clean lines. Every other
// console line (escrever, the messages) takes the line away, is written, and the line comes back.
class LinhaProgresso {
public:
    // Watches `saida` when it is a terminal; `terminal` overrides the check (tests).
    explicit LinhaProgresso(FILE *saida = stdout, std::optional<bool> terminal = std::nullopt);
    ~LinhaProgresso();   // ends a line still shown
    LinhaProgresso(const LinhaProgresso &) = delete;
    LinhaProgresso &operator=(const LinhaProgresso &) = delete;

    bool ativa() const { return m_ativa; }
    void iniciar(const QString &etapa, qint64 total);
    void avancar(qint64 passos = 1);
    void definir(qint64 feito);
    // Writes the final state and ends the line (reaching the total does so too).
    void concluir();

private:
    struct Estado;
    void redesenhar();
    void encerrarLinha();
    friend class PausaLinha;

    FILE *m_saida;
    bool m_ativa;
    std::unique_ptr<Estado> m_estado;
};

// The console as a run's user channel: boxes titled "ERRO" go to stderr, texts through escrever.
class InteracaoTerminal : public InteracaoConsole {
public:
    explicit InteracaoTerminal(bool sim) : InteracaoConsole(sim) {}
    int mensagem(const QString &titulo, const QString &texto, Botoes botoes = Botoes::Ok,
                 Icone icone = Icone::Nenhum, int padrao = 0) override;
};

// The lock of the runs of kind `tipo` on the data folder `dados` (the same folder however it is
// written): a lock file in `pasta` (empty: the temporary folder) named after the program, the
// kind and the folder. Held while the object lives; outraEmExecucao() when another run holds it.
std::unique_ptr<InstanciaUnica> travaExecucao(const QString &nomePrograma, const QString &pasta,
                                              const QString &tipo, const QString &dados);

// The command's own work, run after the start-up and the login; returns the exit status.
using Corpo = std::function<int(Contexto &ctx, const Argumentos &args)>;

// Reads the arguments, takes the run lock, runs the start-up checks of the main screen on --dados
// (apart from its one-instance lock), logs in and
// checks the beneficiary data (an incomplete beneficiary is told and the run goes on, as on the
// screen), then the command's work. An error that leaves the work reaches TrataErro and gives FALHOU.
int executar(const QStringList &argumentos, const Formato &formato, const Corpo &corpo);

// The same with the user channel, the clock and the start-up's entry given (tests).
int executar(const QStringList &argumentos, const Formato &formato, Interacao &interacao, Relogio &relogio,
             const EntradaInicio &base, const Corpo &corpo);

} // namespace LinhaComando
