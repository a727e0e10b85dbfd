#pragma once
// Itaú (341): registered collection in CNAB 400.
//
// Read Itau.cpp top to bottom as the bank's manual: constants, nosso-número check digit,
// barcode free field, printed fields, remittance header, detail (type 1 with its fine and
// guarantor records, or type 6 with its message record for direct collection), trailer, return
// reader with the payment channels, code tables.
#include "boleto/CobBanco.h"

class TCobBancoItau : public TCobBancoClass {
public:
    explicit TCobBancoItau(TCobBanco &cobBanco);

    // Modulo 10, weights 2,1 from the right over agency + account + carteira + nosso número
    // (carteira + nosso número only for carteiras 126, 131, 146, 150 and 168).
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "109/00000123-8"
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "1234/56789-7"
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;

    // Text of the channel through which a title was paid (positions 393-394 of a return
    // detail); empty for a code Itaú has not published.
    QString CodigoLiquidacao_Descricao(const QString &codLiquidacao) const;
};
