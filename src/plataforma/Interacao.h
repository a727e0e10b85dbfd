#pragma once
// How screens and the work behind them talk to the user: message boxes, input boxes, folder and
// file dialogs, the beep. The work classes never open a dialog themselves; they get an
// `Interacao` and a test hands them a scripted one, the command line a console one.
#include <QList>
#include <QString>
#include <functional>
#include <QStringList>
#include <deque>
#include <optional>

// Button identifiers returned by a message box (the values the host's callers compare with).
namespace Resposta {
constexpr int Ok = 1;
constexpr int Cancelar = 2;
constexpr int Sim = 6;
constexpr int Nao = 7;
}

enum class Botoes { Ok, SimNao, OkCancelar };

// A file filter in Qt's form. The host's form "Arquivo texto|*.txt|Todos|*.*" (description and
// patterns in pairs, ';' between patterns) becomes "Arquivo texto (*.txt);;Todos (*.*)"; a filter
// already in Qt's form is returned unchanged.
QString filtroArquivosQt(const QString &filtro);
// A message text with the host's line breaks (CR, CR LF, LF CR) turned into the LF a Qt box breaks on.
QString quebrasParaQt(QString texto);
enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

// Qt's own texts (standard buttons, file, folder and print-preview dialogs) in Brazilian
// Portuguese, from Qt's translation installed with Qt (Debian: qt6-translations-l10n). Needs the
// application object; more calls change nothing. False, after a warning on stderr, when the
// translation is not installed: the dialogs then keep Qt's English texts.
bool traduzirTextosDoQt();

class Interacao {
public:
    virtual ~Interacao() = default;

    // Message box. Returns the button pressed (Resposta::...). `padrao` is the button that Enter
    // presses (a Resposta code); 0 means the first button of the set (OK or Yes).
    // A Yes/No box can only be answered by one of its buttons: Esc and the window's close
    // button do nothing. In an OK/Cancel box they answer Cancel, in an OK box OK.
    virtual int mensagem(const QString &titulo, const QString &texto, Botoes botoes = Botoes::Ok,
                         Icone icone = Icone::Nenhum, int padrao = 0) = 0;

    // Input box: the text typed, or nullopt when the user cancelled.
    virtual std::optional<QString> entrada(const QString &titulo, const QString &rotulo,
                                           const QString &padrao = {}) = 0;

    // Folder browser starting at `inicial`: the folder chosen, empty when cancelled.
    virtual QString selecionarPasta(const QString &titulo, const QString &inicial = {}) = 0;

    // Open/save dialogs: the chosen path, empty when cancelled. `filtro` in Qt's form,
    // e.g. "Arquivo texto (*.txt)", or the host's (see filtroArquivosQt); `extensaoPadrao` ("txt") is added to a saved name typed
    // without an extension.
    virtual QString abrirArquivo(const QString &titulo, const QString &pasta,
                                 const QString &filtro = {}) = 0;
    virtual QString salvarArquivo(const QString &titulo, const QString &nomeProposto,
                                  const QString &filtro = {}, const QString &extensaoPadrao = {}) = 0;

    virtual void bipe() = 0;
};

// Real dialogs (QMessageBox, QInputDialog, QFileDialog) owned by the application's active window.
class InteracaoQt : public Interacao {
public:
    int mensagem(const QString &titulo, const QString &texto, Botoes botoes = Botoes::Ok,
                 Icone icone = Icone::Nenhum, int padrao = 0) override;
    std::optional<QString> entrada(const QString &titulo, const QString &rotulo,
                                   const QString &padrao = {}) override;
    QString selecionarPasta(const QString &titulo, const QString &inicial = {}) override;
    QString abrirArquivo(const QString &titulo, const QString &pasta, const QString &filtro = {}) override;
    QString salvarArquivo(const QString &titulo, const QString &nomeProposto, const QString &filtro = {},
                          const QString &extensaoPadrao = {}) override;
    void bipe() override;
};

// For tests: records every call and answers from a script, in order. Boxes with only OK are
// answered OK without taking a step of the script. When the script is used up
// the call is still recorded and gets the default answer (No / Cancel for questions, OK for an
// OK box, nullopt for an input box, empty for dialogs), so a test never waits for a user.
class InteracaoRoteirizada : public Interacao {
public:
    enum class Tipo { Mensagem, Entrada, Pasta, Abrir, Salvar, Bipe };
    struct Chamada {
        Tipo tipo;
        QString titulo;
        QString texto;     // message text, input prompt, or the dialog's starting folder/name
        Botoes botoes = Botoes::Ok;
        Icone icone = Icone::Nenhum;
        int padrao = 0;
        QString valorInicial; // input box default, dialog filter
    };

    // Next answer to a message box (a Resposta code).
    InteracaoRoteirizada &responder(int codigo);
    // Next answer to an input box (nullopt = cancelled) or a dialog (path; empty = cancelled).
    InteracaoRoteirizada &responderTexto(std::optional<QString> texto);
    // Answer given to questions once the script is used up: Resposta::Nao by default
    // (Resposta::Cancelar for OK/Cancel boxes unless set to Resposta::Ok/Sim).
    void definirRespostaPadrao(int codigo) { m_padrao = codigo; }

    // Told of every message box as it is shown (what the operator could see at that moment).
    std::function<void(const Chamada &)> aoMostrarMensagem;

    const QList<Chamada> &chamadas() const { return m_chamadas; }
    QList<Chamada> mensagens() const;   // only the message boxes
    QStringList textos() const;         // texts of the message boxes, in order
    int bipes() const { return m_bipes; }
    int roteiroRestante() const { return int(m_roteiro.size()); }
    void limpar();

    int mensagem(const QString &titulo, const QString &texto, Botoes botoes = Botoes::Ok,
                 Icone icone = Icone::Nenhum, int padrao = 0) override;
    std::optional<QString> entrada(const QString &titulo, const QString &rotulo,
                                   const QString &padrao = {}) override;
    QString selecionarPasta(const QString &titulo, const QString &inicial = {}) override;
    QString abrirArquivo(const QString &titulo, const QString &pasta, const QString &filtro = {}) override;
    QString salvarArquivo(const QString &titulo, const QString &nomeProposto, const QString &filtro = {},
                          const QString &extensaoPadrao = {}) override;
    void bipe() override;

private:
    struct Passo {
        int codigo = 0;
        bool ehTexto = false;
        bool cancelado = false;   // a text step answering "cancelled"
        QString texto;
    };
    // Takes the next step into `passo`; false when the script is used up.
    bool proximo(Passo &passo);

    std::deque<Passo> m_roteiro;
    QList<Chamada> m_chamadas;
    int m_padrao = Resposta::Nao;
    int m_bipes = 0;
};

// For command-line runs: messages go to stdout as "TITULO: texto", those with the error icon to
// stderr. Questions are answered Yes (OK) only when built with sim = true, otherwise No (Cancel).
// Input boxes answer their default; folder and file dialogs answer empty (cancelled).
class InteracaoConsole : public Interacao {
public:
    explicit InteracaoConsole(bool sim = false) : m_sim(sim) {}

    int mensagem(const QString &titulo, const QString &texto, Botoes botoes = Botoes::Ok,
                 Icone icone = Icone::Nenhum, int padrao = 0) override;
    std::optional<QString> entrada(const QString &titulo, const QString &rotulo,
                                   const QString &padrao = {}) override;
    QString selecionarPasta(const QString &titulo, const QString &inicial = {}) override;
    QString abrirArquivo(const QString &titulo, const QString &pasta, const QString &filtro = {}) override;
    QString salvarArquivo(const QString &titulo, const QString &nomeProposto, const QString &filtro = {},
                          const QString &extensaoPadrao = {}) override;
    void bipe() override {}

private:
    bool m_sim;
};
