/*
 * Copies the rows of the shared qryBancos into a list and picks the row the account choice starts
 * on. Selecting a row records its Controle in the context and moves qryBancos back to that row.
 * abrir must run before selecionar, since selecionar indexes the list that abrir fills. A default
 * account that no row matches is cleared from the context and from the ini file with a log entry;
 * if the file cannot be written, a message is shown instead.
 */
#include "config/EscolhaConta.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/Consulta.h"

EscolhaConta::EscolhaConta(Contexto &ctx)
    : m_ctx(ctx)
{
}

int EscolhaConta::abrir()
{
    Selecionou = false;
    m_contas.clear();
    Consulta &q = *m_ctx.qryBancos;
    for (q.primeiro(); !q.fim(); q.proximo())
        m_contas.append({q.campo(QStringLiteral("Controle")).paraTexto(), q.campo(QStringLiteral("Banco")).paraTexto(),
                         q.campo(QStringLiteral("CedenteConta")).paraTexto()});
    // The loop leaves the query past its last row, and rewinding puts it back on the first.
    q.primeiro();

    auto linhaDe = [this](const QString &controle) {
        for (int i = 0; i < m_contas.size(); ++i)
            if (m_contas[i].controle == controle)
                return i;
        return -1;
    };
    if (!m_ctx.BancoSelecionado.isEmpty()) {
        const int linha = linhaDe(m_ctx.BancoSelecionado);
        // An account chosen earlier that is no longer listed falls back to the first row, and the
        // default is left alone.
        return linha >= 0 ? linha : 0;
    }
    if (!m_ctx.BancoPadrao.isEmpty()) {
        const int linha = linhaDe(m_ctx.BancoPadrao);
        if (linha >= 0)
            return linha;
        const QString padrao = m_ctx.BancoPadrao;
        // The context is cleared before the file is written, so a failed write still stops this
        // run from looking for the account again.
        m_ctx.BancoPadrao.clear();
        try {
            m_ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QString());
            GravarLog(m_ctx, QStringLiteral("Conta padrão ") + padrao
                                 + QStringLiteral(" não está entre as contas ativas; retirada de LkBanco"));
        } catch (const ErroIni &e) {
            // The choice goes on with the accounts there are; only the default stays in the file.
            Mensagem(m_ctx, QStringLiteral("A conta padrão ") + padrao
                                + QStringLiteral(" não está entre as contas ativas e não pôde ser retirada de [Contas a "
                                                 "Receber] LkBanco. ")
                                + e.mensagem(),
                     QStringLiteral("ERRO"), 0, true);
        }
    }
    return 0;
}

void EscolhaConta::selecionar(int linha)
{
    // Rows out of range, such as -1, are ignored, and Selecionou keeps the value abrir gave it.
    if (linha < 0 || linha >= m_contas.size())
        return;
    Selecionou = true;
    m_ctx.BancoSelecionado = m_contas[linha].controle;
    // Controle is held as text, so it is converted back to a number for the search.
    m_ctx.qryBancos->localizar(QStringLiteral("Controle"), m_contas[linha].controle.toLongLong());
}
