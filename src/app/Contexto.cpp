/*
 * Builds the run's shared state from its interaction channel and clock, opens the host database
 * with the main screen's three queries, and passes status texts to the status bar when one is set.
 */
#include "app/Contexto.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Sistema.h"

Contexto::Contexto(Interacao &i, Relogio &r)
    : interacao(i), relogio(r)
{
}

Contexto::~Contexto() = default;

void Contexto::abrirBancoDados()
{
    // Queries made on the previous database are dropped before that database is replaced.
    qryBancos.reset();
    qryLojas.reset();
    qryTmp.reset();
    BancoDados = std::make_unique<BancoHost>(PastaDados);
    qryBancos = std::make_unique<Consulta>(*BancoDados);
    qryLojas = std::make_unique<Consulta>(*BancoDados);
    qryTmp = std::make_unique<Consulta>(*BancoDados);
}

void Contexto::status(const QString &texto) const
{
    if (mostrarStatus)
        mostrarStatus(texto);
}
