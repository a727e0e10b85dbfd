/*
 * Keeps two tables of PIX data in the host database next to the bank accounts. TabCobPixConta
 * holds one PIX key per account, keyed by LkBanco, and TabCobPix holds one row of PIX data per
 * receivable, keyed by LkBanco and NumDoc. garantir creates both tables and the unique index when
 * they are missing. The readers first check that their table exists and give an empty result
 * otherwise, so reading never changes the schema. Writes replace a row by deleting it and
 * inserting the new values.
 */
#include "app/TabelasPix.h"

#include "app/EsquemaHost.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

namespace TabelasPix {

namespace {

const EsquemaHost::Tabela &tabPixConta()
{
    static const EsquemaHost::Tabela t{
        "TabCobPixConta", {"LkBanco INTEGER PRIMARY KEY", "ChavePix VARCHAR(77)"}, {}};
    return t;
}

const EsquemaHost::Tabela &tabPix()
{
    static const EsquemaHost::Tabela t{"TabCobPix",
                                       {"LkBanco INTEGER", "NumDoc VARCHAR(20)", "Url VARCHAR(77)", "TxId VARCHAR(35)",
                                        "CopiaECola TEXT", "Erro VARCHAR(120)", "DataHora TIMESTAMP"},
                                       {}};
    return t;
}

} // namespace

void garantir(BancoHost &banco)
{
    EsquemaHost::criarSeFaltar(banco, tabPixConta());
    EsquemaHost::criarSeFaltar(banco, tabPix());
    Consulta q(banco);
    // The unique index keeps one TabCobPix row per account and document. IF NOT EXISTS lets
    // garantir run again on every key write.
    q.adicionar(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_TabCobPix ON TabCobPix (LkBanco, NumDoc)"));
    q.executar();
}

QString chaveDaConta(BancoHost &banco, qint64 lkBanco)
{
    if (!banco.tabelaExiste(tabPixConta().nome))
        return {};
    Consulta q(banco);
    q.adicionar(QStringLiteral("select ChavePix from TabCobPixConta where LkBanco=:pLkBanco"));
    q.setInteiro(QStringLiteral("pLkBanco"), lkBanco);
    q.abrir();
    // Requires exactly one row: a missing key gives an empty text. The key is trimmed as it is
    // read.
    return q.quantidade() == 1 ? q.campo(QStringLiteral("ChavePix")).paraTexto().trimmed() : QString();
}

void gravarChaveDaConta(BancoHost &banco, qint64 lkBanco, const QString &chave)
{
    // Creates the tables first, so the delete also works on a new database.
    garantir(banco);
    Consulta d(banco);
    d.adicionar(QStringLiteral("delete from TabCobPixConta where LkBanco=:pLkBanco"));
    d.setInteiro(QStringLiteral("pLkBanco"), lkBanco);
    d.executar();
    // A blank key only removes the account's key; for example, "  " clears it.
    if (chave.trimmed().isEmpty())
        return;
    Consulta i(banco);
    i.adicionar(QStringLiteral("insert into TabCobPixConta (LkBanco, ChavePix) values (:pLkBanco, :pChave)"));
    i.setInteiro(QStringLiteral("pLkBanco"), lkBanco);
    i.setTexto(QStringLiteral("pChave"), chave.trimmed());
    i.executar();
}

std::optional<PixRecebivel> pixDoRecebivel(BancoHost &banco, qint64 lkBanco, const QString &numDoc)
{
    // nullopt both when the table does not exist and when the receivable has no row.
    if (!banco.tabelaExiste(tabPix().nome))
        return std::nullopt;
    Consulta q(banco);
    q.adicionar(QStringLiteral("select Url, TxId, CopiaECola, Erro from TabCobPix where LkBanco=:pLkBanco and NumDoc=:pNumDoc"));
    q.setInteiro(QStringLiteral("pLkBanco"), lkBanco);
    q.setTexto(QStringLiteral("pNumDoc"), numDoc);
    q.abrir();
    if (q.quantidade() != 1)
        return std::nullopt;
    return PixRecebivel{q.campo(QStringLiteral("Url")).paraTexto(), q.campo(QStringLiteral("TxId")).paraTexto(),
                        q.campo(QStringLiteral("CopiaECola")).paraTexto(), q.campo(QStringLiteral("Erro")).paraTexto()};
}

QHash<QString, PixRecebivel> pixDaConta(BancoHost &banco, qint64 lkBanco)
{
    QHash<QString, PixRecebivel> r;
    // Keyed by NumDoc. The unique index allows at most one row per NumDoc within the account.
    if (!banco.tabelaExiste(tabPix().nome))
        return r;
    Consulta q(banco);
    q.adicionar(QStringLiteral("select NumDoc, Url, TxId, CopiaECola, Erro from TabCobPix where LkBanco=:pLkBanco"));
    q.setInteiro(QStringLiteral("pLkBanco"), lkBanco);
    q.abrir();
    for (q.primeiro(); !q.fim(); q.proximo())
        r.insert(q.campo(QStringLiteral("NumDoc")).paraTexto(),
                 PixRecebivel{q.campo(QStringLiteral("Url")).paraTexto(), q.campo(QStringLiteral("TxId")).paraTexto(),
                              q.campo(QStringLiteral("CopiaECola")).paraTexto(), q.campo(QStringLiteral("Erro")).paraTexto()});
    return r;
}

void gravarPixDoRecebivel(BancoHost &banco, qint64 lkBanco, const QString &numDoc, const PixRecebivel &pix,
                          DataHora quando)
{
    // Does not call garantir, so TabCobPix must already exist. The delete before the insert keeps
    // the unique index from refusing a second save of the same document.
    Consulta d(banco);
    d.adicionar(QStringLiteral("delete from TabCobPix where LkBanco=:pLkBanco and NumDoc=:pNumDoc"));
    d.setInteiro(QStringLiteral("pLkBanco"), lkBanco);
    d.setTexto(QStringLiteral("pNumDoc"), numDoc);
    d.executar();
    Consulta i(banco);
    i.adicionar(QStringLiteral("insert into TabCobPix (LkBanco, NumDoc, Url, TxId, CopiaECola, Erro, DataHora) "
                               "values (:pLkBanco, :pNumDoc, :pUrl, :pTxId, :pCopiaECola, :pErro, :pDataHora)"));
    i.setInteiro(QStringLiteral("pLkBanco"), lkBanco);
    i.setTexto(QStringLiteral("pNumDoc"), numDoc);
    i.setTexto(QStringLiteral("pUrl"), pix.url);
    i.setTexto(QStringLiteral("pTxId"), pix.txid);
    i.setTexto(QStringLiteral("pCopiaECola"), pix.copiaECola);
    // Cut to the column's 120 characters.
    i.setTexto(QStringLiteral("pErro"), pix.erro.left(120));
    i.setDataHora(QStringLiteral("pDataHora"), quando);
    i.executar();
}

} // namespace TabelasPix
