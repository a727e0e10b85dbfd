#pragma once
// Santander (033): registered collection in CNAB 400.
//
// Read Santander.cpp top to bottom as the bank's manual: constants, nosso-número check digit,
// barcode free field, printed fields, remittance header, detail (with its message records),
// trailer, return reader, code tables.
#include "boleto/CobBanco.h"

class TCobBancoSantander : public TCobBancoClass {
public:
    explicit TCobBancoSantander(TCobBanco &cobBanco);

    // Modulo 11, weights 2..9 over the twelve digits of the nosso número.
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "000000000123 2"; a title whose Carteira holds a portfolio code (4, 5, 6) gets its
    // portfolio back (102, 101, 201).
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "3456-0/1234567"
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;

private:
    // Sum of ValorDocumento of the titles written since the last header, for the trailer.
    Dinheiro FvTotalTitulos;
};
