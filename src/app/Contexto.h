#pragma once
// The state of a running program, created once at start-up and handed by reference to every
// screen and every piece of work: folders, settings files, the logged-in user, the chosen bank
// account, the logs, the host database, the user-interaction channel and the clock.
#include "app/ArquivoLog.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ArquivoIni;
class BancoHost;
class Consulta;
class InstanciaUnica;
class Interacao;
class QWidget;

// Today and now of a run. Work that writes dates asks the clock once when it starts.
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const = 0;
    QDate hoje() const { return agora().date(); }
};

class RelogioSistema final : public Relogio {
public:
    QDateTime agora() const override { return QDateTime::currentDateTime(); }
};

// A clock standing still (tests); it moves only when told.
class RelogioFixo final : public Relogio {
public:
    explicit RelogioFixo(QDateTime agora) : m_agora(std::move(agora)) {}
    QDateTime agora() const override { return m_agora; }
    void definir(const QDateTime &agora) { m_agora = agora; }

private:
    QDateTime m_agora;
};

class Contexto;

// A screen that another part of the program supplies: its caption (logged when it is called)
// and how to show it modally. `pai` is the screen it is shown over.
struct Tela {
    QString Titulo;
    std::function<void(Contexto &, QWidget *pai)> abrir;
};

// The screens the main screen reaches. Every entry starts as a placeholder that says the
// function is not available yet; telasPadrao() (Telas.cpp) fills in those that exist.
struct Telas {
    Tela remessa;          // "&Gerar arquivo remessa..." through ChamaForm
    Tela retorno;          // "&Processar arquivo retorno..." through ChamaForm
    Tela listagem;         // "&Listagem de boletos registrados" through ChamaForm
    Tela configuracoes;    // "&Configurações", and ChamaForm when there is no active account
    Tela configCedente;    // beneficiary data, offered at start-up when incomplete
    // "Enviar boletos por e-mail": the batch of order boletos (not through ChamaForm).
    std::function<void(Contexto &, QWidget *pai)> enviarBoletos;
    // Choice among two or more active accounts: qryBancos is open on them. Returns true when a
    // row was chosen; then BancoSelecionado holds its Controle and qryBancos is on it.
    std::function<bool(Contexto &, QWidget *pai)> selecionarBanco;
};

class Contexto {
public:
    Contexto(Interacao &interacao, Relogio &relogio);
    ~Contexto();
    Contexto(const Contexto &) = delete;
    Contexto &operator=(const Contexto &) = delete;

    Interacao &interacao;
    Relogio &relogio;

    // Folders. PastaDados may keep a trailing separator when it came from the command line.
    QString PastaDados;
    QString PastaInstalacao;   // no trailing separator
    QString PastaPrograma;     // the program's own folder (main log, Configuracoes.ini)
    QString PastaTemp;         // with the trailing separator
    QString CaminhoExecutavel; // full path of the running program, as logged at start

    std::unique_ptr<ArquivoIni> IniPrograma;   // PastaPrograma/Configuracoes.ini
    std::unique_ptr<ArquivoIni> IniQEL;        // PastaDados/qel.ini
    QString VersaoPrograma;
    bool MultiLoja = false;
    bool TemTabReq = false;

    // The logged-in user; NivelAcesso is 0 until a login succeeds.
    int UsuarioId = 0;
    QString UsuarioNome;
    int NivelAcesso = 0;
    bool PodeQuitar = false;
    int LojaId = 0;
    QString LojaNome;

    // Bank accounts: the host's default one (qel.ini) and the one chosen for the current screen
    // (TabBanco.Controle as text).
    QString BancoPadrao;
    QString BancoSelecionado;

    // Logs and the errors of the current unit of work.
    ArquivoLog LogPrincipal;   // PastaPrograma/Quitanor.log
    ArquivoLog LogErros;       // PastaDados/Quitanor_erros.log
    QStringList ErrosExecucao;

    // The host database and the main screen's three queries on it (created with it).
    // While a screen opened by ChamaForm shows, qryBancos is open on the chosen account.
    std::unique_ptr<BancoHost> BancoDados;
    std::unique_ptr<Consulta> qryBancos;
    std::unique_ptr<Consulta> qryLojas;
    std::unique_ptr<Consulta> qryTmp;
    // Opens PastaDados' host database and creates the three queries. Throws ErroBanco.
    void abrirBancoDados();

    // Screens of the other parts, and the main screen's status bar (empty: nowhere to show).
    Telas telas;
    std::function<void(const QString &)> mostrarStatus;
    void status(const QString &texto) const;

    // The login's attempt counter (the attempt being made) and whether the login ended because
    // the users table could not be read.
    int TentativaLogin = 1;
    bool LoginFalhaBanco = false;

    // Held from start-up to exit: marks this instance as the running one.
    std::unique_ptr<InstanciaUnica> Instancia;

    // Guard of the log routines: a failure met while reporting a failure is not reported again.
    bool relatandoFalhaLog = false;
    bool falhaLogPrincipalRelatada = false;
    bool falhaLogErrosRelatada = false;
};
