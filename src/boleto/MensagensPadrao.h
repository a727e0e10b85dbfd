#pragma once
// The standard instruction lines of a boleto: what the title's protest, credit-bureau, rebate,
// discount, interest, fine and payment-limit settings mean to the payer, in the order the
// instruction box prints them (after the title's own message lines).
#include "base/Dinheiro.h"

#include <QStringList>

class TCobBoleto;
class TCobTitulo;

// Appends zero or more lines to `linhas`; nothing when the collection's
// ImprimirMensagemPadrao is off. Each setting adds at most one line.
void AdicionarMensagensPadroes(const TCobBoleto &cobBoleto, const TCobTitulo &titulo, QStringList &linhas);

// The fine in money: PercentualMulta itself when MultaValorFixo, otherwise that percentage of
// ValorDocumento truncated (never rounded up) to cents.
Dinheiro ValorMultaTitulo(const TCobTitulo &titulo);
