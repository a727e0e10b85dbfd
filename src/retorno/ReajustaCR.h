#pragma once
// What an open receivable is worth on a payment date: face value, daily interest for the days
// late (a due date on a weekend moves to Monday when the payment came within a week), the fine,
// less the fee when asked and less the partial payments already received.
#include "base/DataHora.h"
#include "base/Dinheiro.h"

class BancoHost;
class Consulta;

// The columns of a TabCr1 row the adjustment reads.
struct ValoresReceber {
    qint64 Controle = 0;
    Dinheiro Valor;
    DataHora Vencimento;
    double Juros = 0;       // percent of Valor per day late
    Dinheiro CobRegMulta;   // added once when above 0
    Dinheiro Taxa;          // deducted only on request
};

// The arithmetic alone: `pagoParcialmente` is the sum of the receivable's TabCr3 rows.
// Every stored intermediate is rounded to 0.0001, an exact half to the even neighbour.
Dinheiro ReajustaCR(const ValoresReceber &cr, Dinheiro pagoParcialmente, DataHora DataPagamento,
                    bool DispJur, bool DescTX);

// The columns above from the current row of a query on TabCr1 (select *).
ValoresReceber ValoresDoReceber(const Consulta &qryCr1);
// Sum of TabCr3.valor of the receivable (0 when it has none).
Dinheiro PagamentosParciais(BancoHost &banco, qint64 controleCr1);

// The receivable on the current row of `qryCr1`, its partial payments read from the database.
Dinheiro ReajustaCR(BancoHost &banco, const Consulta &qryCr1, DataHora DataPagamento, bool DispJur,
                    bool DescTX);
