#pragma once
// Reading any bytes as a return file of any registered bank, the way the robustness checks need
// it: the mutation test over the return fixtures and the return reader's fuzz target. Both go
// through the dispatcher's table, so a bank added there is covered with no change here.
// Header-only: the fuzz target includes it without linking the test helpers.
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace retorno_qualquer {

struct BancoRegistrado {
    TCobTipoCobranca tipo;
    int numero;
    int correspondente;
    QString nome;
};

// Every registered bank layout (the empty layout of "no bank" left out), in the table's order.
inline const std::vector<BancoRegistrado> &bancos()
{
    static const std::vector<BancoRegistrado> lista = [] {
        std::vector<BancoRegistrado> r;
        for (const LayoutBancoRegistrado &l : layoutsBancoRegistrados()) {
            if (l.tipo == cobNenhum) continue;
            TCobBoleto cob;
            cob.Banco().setTipoCobranca(l.tipo);
            r.push_back({l.tipo, cob.Banco().Numero(), cob.Banco().NumeroCorrespondente(), cob.Banco().Nome()});
        }
        return r;
    }();
    return lista;
}

// The registered bank a return file names: in columns 77 to 79 of a CNAB 400 header or in the
// first three of a CNAB 240 one (its number or its correspondent's); null when none.
inline const BancoRegistrado *bancoDoHeader(const QByteArray &arquivo)
{
    for (const qsizetype coluna : {76, 0}) {
        if (arquivo.size() < coluna + 3) continue;
        bool ok = false;
        const int numero = arquivo.mid(coluna, 3).toInt(&ok);
        if (!ok || numero <= 0) continue;
        for (const BancoRegistrado &b : bancos())
            if (b.numero == numero || b.correspondente == numero) return &b;
    }
    return nullptr;
}

struct Leitura {
    bool lido = false;
    QString mensagem;           // the refusal, when not read
    int titulos = 0;            // titles in the collection afterwards
};

// Reads `arquivo` with the bank's reader on a fixed day, taking the beneficiary from the file
// (so the header's own account data are read too). The collection holds a title beforehand, so
// that a refusal that left anything behind shows. Only ErroCobranca is an answer; anything else
// thrown goes on to the caller as the fault it is.
inline Leitura ler(TCobTipoCobranca tipo, const QByteArray &arquivo)
{
    TCobBoleto cob;
    cob.Banco().setTipoCobranca(tipo);
    cob.Agora = DataHora::deData(2026, 3, 16);
    cob.LeCedenteRetorno = true;
    cob.CriarTituloNaLista();
    Leitura r;
    try {
        cob.LerRetorno(arquivo, QStringLiteral("retorno.ret"));
        r.lido = true;
    } catch (const ErroCobranca &e) {
        r.mensagem = e.mensagem();
    }
    r.titulos = cob.ListadeBoletos().Count();
    return r;
}

} // namespace retorno_qualquer
