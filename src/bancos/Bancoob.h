#pragma once
// Bancoob / Sicoob (756): registered collection in CNAB 400.
//
// Read Bancoob.cpp top to bottom as the bank's manual: constants, nosso-número check digit,
// barcode free field, printed fields, remittance header, detail, trailer, return reader, code
// tables.
#include "boleto/CobBanco.h"

class TCobBancoob : public TCobBancoClass {
public:
    explicit TCobBancoob(TCobBanco &cobBanco);

    // Weights 3, 1, 9, 7 from the left over agency (4), beneficiary code (10) and nosso
    // número (7); 11 minus the remainder, 10 and 11 giving 0.
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "0000002-4"
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "4327/22938-5": the beneficiary code is stored with its check digit as last character.
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;
};
