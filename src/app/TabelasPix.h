#pragma once
// The module's own tables for the boletos híbridos (none of the host's tables gets a column):
//   TabCobPixConta  the Pix key of each bank account (LkBanco), set in the beneficiary screen;
//   TabCobPix       per receivable (LkBanco, NumDoc) what the bank sent for its Pix: the QR's
//                   URL, the txid, the copia e cola and the bank's Pix error, the latest kept.
// Both are created on first use, like TabCobRet.
#include "base/DataHora.h"

#include <QHash>
#include <QString>
#include <optional>

class BancoHost;

namespace TabelasPix {

// Creates the tables (and TabCobPix's unique key) when missing. Throws ErroBanco.
void garantir(BancoHost &banco);

// The key of the account, empty when none.
QString chaveDaConta(BancoHost &banco, qint64 lkBanco);
// Stores the key of the account (empty removes it).
void gravarChaveDaConta(BancoHost &banco, qint64 lkBanco, const QString &chave);

struct PixRecebivel {
    QString url, txid, copiaECola, erro;
    bool vazio() const { return url.isEmpty() && txid.isEmpty() && copiaECola.isEmpty() && erro.isEmpty(); }
    // The bank registered the boleto with a QR (it sent one, and no Pix error).
    bool registradoComPix() const { return erro.isEmpty() && !(url.isEmpty() && txid.isEmpty() && copiaECola.isEmpty()); }
};
std::optional<PixRecebivel> pixDoRecebivel(BancoHost &banco, qint64 lkBanco, const QString &numDoc);
// Every receivable of the account that has Pix, by document number, in one query (the listing).
QHash<QString, PixRecebivel> pixDaConta(BancoHost &banco, qint64 lkBanco);
// Replaces what was kept of the receivable with what the bank sent at `quando`.
void gravarPixDoRecebivel(BancoHost &banco, qint64 lkBanco, const QString &numDoc, const PixRecebivel &pix,
                          DataHora quando);

} // namespace TabelasPix
