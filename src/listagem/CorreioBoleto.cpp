/*
 * Fills a Correio from the host's mail settings, and forwards the collection's body parts to that
 * mailer.
 */
#include "listagem/CorreioBoleto.h"
#include "plataforma/ArquivoIni.h"

void ConfigurarCorreio(const ArquivoIni &iniQEL, Correio &correio)
{
    const QString email = QStringLiteral("Email");
    correio.setTLS(iniQEL.lerLogico(email, QStringLiteral("AutenticarSMTP"), true));
    correio.setSSL(iniQEL.lerLogico(email, QStringLiteral("RequerSSL"), false));
    QString usuario = iniQEL.lerTexto(email, QStringLiteral("LoginServer"));
    QString remetente = iniQEL.lerTexto(email, QStringLiteral("HomeAddr"));
    correio.setSenha(iniQEL.lerTexto(email, QStringLiteral("Password")));
    correio.setHost(iniQEL.lerTexto(email, QStringLiteral("SMTPServer")));
    correio.setPorta(iniQEL.lerTexto(email, QStringLiteral("PortaSMTP")));
    correio.setNomeRemetente(iniQEL.lerTexto(QStringLiteral("Geral"), QStringLiteral("NomeFantasia")));
    // Fallbacks are read only after the primary keys turned out empty.
    if (usuario.isEmpty())
        usuario = iniQEL.lerTexto(email, QStringLiteral("UserName"));
    if (remetente.isEmpty())
        remetente = iniQEL.lerTexto(QStringLiteral("Geral"), QStringLiteral("Email"));
    correio.setUsuario(usuario);
    correio.setRemetente(remetente);
}

void TCobEmailCorreio::DefinirCorpo(const QString &html, const QString &texto)
{
    m_correio.setCorpo(texto);
    // An HTML body equal to the plain text is dropped, so a body "Pago" given as both goes as
    // plain text only.
    m_correio.setCorpoHTML(html == texto ? QString() : html);
}
