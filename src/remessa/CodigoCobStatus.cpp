/*
 * Translates between an occurrence kind and the code stored for it in CobStatus, in both
 * directions, from one constexpr table whose position is the code. The reverse array, indexed by
 * the enumeration's ordinal, is derived from that table at compile time, so the two directions
 * cannot drift apart. Two static_asserts make a wrong table length, or a kind listed twice, a
 * compile error rather than a wrong code at run time. Both lookups bound-check their input and
 * answer SEM_CODIGO_COB_STATUS or nullopt instead of reading outside an array.
 */
#include "remessa/CodigoCobStatus.h"
#include <array>

namespace {

// The kinds in the order of their codes: the position in this table is the stored code.
// Rows are only ever appended; a row never moves.
constexpr TCobTipoOcorrencia TIPOS_POR_CODIGO[] = {
    // 0-9
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaAlterarVencimentoSustarProtesto, toRemessaProtestar,
    // 10-19
    toRemessaSustarProtesto, toRemessaCancelarInstrucaoProtestoBaixa, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias, toRemessaAlterarControleParticipante, toRemessaAlterarSeuNumero,
    toRemessaTransfCessaoCreditoIDProd10,
    // 20-29
    toRemessaTransferenciaCarteira, toRemessaDevTransferenciaCarteira, toRemessaDesagendarDebitoAutomatico,
    toRemessaAcertarRateioCredito, toRemessaCancelarRateioCredito, toRemessaAlterarUsoEmpresa,
    toRemessaNaoProtestar, toRemessaProtestoFinsFalimentares, toRemessaBaixaporPagtoDiretoCedente,
    toRemessaCancelarInstrucao,
    // 30-39
    toRemessaAlterarVencSustarProtesto, toRemessaCedenteDiscordaSacado, toRemessaCedenteSolicitaDispensaJuros,
    toRemessaOutrasAlteracoes, toRemessaAlterarModalidade, toRemessaAlterarExclusivoCliente,
    toRemessaNaoCobrarJurosMora, toRemessaCobrarJurosMora, toRemessaAlterarValorTitulo,
    toRemessaExcluirSacadorAvalista,
    // 40-49
    toRetornoRegistroConfirmado, toRetornoTransferenciaCarteira, toRetornoTransferenciaCarteiraEntrada,
    toRetornoTransferenciaCarteiraBaixa, toRetornoTransferenciaCedente, toRetornoRegistroRecusado,
    toRetornoComandoRecusado, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    // 50-59
    toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta,
    toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoBaixaRejeitada, toRetornoBaixaSolicitada,
    toRetornoBaixado, toRetornoBaixaAutomatica, toRetornoBaixadoViaArquivo, toRetornoBaixadoInstAgencia,
    // 60-69
    toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoBaixaSimples, toRetornoBaixaPorTerSidoLiquidado, toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoBaixaTransferenciaParaDesconto, toRetornoBaixaCreditoCCAtravesSispag,
    toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, toRetornoTituloEmSer,
    // 70-79
    toRetornoTituloNaoExiste, toRetornoTituloPagoEmCheque, toRetornoTituloPagamentoCancelado,
    toRetornoTituloJaBaixado, toRetornoTituloSustadoJudicialmente, toRetornoRecebimentoInstrucaoBaixar,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoRecebimentoInstrucaoCancelarDesconto,
    // 80-89
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoRecebimentoInstrucaoNaoProtestar, toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoRecebimentoInstrucaoAlterarValorTitulo, toRetornoRecebimentoInstrucaoAlterarJuros,
    // 90-99
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoAbatimentoConcedido, toRetornoAbatimentoCancelado,
    toRetornoDescontoConcedido, toRetornoDescontoCancelado, toRetornoDadosAlterados,
    toRetornoVencimentoAlterado, toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
    toRetornoAlteracaoDadosRejeitados,
    // 100-109
    toRetornoAlteracaoOutrosDadosRejeitada, toRetornoAlteracaoUsoCedente, toRetornoAlteracaoDataEmissao,
    toRetornoAlteracaoEspecie, toRetornoAlteracaoSeuNumero, toRetornoProtestado, toRetornoProtestoSustado,
    toRetornoProtestoOuSustacaoEstornado, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoInstrucaoRejeitada,
    // 110-119
    toRetornoInstrucaoCancelada, toRetornoDebitoEmConta, toRetornoDebitoDiretoAutorizado,
    toRetornoDebitoDiretoNaoAutorizado, toRetornoNomeSacadoAlterado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoEntradaEmCartorio, toRetornoRetiradoDeCartorio,
    toRetornoJurosDispensados,
    // 120-129
    toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto, toRetornoCustasSustacao,
    toRetornoCustasProtesto, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoCustasSustacaoJudicial, toRetornoCustasIrregularidade, toRetornoAcertoDepositaria,
    toRetornoAcertoControleParticipante,
    // 130-139
    toRetornoAcertoDadosRateioCredito, toRetornoEntradaRejeitaCEPIrregular,
    toRetornoEntradaConfirmadaRateioCredito, toRetornoEntradaRegistradaAguardandoAvaliacao,
    toRetornoEntradaRejeitadaCarne, toRetornoEntradaBorderoManual, toRetornoDesagendamentoDebitoAutomatico,
    toRetornoEstornoPagamento, toRetornoSustadoJudicial, toRetornoManutencaoTituloVencido,
    // 140-149
    toRetornoTipoCobrancaAlterado, toRetornoCancelamentoDadosRateio, toRetornoOutrasOcorrencias,
    toRetornoOcorrenciasDoSacado, toRetornoCobrancaContratual, toRetornoTarifaExtratoPosicao,
    toRetornoTarifaDeRelacaoDasLiquidacoes, toRetornoTarifaDeManutencaoDeTitulosVencidos,
    toRetornoTarifaEmissaoBoletoEnvioDuplicata, toRetornoTarifaInstrucao,
    // 150-159
    toRetornoTarifaOcorrencias, toRetornoTarifaAvisoCobranca, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,
    toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, toRetornoTarifaMensalBaixasCarteira,
    toRetornoTarifaMensalBaixasBancosCorrespCarteira, toRetornoTarifaMensalLiquidacoesCarteira,
    toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos,
    toRetornoDebitoTarifas,
    // 160-169
    toRetornoDebitoCustasAntecipadas, toRetornoDebitoMensalTarifasExtradoPosicao,
    toRetornoDebitoMensalTarifasOutrasInstrucoes, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,
    toRetornoDebitoMensalTarifasOutrasOcorrencias, toRetornoDebitoMensalTarifasProtestos,
    toRetornoDebitoMensalTarifasSustacaoProtestos, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,
    toRetornoChequeDevolvido, toRetornoChequeCompensado,
    // 170-179
    toRetornoConfirmacaoEntradaCobrancaSimples, toRetornoAlegacaoDoSacado, toRetornoDespesaCartorio,
    toRetornoEqualizacaoVendor, toRetornoBaixaLiquidadoEdital, toRetornoAlteracaoInstrucao,
    toRetornoDevolvidoPeloCartorio, toRetornoReembolsoTransferenciaDescontoVendor,
    toRetornoReembolsoDevolucaoDescontoVendor, toRetornoReembolsoNaoEfetuado,
    // 180
    toRetornoSustacaoEnvioCartorio,
};
// Ties the table to the declared count of 181 codes. Appending a row without raising
// QUANTIDADE_CODIGOS_COB_STATUS, or raising it without a row, stops compilation.
static_assert(std::size(TIPOS_POR_CODIGO) == QUANTIDADE_CODIGOS_COB_STATUS);

// The inverse, by ordinal, built once at compile time.
constexpr std::array<int, QUANTIDADE_TCobTipoOcorrencia> montarCodigos()
{
    // The array is sized by the enumeration, not the table, so every kind gets a slot, including
    // kinds that have no stored code.
    std::array<int, QUANTIDADE_TCobTipoOcorrencia> codigos{};
    // The zero from the value-initialisation would read as code 0, toRemessaRegistrar's code.
    // Setting every slot to SEM_CODIGO_COB_STATUS first makes kinds absent from the table report
    // no code.
    for (int &c : codigos) c = SEM_CODIGO_COB_STATUS;
    // Writes each code into the slot of the kind listed at that position. For example,
    // TIPOS_POR_CODIGO[40] is toRetornoRegistroConfirmado, so that kind's slot receives 40. Each
    // listed kind's ordinal must be below QUANTIDADE_TCobTipoOcorrencia.
    for (int codigo = 0; codigo < QUANTIDADE_CODIGOS_COB_STATUS; ++codigo)
        codigos[std::size_t(TIPOS_POR_CODIGO[codigo])] = codigo;
    return codigos;
}
// Being constexpr, montarCodigos runs during compilation here, and semRepeticao can then inspect
// the result.
constexpr auto CODIGOS = montarCodigos();

// Each kind appears once: otherwise some code would have been overwritten and be unreachable.
constexpr bool semRepeticao()
{
    // Counts the slots that received a code. If a kind sat at both 5 and 12, its slot would end
    // holding 12, code 5 would be lost, and the count would be 180 instead of 181.
    int usados = 0;
    for (int c : CODIGOS)
        if (c != SEM_CODIGO_COB_STATUS) ++usados;
    return usados == QUANTIDADE_CODIGOS_COB_STATUS;
}
static_assert(semRepeticao(), "um tipo de ocorrência aparece duas vezes na tabela de CobStatus");

} // namespace

// Every kind listed in the table maps back to itself through
// TipoDoCodigoCobStatus(CodigoCobStatus(kind)), because semRepeticao rules out overwritten slots.
int CodigoCobStatus(TCobTipoOcorrencia tipo)
{
    const auto i = std::size_t(tipo);
    // The bound check covers a value cast into the enumeration beyond its last ordinal; such a
    // value gets SEM_CODIGO_COB_STATUS instead of an out-of-range read.
    return i < CODIGOS.size() ? CODIGOS[i] : SEM_CODIGO_COB_STATUS;
}

// Relies on SEM_CODIGO_COB_STATUS never being a real code, which holds because it lies outside 0
// to 180.
bool TemCodigoCobStatus(TCobTipoOcorrencia tipo)
{
    return CodigoCobStatus(tipo) != SEM_CODIGO_COB_STATUS;
}

std::optional<TCobTipoOcorrencia> TipoDoCodigoCobStatus(int codigo)
{
    // Negative values, SEM_CODIGO_COB_STATUS among them, and values of 181 or more give nullopt.
    // The highest code, 180, gives toRetornoSustacaoEnvioCartorio.
    if (codigo < 0 || codigo >= QUANTIDADE_CODIGOS_COB_STATUS) return std::nullopt;
    return TIPOS_POR_CODIGO[codigo];
}
