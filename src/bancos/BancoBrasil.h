#pragma once
// Banco do Brasil (001): registered collection in CNAB 400.
//
// Almost everything depends on the length of the beneficiary's convênio: the size of the nosso
// número, the barcode free field, the printed nosso número and the detail record (type 1 up to six
// digits, type 7 from seven). A return file is read in the layout it is written in, and only when
// it is of the beneficiary's convênio. Read BancoBrasil.cpp top to bottom as the
// bank's manual: constants, nosso-número size and check digit, barcode free field, printed
// fields, remittance header, detail and fine records, trailer, return readers, code tables.
#include "boleto/CobBanco.h"

class TCobBancoBrasil : public TCobBancoClass {
public:
    explicit TCobBancoBrasil(TCobBanco &cobBanco);

    // Modulo 11, weights 9..2 from the right over the full nosso número; remainder 10 is "X".
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    // By convênio length, portfolio and the number's length; the convênio argument is ignored
    // (the beneficiary's is used).
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "12345600042-7" (up to six digits), "12345670000000042" (seven or eight digits).
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "1234-3/45678-9"
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    // "17/019" (portfolio / variation)
    QString MontarCampoCarteira(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;

    // The full nosso número (convênio prefix and the title's number) over which the check digit
    // is computed and which goes into the barcode and the remittance.
    QString NossoNumeroBrasil(const TCobTitulo &titulo);

private:
    void LerRetorno400Convenio6(const TLinhasRetorno &retorno);
    void LerRetorno400Convenio7(const TLinhasRetorno &retorno);
    void lerRetorno(const TLinhasRetorno &retorno, bool convenio7);
};
