/*
 * Turns each title read from a return file into a work record and holds the helpers that record
 * needs: the document number, the bank's reason texts, and the rounding used to compare amounts.
 */
#include "retorno/DadosRetorno.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"

QString NumeroDocumentoDoTitulo(const QString &numeroDocumento, const QString &nossoNumero, const QString &inicial)
{
    const QString documento = numeroDocumento.trimmed();
    if (!documento.isEmpty())
        return documento;
    // Example: an inicial of "AB" drops 8 - 2 = 6 characters, so nosso número "00001234567" gives
    // "34567".
    const qsizetype descartar = inicial.size() >= 8 ? 0 : 8 - inicial.size();
    return nossoNumero.trimmed().mid(descartar);
}

QString MotivosDoTitulo(const QStringList &motivos, TCobTipoOcorrencia tipo, const TCobBanco &banco)
{
    QString texto;
    for (const QString &motivo : motivos) {
        // Blank entries are skipped without adding a separator.
        const QString aparado = motivo.trimmed();
        if (aparado.isEmpty())
            continue;
        if (!texto.isEmpty())
            texto += QStringLiteral(" | ");
        bool ok = false;
        // Base 10 only: "0x1A" or "12a" fails and stops the list.
        const int codigo = aparado.toInt(&ok, 10);
        if (!ok)
            break;
        texto += banco.CodMotivoRejeicaoToDescricao(tipo, codigo).trimmed();
    }
    return texto;
}

TDadosRetorno DadosDoTitulo(const TCobTitulo &t, const QString &inicial, const TCobBanco &banco)
{
    TDadosRetorno d;
    d.NumeroDocumento = NumeroDocumentoDoTitulo(t.NumeroDocumento, t.NossoNumero(), inicial);
    d.OcorrenciaTipo = t.OcorrenciaOriginal.Tipo;
    d.DataOcorrencia = t.DataOcorrencia;
    d.DescOcorrencia = t.OcorrenciaOriginal.Descricao().trimmed();
    d.DataPagto = t.DataOcorrencia;
    d.DataBaixa = t.DataBaixa;
    d.DataCredito = t.DataCredito;
    d.ValorPago = t.ValorDocumento();
    d.ValorMoraJuros = t.ValorMoraJuros;
    d.ValorAbatimento = t.ValorAbatimento;
    d.ValorDesconto = t.ValorDesconto;
    d.MotivoRejCmd = MotivosDoTitulo(t.MotivoRejeicaoComando, d.OcorrenciaTipo, banco);
    d.ValorRecebido = t.ValorRecebido;
    d.PixUrl = t.PixUrl;
    d.PixTxId = t.PixTxId;
    d.PixCopiaECola = t.PixCopiaECola;
    d.PixErro = t.PixErro;
    return d;
}

Dinheiro ArredondaValor(int casas, Dinheiro valor)
{
    // Exact on the fixed-point value.
    const int64_t bruto = valor.bruto();
    // The value is stored in ten-thousandths: whole units, or four or more places kept, need no
    // rounding.
    if (bruto % Dinheiro::ESCALA == 0 || casas >= 4)
        return valor;
    int64_t passo = 1;   // ten-thousandths per unit of the last kept place
    // Example: casas 2 gives passo 100.
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    // Rounding works on the magnitude and then restores the sign, so negatives round
    // symmetrically.
    const int64_t absoluto = bruto < 0 ? -bruto : bruto;
    int64_t mantido = absoluto / passo;
    // What follows the kept places, read as tenths of the last one, must be above 5.
    if ((absoluto % passo) * 2 > passo)
        ++mantido;
    const int64_t resultado = mantido * passo;
    return Dinheiro::deBruto(bruto < 0 ? -resultado : resultado);
}
