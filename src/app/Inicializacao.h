#pragma once
// The program's one-time start-up, apart from the screens: the one-instance check, the folders,
// the logs, the settings files, the host database, and the beneficiary check after the login.
// The main screen runs it on its first activation and shows the login between the two halves.
#include "plataforma/Sistema.h"
#include <QString>
#include <functional>

class Contexto;
class QWidget;

struct EntradaInicio {
    QString argumento;            // first command-line argument: the data folder (may be empty)
    QString caminhoExecutavel;    // empty: the running program
    QString nomePrograma = QStringLiteral("quitanor");   // names the one-instance lock
    QString pastaTrava;           // folder of that lock; empty: the temporary folder
    bool instanciaUnica = true;   // false: a run without a window, which holds a lock of its own
    RaizesSistema raizes = RaizesSistema::doAmbiente();
    // Installs the handler of errors that reach the event loop (TrataErro).
    std::function<void()> instalarTrataErro;
};

// Sets PastaInstalacao from the host's uninstall entry (or the default installation folder when
// it holds qel.dll) and PastaDados from its ROTAS.INI [Geral] Rota (the installation folder when
// the key is missing or empty). Both stay empty when the host is not installed.
void LocalizarPastaDados(const RaizesSistema &raizes, QString &pastaInstalacao, QString &pastaDados);

// Everything before the login. False when the program must end (the user was told why).
bool IniciarAteLogin(Contexto &ctx, const EntradaInicio &entrada);

// Prepares the host database for the run: removes stale engine lock files of an earlier run
// from PastaTemp and makes sure the database is open. False, after the message, when it cannot.
bool ConfigurarSessao(Contexto &ctx);

// After the login: whether the beneficiary data are complete, and what happens when not.
enum class ResultadoCedente {
    Completo,
    Incompleto,        // told the user (and offered the screen to level 3); the program goes on
    EncerrarProcesso,  // multi-store: the user's store row is missing; the program ends at once
};
ResultadoCedente VerificarCedente(Contexto &ctx, QWidget *pai = nullptr);
