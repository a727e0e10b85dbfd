#pragma once
// Code tables of the bank layouts (occurrences, remittance instructions, reasons, species):
// constexpr arrays of rows {code as the bank writes it, kind, description}, looked up here.
//
//     constexpr LinhaCodigo OCORRENCIAS[] = {
//         {"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
//         {"06", toRetornoLiquidado, "06-Liquidação Normal"},
//     };
//     tipoDoCodigo(OCORRENCIAS, 6, toRetornoOutrasOcorrencias)  -> toRetornoLiquidado
//
// Reason tables have two levels (kind, then reason code): LinhaMotivo rows.
#include "boleto/TiposCobranca.h"

#include <QString>
#include <span>

struct LinhaCodigo {
    const char *codigo;   // as the bank writes it, e.g. "02"
    TCobTipoOcorrencia tipo;
    const char *descricao;   // UTF-8; may be empty
};

struct LinhaMotivo {
    TCobTipoOcorrencia tipo;
    int codigo;
    const char *descricao;   // UTF-8
};

// A species abbreviation as the title stores it ("DM") and the code a bank writes for it.
struct LinhaEspecie {
    const char *sigla;
    const char *codigo;
};

// Integer value of a code text ("02" -> 2); -1 when it is not digits.
int valorCodigo(const char *codigo);

// Kind of a code read as an integer; `padrao` when the table has no such code.
TCobTipoOcorrencia tipoDoCodigo(std::span<const LinhaCodigo> tabela, int codigo,
                                TCobTipoOcorrencia padrao);
// Row of a kind (first match), or null.
const LinhaCodigo *linhaDoTipo(std::span<const LinhaCodigo> tabela, TCobTipoOcorrencia tipo);
// Row of a code read as an integer, or null.
const LinhaCodigo *linhaDoCodigo(std::span<const LinhaCodigo> tabela, int codigo);
// Code of a kind; `padrao` when the kind is not in the table.
QString codigoDoTipo(std::span<const LinhaCodigo> tabela, TCobTipoOcorrencia tipo,
                     const char *padrao);
// The code of a species abbreviation (compared exactly), or null when the table has none.
const char *codigoDaEspecie(std::span<const LinhaEspecie> tabela, QStringView sigla);
// Description of the row of a code text ("02"), empty when the table has none.
QString descricaoDoCodigo(std::span<const LinhaCodigo> tabela, const QString &codigo);
// Description of a reason under a kind; null when not listed.
const char *descricaoMotivo(std::span<const LinhaMotivo> tabela, TCobTipoOcorrencia tipo,
                            int codigo);
// The description used for a code that the bank's table does not know: "Outras ocorrências"
// with the code, so the receivable's notes say what really arrived.
QString descricaoOcorrenciaDesconhecida(const QString &codigo);
