#pragma once
// Preparing a collection for the chosen bank account: the bank layout from the account's bank
// number, the beneficiary from the account row and the company's (or the user's store's)
// registration data, and the settings every task works with. Every task that builds a
// collection (remittance, return, listing, e-mail) calls it first and goes on only on true.
#include "boleto/TiposCobranca.h"
#include <optional>

class Consulta;
class Contexto;
class TCobBoleto;

// The bank kind of a TabBanco.numero, for the nine banks the program works with; nullopt
// for any other number.
std::optional<TCobTipoCobranca> TipoCobrancaDoNumero(int numero);

// Configures `cob` for the account on the current row of ctx.qryBancos (open, on the chosen
// account). False when the caller must not go on: the user has already been told why (an
// unsupported bank, or an error while configuring, which is also logged).
bool ConfiguraCobBoleto(Contexto &ctx, TCobBoleto &cob);
// The same for the current row of another query on TabBanco (select * or the columns read).
bool ConfiguraCobBoleto(Contexto &ctx, TCobBoleto &cob, const Consulta &conta);
