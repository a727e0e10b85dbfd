#pragma once
// Bradesco (237): registered collection in CNAB 400.
//
// Read Bradesco.cpp top to bottom as the bank's manual: constants, nosso-número check digit,
// barcode free field, printed fields, remittance header, detail (with its message record),
// trailer, return reader, code tables.
#include "boleto/CobBanco.h"
#include "boleto/TabelaCodigos.h"

#include <span>

class TCobBancoBradesco : public TCobBancoClass {
public:
    explicit TCobBancoBradesco(TCobBanco &cobBanco);

    // Modulo 11, weights 2..7 over portfolio + nosso número; remainder 1 gives "P".
    QString CalcularDigitoVerificador(const TCobTitulo &titulo) override;
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const override;
    using TCobBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const override;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    QString MontarCodigoBarras(const TCobTitulo &titulo) override;
    // "09/00000000101-8"
    QString MontarCampoNossoNumero(const TCobTitulo &titulo) override;
    // "1234-5/0012345-6"
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo) override;
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa) override;
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa) override;
    void GerarRegistroTrailler400(TLinhasRemessa &remessa) override;
    void LerRetorno400(const TLinhasRetorno &retorno) override;
    std::vector<DescricaoTabelaCnab> TabelasCnab() const override;
};

// Bradesco's motives that other layouts file under the same codes and texts: rejected data
// changes, refused commands (but 94) and the tariffs of occurrence 28 (codes 2 to 107).
std::span<const LinhaMotivo> motivosCompartilhadosBradesco();
