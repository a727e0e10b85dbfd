#pragma once
// Caixa Econômica Federal (104): registered collection in CNAB 400, carteiras "RG" (registered)
// and "SR" (without registration).
//
// Read Caixa.cpp top to bottom as the bank's manual: constants, check digits, barcode free
// field, printed fields, remittance header, detail (with its message record), trailer, return
// reader, code tables.
#include "boleto/CobBanco.h"

class TCobCaixaEconomica : public TCobBancoClass {
public:
    explicit TCobCaixaEconomica(TCobBanco &cobBanco);

    QString LocalPagamento() const override;
    // Caixa modulo 11 of the 17-digit nosso número (carteira code and the 15 digits).
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString TipoOcorrenciaToCodRemessa(TCobTipoOcorrencia tipo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "14000000000000123-4"
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "1234/654321-8"
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;

    // Check digit of the beneficiary code.
    QString CalcularDVCedente(const TCobTitulo &titulo);

private:
    // 11/14 (RG delivered by the bank / by the beneficiary) or 21/24 (SR); any other carteira
    // is an error.
    int CodigoCarteiraCaixa(const TCobTitulo &titulo) const;
    QString ModalidadeCarteiraCaixa(const TCobTitulo &titulo) const;
    // Carteira code followed by the 15 digits of the nosso número.
    QString NossoNumeroCaixa(const TCobTitulo &titulo) const;
    // Every check digit of this bank: modulo 11, weights 2..9 from the right, 10 and 11 give 0.
    QString DigitoCaixa(const QString &documento);
};
