#pragma once
// The work list of a return run: one record per returned title, in file order, with what the
// application of the occurrences needs. Also the rounding used to compare paid and due amounts.
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include "boleto/TiposCobranca.h"
#include <QString>
#include <vector>

class TCobBanco;
class TCobTitulo;

struct TDadosRetorno {
    QString NumeroDocumento;
    TCobTipoOcorrencia OcorrenciaTipo = toTipoOcorrenciaNenhum;
    DataHora DataOcorrencia;
    QString DescOcorrencia;
    DataHora DataPagto;
    DataHora DataBaixa;
    DataHora DataCredito;
    Dinheiro ValorPago;
    Dinheiro ValorMoraJuros;
    Dinheiro ValorAbatimento;
    Dinheiro ValorDesconto;
    QString MotivoRejCmd;
    // The amount the bank says it received, and what it sent for the boleto's Pix.
    Dinheiro ValorRecebido;
    QString PixUrl, PixTxId, PixCopiaECola, PixErro;
};

// Grows with the file: no fixed number of titles.
using TDadosRetornos = std::vector<TDadosRetorno>;

// The work document number: the title's document number, or, when it has none, its nosso
// número without the first 8 - length(inicial) characters (none dropped when `inicial` has 8
// or more characters).
QString NumeroDocumentoDoTitulo(const QString &numeroDocumento, const QString &nossoNumero,
                                const QString &inicial);

// The bank's descriptions of the title's reason codes joined by " | ". An entry that is not a
// decimal integer stops the list (what was built stays, a separator for it included).
QString MotivosDoTitulo(const QStringList &motivos, TCobTipoOcorrencia tipo, const TCobBanco &banco);

// Record of one title read from a return file.
TDadosRetorno DadosDoTitulo(const TCobTitulo &titulo, const QString &inicial, const TCobBanco &banco);

// The value rounded to `casas` decimal places the way the host compares amounts: a digit of
// exactly 5 after the last kept place rounds down (1.125 -> 1.12), anything above it rounds up
// (1.1251 -> 1.13).
Dinheiro ArredondaValor(int casas, Dinheiro valor);
