#pragma once
// HSBC (399): registered collection ("CSB", product 1) and collection without registration
// ("CNR", product 2) in CNAB 400.
//
// Read HSBC.cpp top to bottom as the bank's manual: constants, nosso-número size and check
// digits, printed fields, barcode free fields, remittance header, detail, trailer, return
// reader (CSB and CNR files), code tables.
#include "boleto/CobBanco.h"

class TCobBancoHSBC : public TCobBancoClass {
public:
    explicit TCobBancoHSBC(TCobBanco &cobBanco);

    // CNR nosso número: three characters, the digit of the number, "4" and the digit of the
    // sum of number, beneficiary code and due date.
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    // CSB: five digits; any other carteira: thirteen.
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // CSB "17160571950"; CNR "0000000012345-X4Y".
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // CSB "0141-123456"; CNR the beneficiary code.
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;

    // Registered collection: carteira "CSB" or product code 1 (also as stored, "001").
    static bool ehCSB(const QString &carteira);
    // Collection without registration: carteira "CNR" or product code 2.
    static bool ehCNR(const QString &carteira);

private:
    // Day of the year (three digits) and last digit of the year; "0000" for no date.
    static QString DataJuliana(DataHora data);
    // Modulo 11, weights 2..9, remainders 0 and 1 give 0.
    QString digitoPadrao(const QString &texto);

    // While a return file is read, the bank's nosso número is taken as written.
    bool m_lendoRetorno = false;
};
