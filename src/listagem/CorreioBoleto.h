#pragma once
// E-mail of boletos: the SMTP mailer set up from the host's mail settings (qel.ini [Email], with
// [Geral] for the sender), and the mailer as the collection's MAIL, so that the collection
// builds the PDF and hands the message parts over.
#include "boleto/CobBoleto.h"
#include "plataforma/Correio.h"

class ArquivoIni;

// Host, port, login, password, STARTTLS when offered ([Email] AutenticarSMTP, true by default),
// SMTPS ([Email] RequerSSL, false by default), sender address and name. The login falls back to
// [Email] UserName when LoginServer is empty, the sender to [Geral] Email when HomeAddr is.
void ConfigurarCorreio(const ArquivoIni &iniQEL, Correio &correio);

// The platform mailer seen as the collection's mailer. A body without markup goes as plain text
// only; one with markup goes as HTML with its plain-text version.
class TCobEmailCorreio final : public TCobEmailClass {
public:
    explicit TCobEmailCorreio(Correio &correio) : m_correio(correio) {}

    void Limpar() override { m_correio.limpar(); }
    void AdicionarDestinatario(const QString &endereco) override { m_correio.adicionarDestinatario(endereco); }
    void AdicionarCopia(const QString &endereco) override { m_correio.adicionarCopia(endereco); }
    void DefinirAssunto(const QString &assunto) override { m_correio.setAssunto(assunto); }
    void DefinirCorpo(const QString &html, const QString &texto) override;
    void AdicionarAnexo(const QString &arquivo, const QString &descricao, bool emLinha) override
    {
        m_correio.adicionarAnexo(arquivo, descricao, emLinha);
    }
    void Enviar() override { m_correio.enviar(); }

private:
    Correio &m_correio;
};
