#pragma once
// CECRED (085): registered collection in CNAB 400.
//
// Read Cecred.cpp top to bottom as the bank's manual: constants, the 17-digit nosso número and
// its check digit, barcode free field, printed fields, remittance header, detail (with its
// fine record), trailer, return reader, code tables.
#include "boleto/CobBanco.h"

class TCobBancoCecred : public TCobBancoClass {
public:
    explicit TCobBancoCecred(TCobBanco &cobBanco);

    // Modulo 11, weights 9..2 from the right over the 17-digit nosso número; the remainder
    // itself is the digit, 10 giving 1.
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    // 17; an account is required.
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "00012345000000042": account with digit (8) and nosso número (9).
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "0101-5/00123456-7"
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;

private:
    // The account with its digit (8 digits) followed by the nosso número (9 digits).
    QString NossoNumeroCecred(const TCobTitulo &titulo) const;
};
