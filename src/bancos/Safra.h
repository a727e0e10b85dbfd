#pragma once
// Banco Safra (422): registered collection in CNAB 400.
//
// Read Safra.cpp top to bottom as the bank's manual: constants, nosso-número check digit,
// barcode free field, printed fields, remittance header, detail, trailer, return reader, code
// tables.
#include "base/Dinheiro.h"
#include "boleto/CobBanco.h"

class TCobBancoSafra : public TCobBancoClass {
public:
    explicit TCobBancoSafra(TCobBanco &cobBanco);

    // Modulo 11, weights 2..9 over the eight-digit nosso número; remainder 0 gives 1, 1 gives 0.
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "261730011": the eight digits and their check digit.
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "00400 / 000278247"
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;

    // The nosso número as Safra prints and files it: eight digits followed by the check
    // digit. A number of more than eight digits is an error for the title.
    QString NossoNumeroComDigito(const TCobTitulo &titulo);

private:
    // Kept from the header to the trailer of one remittance.
    int m_numeroRemessa = 0;
    int m_quantidadeTitulos = 0;
    Dinheiro m_valorTotal;
};
