#pragma once
// The batch behind the main screen's "Enviar boletos por e-mail": to each customer, one message
// per recent order not e-mailed before, with the boleto PDF of every receivable of the order.
// Near due dates of titles not yet sent to the bank are moved ten days ahead first; every
// message sent is recorded in TabEnvioBoletoEmail; orders that could not be e-mailed go to
// BoletosNaoEnviados.txt in the program's folder. Installations without TabReq do not have it.
//
// The work talks to the user only through the context (Mensagem, the status bar) and shows its
// state through a PainelEnvio, so the main screen, the command line and the tests run the same code.
#include <QDate>
#include <QString>
#include <functional>
#include <QStringList>

class Consulta;
class Contexto;
class Correio;

// The service phrase that names a single-item order's product in the heading of its message.
struct ServicoPedido {
    int produto;        // TabEst1.Controle
    const char *frase;  // follows "Boleto referente "
};
inline constexpr ServicoPedido SERVICOS_PEDIDO[] = {
    {21, "ao frete da entrega do seu pedido"},
    {22, "ao serviço de montagem de telhado"},
    {23, "ao serviço de instalação elétrica"},
    {24, "ao aluguel de betoneira"},
};

// What the screen shows while the batch runs. Every method may be left as is.
class PainelEnvio {
public:
    virtual ~PainelEnvio() = default;
    virtual void travar(bool /*travado*/) {}
    virtual void ampulheta(bool /*ligada*/) {}
    virtual void processarEventos();
    // The progress of the orders: shown at 0 of `total` for the part named `etapa`, one step per
    // order handled, hidden at the end of the run.
    virtual void iniciarProgresso(int /*total*/, const QString & /*etapa*/) {}
    virtual void avancarProgresso() {}
    virtual void encerrarProgresso() {}
};

class EnvioBoletosEmail {
public:
    enum class Desfecho {
        Indisponivel,  // no TabReq: "Opção em desenvolvimento."
        Concluido,     // every order handled (also none to handle, or the daily limit reached)
        Cancelado,     // the user declined the question
        Erro,          // the run stopped on an error (shown and logged)
    };

    EnvioBoletosEmail(Contexto &ctx, PainelEnvio &painel);

    Desfecho Executar();

    int enviados() const { return m_enviados; }
    bool limiteAtingido() const { return m_limiteAtingido; }

    // Messages a run sends at most (the provider's daily limit).
    static constexpr int LIMITE_DIARIO = 400;
    int limite = LIMITE_DIARIO;

    // Orders placed after this date are e-mailed.
    static QDate DataInicial();

    // "Boleto referente ao pedido 12", "Boletos referentes ao pedido 12", or the service phrase of
    // `produtoUnico` (the one item of an order with one receivable; 0 when there is none).
    static QString Cabecalho(const QString &pedido, int receber, int produtoUnico);
    // The message lines (joined with line breaks into the body).
    static QStringList LinhasMensagem(const QString &cabecalho, bool plural, const QString &codigoCliente);
    // One customer address that can go in the envelope and the headers: with an at sign, no
    // line break, blank or second address.
    static bool EnderecoUtilizavel(const QString &endereco);

    // Called on every mailer after it was set from the settings (tests: a CA file, a time-out).
    void configurarCorreio(std::function<void(Correio &)> f) { m_configurarCorreio = std::move(f); }

private:
    struct Pedido;
    enum class ResultadoPedido { Ignorado, Enviado, NaoEnviado };
    ResultadoPedido processarPedido(const Pedido &pedido);
    void moverVencimentos(Consulta &qryCr1);
    QString gerarPdf(const Pedido &pedido, const Consulta &cr1);
    bool enviarMensagem(const Pedido &pedido, const QStringList &linhas, const QStringList &pdfs);
    QString LinhaNaoEnviado(const QString &pedido, const QString &email) const;

    Contexto &m_ctx;
    PainelEnvio &m_painel;
    int m_enviados = 0;
    bool m_limiteAtingido = false;
    qint64 m_contaCarregada = -1;
    QDate m_hoje;
    bool m_enviadoAtual = false;
    std::function<void(Correio &)> m_configurarCorreio;
};

// The main screen's handler (registered in Telas): the batch with the main screen locked.
struct Telas;
void RegistrarEnvioBoletos(Telas &telas);
