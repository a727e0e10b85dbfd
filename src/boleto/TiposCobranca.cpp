/*
 * Name tables for the billing enumerations: one array of enumerator spellings per enum type, each
 * reached through an explicit specialization of nomesEnum that returns a span over it. The arrays
 * sit in an anonymous namespace, so nomesEnum is the only way to reach them. The static_assert
 * after each array ties its length to the enum's QUANTIDADE_ constant, so adding an enumerator
 * without its name, or the reverse, stops the build. The assertions compare counts only, so a name
 * in the wrong place or two swapped names still compile.
 */
#include "boleto/TiposCobranca.h"

#include <QString>

namespace {
// 35 names, with cobNenhum first. The registry in TabelaBancos builds layouts for only ten of
// these kinds, cobNenhum included, so a name here does not mean a layout class exists for that
// kind.
constexpr const char *NOMES_TCobTipoCobranca[] = {
    "cobNenhum",
    "cobBancoDoBrasil",
    "cobSantander",
    "cobCaixaEconomica",
    "cobCaixaSicob",
    "cobBradesco",
    "cobItau",
    "cobBancoMercantil",
    "cobSicred",
    "cobBancoob",
    "cobBanrisul",
    "cobBanestes",
    "cobHSBC",
    "cobBancoDoNordeste",
    "cobBRB",
    "cobBicBanco",
    "cobBradescoSICOOB",
    "cobBancoSafra",
    "cobSafraBradesco",
    "cobBancoCECRED",
    "cobBancoDaAmazonia",
    "cobBancoDoBrasilSICOOB",
    "cobUniprime",
    "cobUnicredRS",
    "cobBanese",
    "cobCrediSIS",
    "cobUnicredES",
    "cobBancoCresolSCRS",
    "cobCitiBank",
    "cobBancoABCBrasil",
    "cobDaycoval",
    "cobUniprimeNortePR",
    "cobBancoPine",
    "cobBancoPineBradesco",
    "cobUnicredSC",
};
// std::size on a built-in array is a compile-time count, which lets this check run as a
// static_assert. It pins QUANTIDADE_TCobTipoCobranca at 35.
static_assert(std::size(NOMES_TCobTipoCobranca) == QUANTIDADE_TCobTipoCobranca);

// Two names, c400 then c240. Unlike most tables here, they share no common prefix.
constexpr const char *NOMES_TCobLayoutRemessa[] = {
    "c400",
    "c240",
};
static_assert(std::size(NOMES_TCobLayoutRemessa) == QUANTIDADE_TCobLayoutRemessa);

// Three names; the assertion below makes QUANTIDADE_TCobTipoCarteira 3.
constexpr const char *NOMES_TCobTipoCarteira[] = {
    "tctSimples",
    "tctRegistrada",
    "tctEletronica",
};
static_assert(std::size(NOMES_TCobTipoCarteira) == QUANTIDADE_TCobTipoCarteira);

// Five names, with tbCliEmite first. The tb prefix is also used by NOMES_TCobIdentDistribuicao, so
// a prefix alone does not say which enum a name belongs to.
constexpr const char *NOMES_TCobResponEmissao[] = {
    "tbCliEmite",
    "tbBancoEmite",
    "tbBancoReemite",
    "tbBancoNaoReemite",
    "tbBancoPreEmite",
};
static_assert(std::size(NOMES_TCobResponEmissao) == QUANTIDADE_TCobResponEmissao);

// Nine names, with tcSimples first. It is not the same enumerator as tctSimples in
// NOMES_TCobTipoCarteira, which belongs to a different enum.
constexpr const char *NOMES_TCobCaracTitulo[] = {
    "tcSimples",
    "tcVinculada",
    "tcCaucionada",
    "tcDescontada",
    "tcVendor",
    "tcDireta",
    "tcSimplesRapComReg",
    "tcCaucionadaRapComReg",
    "tcDiretaEspecial",
};
static_assert(std::size(NOMES_TCobCaracTitulo) == QUANTIDADE_TCobCaracTitulo);

// Three names; the assertion below makes QUANTIDADE_TCobPessoa 3.
constexpr const char *NOMES_TCobPessoa[] = {
    "pFisica",
    "pJuridica",
    "pOutras",
};
static_assert(std::size(NOMES_TCobPessoa) == QUANTIDADE_TCobPessoa);

// Two names, both carrying the tb prefix shared with the emission table above.
constexpr const char *NOMES_TCobIdentDistribuicao[] = {
    "tbBancoDistribui",
    "tbClienteDistribui",
};
static_assert(std::size(NOMES_TCobIdentDistribuicao) == QUANTIDADE_TCobIdentDistribuicao);

// Two names; QUANTIDADE_TCobAceiteTitulo must therefore be 2.
constexpr const char *NOMES_TCobAceiteTitulo[] = {
    "atSim",
    "atNao",
};
static_assert(std::size(NOMES_TCobAceiteTitulo) == QUANTIDADE_TCobAceiteTitulo);

// Two names; QUANTIDADE_TCobTipoDiasIntrucao must therefore be 2.
constexpr const char *NOMES_TCobTipoDiasIntrucao[] = {
    "diCorridos",
    "diUteis",
};
static_assert(std::size(NOMES_TCobTipoDiasIntrucao) == QUANTIDADE_TCobTipoDiasIntrucao);

// Two names; QUANTIDADE_TCobTipoImpressao must therefore be 2.
constexpr const char *NOMES_TCobTipoImpressao[] = {
    "tipCarne",
    "tipNormal",
};
static_assert(std::size(NOMES_TCobTipoImpressao) == QUANTIDADE_TCobTipoImpressao);

// Three names, with tceCedente first.
constexpr const char *NOMES_TCobCarteiraEnvio[] = {
    "tceCedente",
    "tceBanco",
    "tceBancoEmail",
};
static_assert(std::size(NOMES_TCobCarteiraEnvio) == QUANTIDADE_TCobCarteiraEnvio);

// Two names, with cdSemDesconto at position 0.
constexpr const char *NOMES_TCobCodigoDesconto[] = {
    "cdSemDesconto",
    "cdValorFixo",
};
static_assert(std::size(NOMES_TCobCodigoDesconto) == QUANTIDADE_TCobCodigoDesconto);

// Five names, with cjValorDia at position 0 and cjTaxaDiaria last.
constexpr const char *NOMES_TCobCodigoJuros[] = {
    "cjValorDia",
    "cjTaxaMensal",
    "cjIsento",
    "cjValorMensal",
    "cjTaxaDiaria",
};
static_assert(std::size(NOMES_TCobCodigoJuros) == QUANTIDADE_TCobCodigoJuros);

// Two names; QUANTIDADE_TCobCodigoMulta must therefore be 2.
constexpr const char *NOMES_TCobCodigoMulta[] = {
    "cmValorFixo",
    "cmPercentual",
};
static_assert(std::size(NOMES_TCobCodigoMulta) == QUANTIDADE_TCobCodigoMulta);

// Six names, with cnNenhum at position 0.
constexpr const char *NOMES_TCobCodigoNegativacao[] = {
    "cnNenhum",
    "cnProtestarCorrido",
    "cnProtestarUteis",
    "cnNaoProtestar",
    "cnNegativar",
    "cnNaoNegativar",
};
static_assert(std::size(NOMES_TCobCodigoNegativacao) == QUANTIDADE_TCobCodigoNegativacao);

// Eight names, with tdNaoConcederDesconto at position 0 and tdCancelamentoDesconto last.
constexpr const char *NOMES_TCobTipoDesconto[] = {
    "tdNaoConcederDesconto",
    "tdValorFixoAteDataInformada",
    "tdPercentualAteDataInformada",
    "tdValorAntecipacaoDiaCorrido",
    "tdValorAntecipacaoDiaUtil",
    "tdPercentualSobreValorNominalDiaCorrido",
    "tdPercentualSobreValorNominalDiaUtil",
    "tdCancelamentoDesconto",
};
static_assert(std::size(NOMES_TCobTipoDesconto) == QUANTIDADE_TCobTipoDesconto);

// Eight names, with lPadrao at position 0 and lTermica80mm last.
constexpr const char *NOMES_TCobBolLayOut[] = {
    "lPadrao",
    "lCarne",
    "lFatura",
    "lPadraoEntrega",
    "lReciboTopo",
    "lPadraoEntrega2",
    "lFaturaDetal",
    "lTermica80mm",
};
static_assert(std::size(NOMES_TCobBolLayOut) == QUANTIDADE_TCobBolLayOut);

// Three names, with frModulo11 at position 0.
constexpr const char *NOMES_TCobCalcDigFormula[] = {
    "frModulo11",
    "frModulo10PIS",
    "frModulo10",
};
static_assert(std::size(NOMES_TCobCalcDigFormula) == QUANTIDADE_TCobCalcDigFormula);

// 300 names, with toRemessaRegistrar at position 0. The toRemessa and toRetorno names do not form
// two clean blocks. toTipoOcorrenciaNenhum sits at position 285, and the last three entries, from
// toRemessaSustarProtestoBaixarTitulo on, are toRemessa names again. A kind's family therefore
// cannot be read from its position in this list.
constexpr const char *NOMES_TCobTipoOcorrencia[] = {
    "toRemessaRegistrar",
    "toRemessaBaixar",
    "toRemessaDebitarEmConta",
    "toRemessaConcederAbatimento",
    "toRemessaCancelarAbatimento",
    "toRemessaConcederDesconto",
    "toRemessaCancelarDesconto",
    "toRemessaAlterarVencimento",
    "toRemessaAlterarVencimentoSustarProtesto",
    "toRemessaProtestar",
    "toRemessaSustarProtesto",
    "toRemessaCancelarInstrucaoProtestoBaixa",
    "toRemessaCancelarInstrucaoProtesto",
    "toRemessaDispensarJuros",
    "toRemessaAlterarNomeEnderecoSacado",
    "toRemessaAlterarNumeroControle",
    "toRemessaOutrasOcorrencias",
    "toRemessaAlterarControleParticipante",
    "toRemessaAlterarSeuNumero",
    "toRemessaTransfCessaoCreditoIDProd10",
    "toRemessaTransferenciaCarteira",
    "toRemessaDevTransferenciaCarteira",
    "toRemessaDesagendarDebitoAutomatico",
    "toRemessaAcertarRateioCredito",
    "toRemessaCancelarRateioCredito",
    "toRemessaAlterarUsoEmpresa",
    "toRemessaNaoProtestar",
    "toRemessaProtestoFinsFalimentares",
    "toRemessaBaixaporPagtoDiretoCedente",
    "toRemessaCancelarInstrucao",
    "toRemessaAlterarVencSustarProtesto",
    "toRemessaCedenteDiscordaSacado",
    "toRemessaCedenteSolicitaDispensaJuros",
    "toRemessaOutrasAlteracoes",
    "toRemessaAlterarModalidade",
    "toRemessaAlterarExclusivoCliente",
    "toRemessaNaoCobrarJurosMora",
    "toRemessaCobrarJurosMora",
    "toRemessaAlterarValorTitulo",
    "toRemessaExcluirSacadorAvalista",
    "toRemessaAlterarNumeroDiasProtesto",
    "toRemessaAlterarPrazoProtesto",
    "toRemessaAlterarPrazoDevolucao",
    "toRemessaAlterarOutrosDados",
    "toRemessaAlterarDadosEmissaoBloqueto",
    "toRemessaAlterarProtestoDevolucao",
    "toRemessaAlterarDevolucaoProtesto",
    "toRemessaNegativacaoSerasa",
    "toRemessaExcluirNegativacaoSerasa",
    "toRemessaAlterarJurosMora",
    "toRemessaAlterarMulta",
    "toRemessaDispensarMulta",
    "toRemessaAlterarDesconto",
    "toRemessaNaoConcederDesconto",
    "toRemessaAlterarValorAbatimento",
    "toRemessaAlterarPrazoLimiteRecebimento",
    "toRemessaDispensarPrazoLimiteRecebimento",
    "toRemessaAlterarNumeroTituloBeneficiario",
    "toRemessaAlterarDadosPagador",
    "toRemessaAlterarDadosSacadorAvalista",
    "toRemessaRecusaAlegacaoPagador",
    "toRemessaAlterarDadosRateioCredito",
    "toRemessaPedidoCancelamentoDadosRateioCredito",
    "toRemessaPedidoDesagendamentoDebietoAutom",
    "toRemessaAlterarEspecieTitulo",
    "toRemessaAlterarContratoCobran",
    "toRemessaNegativacaoSemProtesto",
    "toRemessaBaixaTituloNegativadoSemProtesto",
    "toRemessaAlterarValorMinimo",
    "toRemessaAlterarValorMaximo",
    "toRemessaExcluirNegativacaoSerasaBaixar",
    "toRemessaPedidoNegativacao",
    "toRemessaExcluirNegativacaoBaixar",
    "toRemessaExcluirNegativacaoManterEmCarteira",
    "toRetornoAbatimentoCancelado",
    "toRetornoAbatimentoConcedido",
    "toRetornoAcertoControleParticipante",
    "toRetornoAcertoDadosRateioCredito",
    "toRetornoAcertoDepositaria",
    "toRetornoAguardandoAutorizacaoProtestoEdital",
    "toRetornoAlegacaoDoSacado",
    "toRetornoAlteracaoDadosBaixa",
    "toRetornoAlteracaoDadosNovaEntrada",
    "toRetornoAlteracaoDadosRejeitados",
    "toRetornoAlteracaoDataEmissao",
    "toRetornoAlteracaoEspecie",
    "toRetornoAlteracaoInstrucao",
    "toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada",
    "toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada",
    "toRetornoAlteracaoOutrosDadosRejeitada",
    "toRetornoAlteracaoReemissaoBloquetoConfirmada",
    "toRetornoAlteracaoSeuNumero",
    "toRetornoAlteracaoUsoCedente",
    "toRetornoAlterarDataDesconto",
    "toRetornoAlterarPrazoLimiteRecebimento",
    "toRetornoAlterarSacadorAvalista",
    "toRetornoBaixaAutomatica",
    "toRetornoBaixaCreditoCCAtravesSispag",
    "toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp",
    "toRetornoBaixado",
    "toRetornoBaixadoFrancoPagamento",
    "toRetornoBaixadoInstAgencia",
    "toRetornoBaixadoPorDevolucao",
    "toRetornoBaixadoViaArquivo",
    "toRetornoBaixaLiquidadoEdital",
    "toRetornoBaixaManualConfirmada",
    "toRetornoBaixaOuLiquidacaoEstornada",
    "toRetornoBaixaPorProtesto",
    "toRetornoBaixaPorTerSidoLiquidado",
    "toRetornoBaixaRejeitada",
    "toRetornoBaixaSimples",
    "toRetornoBaixaSolicitada",
    "toRetornoBaixaTituloNegativadoSemProtesto",
    "toRetornoBaixaTransferenciaParaDesconto",
    "toRetornoCancelamentoDadosRateio",
    "toRetornoChequeCompensado",
    "toRetornoChequeDevolvido",
    "toRetornoChequePendenteCompensacao",
    "toRetornoCobrancaContratual",
    "toRetornoCobrancaCreditar",
    "toRetornoComandoRecusado",
    "toRetornoConfCancelamentoNegativacaoExpressaTarifa",
    "toRetornoConfEntradaNegativacaoExpressaTarifa",
    "toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa",
    "toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca",
    "toRetornoConfirmacaoAlteracaoBancoSacado",
    "toRetornoConfirmacaoAlteracaoJurosMora",
    "toRetornoConfirmacaoEmailSMS",
    "toRetornoConfirmacaoEntradaCobrancaSimples",
    "toRetornoConfirmacaoExclusaoBancoSacado",
    "toRetornoConfirmacaoInclusaoBancoSacado",
    "toRetornoConfirmacaoPedidoExclNegativacao",
    "toRetornoConfirmacaoRecebPedidoNegativacao",
    "toRetornoConfirmaRecebimentoInstrucaoNaoNegativar",
    "toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa",
    "toRetornoConfRecebimentoInstEntradaNegativacaoExpressa",
    "toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa",
    "toRetornoCustasCartorio",
    "toRetornoCustasCartorioDistribuidor",
    "toRetornoCustasEdital",
    "toRetornoCustasIrregularidade",
    "toRetornoCustasProtesto",
    "toRetornoCustasSustacao",
    "toRetornoCustasSustacaoJudicial",
    "toRetornoDadosAlterados",
    "toRetornoDebitoCustasAntecipadas",
    "toRetornoDebitoDiretoAutorizado",
    "toRetornoDebitoDiretoNaoAutorizado",
    "toRetornoDebitoEmConta",
    "toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos",
    "toRetornoDebitoMensalTarifasExtradoPosicao",
    "toRetornoDebitoMensalTarifasManutencaoTitulosVencidos",
    "toRetornoDebitoMensalTarifasOutrasInstrucoes",
    "toRetornoDebitoMensalTarifasOutrasOcorrencias",
    "toRetornoDebitoMensalTarifasProtestos",
    "toRetornoDebitoMensalTarifasSustacaoProtestos",
    "toRetornoDebitoTarifas",
    "toRetornoDesagendamentoDebitoAutomatico",
    "toRetornoDescontoCancelado",
    "toRetornoDescontoConcedido",
    "toRetornoDescontoRetificado",
    "toRetornoDespesaCartorio",
    "toRetornoDespesasProtesto",
    "toRetornoDespesasSustacaoProtesto",
    "toRetornoDevolvidoPeloCartorio",
    "toRetornoDispensarIndexador",
    "toRetornoDispensarPrazoLimiteRecebimento",
    "toRetornoEmailSMSRejeitado",
    "toRetornoEmissaoBloquetoBancoSacado",
    "toRetornoEncaminhadoACartorio",
    "toRetornoEnderecoSacadoAlterado",
    "toRetornoEntradaBorderoManual",
    "toRetornoEntradaConfirmadaRateioCredito",
    "toRetornoEntradaEmCartorio",
    "toRetornoEntradaRegistradaAguardandoAvaliacao",
    "toRetornoEntradaRejeitaCEPIrregular",
    "toRetornoEntradaRejeitadaCarne",
    "toRetornoEntradaTituloBancoSacadoRejeitada",
    "toRetornoEqualizacaoVendor",
    "toRetornoEstornoBaixaLiquidacao",
    "toRetornoEstornoPagamento",
    "toRetornoEstornoProtesto",
    "toRetornoInstrucaoCancelada",
    "toRetornoInstrucaoNegativacaoExpressaRejeitada",
    "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente",
    "toRetornoInstrucaoRejeitada",
    "toRetornoIOFInvalido",
    "toRetornoJurosDispensados",
    "toRetornoLiquidado",
    "toRetornoLiquidadoAposBaixaOuNaoRegistro",
    "toRetornoLiquidadoEmCartorio",
    "toRetornoLiquidadoParcialmente",
    "toRetornoLiquidadoPorConta",
    "toRetornoLiquidadoSaldoRestante",
    "toRetornoLiquidadoSemRegistro",
    "toRetornoManutencaoBancoSacadoRejeitada",
    "toRetornoManutencaoSacadoRejeitada",
    "toRetornoManutencaoTituloVencido",
    "toRetornoNegativacaoExpressaInformacional",
    "toRetornoNomeSacadoAlterado",
    "toRetornoOcorrenciasDoSacado",
    "toRetornoOutrasOcorrencias",
    "toRetornoOutrasTarifasAlteracao",
    "toRetornoPagadorDDA",
    "toRetornoPrazoDevolucaoAlterado",
    "toRetornoPrazoProtestoAlterado",
    "toRetornoProtestado",
    "toRetornoProtestoImediatoFalencia",
    "toRetornoProtestoOuSustacaoEstornado",
    "toRetornoProtestoSustado",
    "toRetornoRecebimentoInstrucaoAlterarDados",
    "toRetornoRecebimentoInstrucaoAlterarEnderecoSacado",
    "toRetornoRecebimentoInstrucaoAlterarJuros",
    "toRetornoRecebimentoInstrucaoAlterarNomeSacado",
    "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
    "toRetornoRecebimentoInstrucaoAlterarValorTitulo",
    "toRetornoRecebimentoInstrucaoAlterarVencimento",
    "toRetornoRecebimentoInstrucaoBaixar",
    "toRetornoRecebimentoInstrucaoCancelarAbatimento",
    "toRetornoRecebimentoInstrucaoCancelarDesconto",
    "toRetornoRecebimentoInstrucaoConcederAbatimento",
    "toRetornoRecebimentoInstrucaoConcederDesconto",
    "toRetornoRecebimentoInstrucaoDispensarJuros",
    "toRetornoRecebimentoInstrucaoNaoProtestar",
    "toRetornoRecebimentoInstrucaoProtestar",
    "toRetornoRecebimentoInstrucaoSustarProtesto",
    "toRetornoReembolsoDevolucaoDescontoVendor",
    "toRetornoReembolsoNaoEfetuado",
    "toRetornoReembolsoTransferenciaDescontoVendor",
    "toRetornoRegistroConfirmado",
    "toRetornoRegistroRecusado",
    "toRetornoRelacaoDeTitulos",
    "toRetornoRemessaRejeitada",
    "toRetornoReservado",
    "toRetornoRetiradoDeCartorio",
    "toRetornoSegundaViaInstrumentoProtesto",
    "toRetornoSegundaViaInstrumentoProtestoCartorio",
    "toRetornoSolicitacaoImpressaoTituloConfirmada",
    "toRetornoSustacaoEnvioCartorio",
    "toRetornoSustadoJudicial",
    "toRetornoTarifaAvisoCobranca",
    "toRetornoTarifaDeManutencaoDeTitulosVencidos",
    "toRetornoTarifaDeRelacaoDasLiquidacoes",
    "toRetornoTarifaEmailCobrancaAtivaEletronica",
    "toRetornoTarifaEmissaoAvisoMovimentacaoTitulos",
    "toRetornoTarifaEmissaoBoletoEnvioDuplicata",
    "toRetornoTarifaExtratoPosicao",
    "toRetornoTarifaInstrucao",
    "toRetornoTarifaMensalBaixasBancosCorrespCarteira",
    "toRetornoTarifaMensalBaixasCarteira",
    "toRetornoTarifaMensalCancelamentoNegativacaoExpressa",
    "toRetornoTarifaMensalEmailCobrancaAtivaEletronica",
    "toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata",
    "toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa",
    "toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao",
    "toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira",
    "toRetornoTarifaMensalLiquidacoesCarteira",
    "toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica",
    "toRetornoTarifaMensalRefEntradasBancosCorrespCarteira",
    "toRetornoTarifaMensalSMSCobrancaAtivaEletronica",
    "toRetornoTarifaOcorrencias",
    "toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica",
    "toRetornoTarifaSMSCobrancaAtivaEletronica",
    "toRetornoTipoCobrancaAlterado",
    "toRetornoTituloDDANaoReconhecidoPagador",
    "toRetornoTituloDDAReconhecidoPagador",
    "toRetornoTituloDDARecusadoCIP",
    "toRetornoTituloEmSer",
    "toRetornoTituloJaBaixado",
    "toRetornoTituloNaoExiste",
    "toRetornoTituloPagamentoCancelado",
    "toRetornoTituloPagoEmCheque",
    "toRetornoTituloSustadoJudicialmente",
    "toRetornoTransferenciaCarteira",
    "toRetornoTransferenciaCarteiraBaixa",
    "toRetornoTransferenciaCarteiraEntrada",
    "toRetornoTransferenciaCedente",
    "toRetornoTransitoPagoCartorio",
    "toRetornoVencimentoAlterado",
    "toRetornoRejeicaoSacado",
    "toRetornoAceiteSacado",
    "toRetornoLiquidadoOnLine",
    "toRetornoEstornoLiquidacaoOnLine",
    "toRetornoConfirmacaoAlteracaoValorNominal",
    "toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo",
    "toTipoOcorrenciaNenhum",
    "toRetornoConfRecPedidoNegativacao",
    "toRetornoConfRecPedidoExclusaoNegativacao",
    "toRetornoConfEntradaNegativacao",
    "toRetornoEntradaNegativacaoRejeitada",
    "toRetornoConfExclusaoNegativacao",
    "toRetornoExclusaoNegativacaoRejeitada",
    "toRetornoExcusaoNegativacaoOutrosMotivos",
    "toRetornoOcorrenciaInfOutrosMotivos",
    "toRetornoInclusaoNegativacao",
    "toRetornoExclusaoNegativacao",
    "toRetornoEmTransito",
    "toRemessaSustarProtestoBaixarTitulo",
    "toRemessaSustarProtestoManterCarteira",
    "toRemessaRecusaAlegacaoSacado",
};
// Pins QUANTIDADE_TCobTipoOcorrencia at 300. With this many lines, a dropped or doubled name is
// hard to see by eye, and this count check is what catches it.
static_assert(std::size(NOMES_TCobTipoOcorrencia) == QUANTIDADE_TCobTipoOcorrencia);

}

// constexpr makes each array element a `const char *const`, which is why the span's element type
// carries both consts and binds without a cast. The arrays have static storage, so the returned
// view stays valid for the whole program and no names are copied.
template <> std::span<const char *const> nomesEnum<TCobTipoCobranca>() { return NOMES_TCobTipoCobranca; }
template <> std::span<const char *const> nomesEnum<TCobLayoutRemessa>() { return NOMES_TCobLayoutRemessa; }
template <> std::span<const char *const> nomesEnum<TCobTipoCarteira>() { return NOMES_TCobTipoCarteira; }
template <> std::span<const char *const> nomesEnum<TCobResponEmissao>() { return NOMES_TCobResponEmissao; }
template <> std::span<const char *const> nomesEnum<TCobCaracTitulo>() { return NOMES_TCobCaracTitulo; }
template <> std::span<const char *const> nomesEnum<TCobPessoa>() { return NOMES_TCobPessoa; }
template <> std::span<const char *const> nomesEnum<TCobIdentDistribuicao>() { return NOMES_TCobIdentDistribuicao; }
template <> std::span<const char *const> nomesEnum<TCobAceiteTitulo>() { return NOMES_TCobAceiteTitulo; }
template <> std::span<const char *const> nomesEnum<TCobTipoDiasIntrucao>() { return NOMES_TCobTipoDiasIntrucao; }
template <> std::span<const char *const> nomesEnum<TCobTipoImpressao>() { return NOMES_TCobTipoImpressao; }
template <> std::span<const char *const> nomesEnum<TCobCarteiraEnvio>() { return NOMES_TCobCarteiraEnvio; }
template <> std::span<const char *const> nomesEnum<TCobCodigoDesconto>() { return NOMES_TCobCodigoDesconto; }
template <> std::span<const char *const> nomesEnum<TCobCodigoJuros>() { return NOMES_TCobCodigoJuros; }
template <> std::span<const char *const> nomesEnum<TCobCodigoMulta>() { return NOMES_TCobCodigoMulta; }
template <> std::span<const char *const> nomesEnum<TCobCodigoNegativacao>() { return NOMES_TCobCodigoNegativacao; }
template <> std::span<const char *const> nomesEnum<TCobTipoDesconto>() { return NOMES_TCobTipoDesconto; }
template <> std::span<const char *const> nomesEnum<TCobBolLayOut>() { return NOMES_TCobBolLayOut; }
template <> std::span<const char *const> nomesEnum<TCobCalcDigFormula>() { return NOMES_TCobCalcDigFormula; }
// The occurrence table is the largest: by the assertion above, its span holds exactly
// QUANTIDADE_TCobTipoOcorrencia, that is 300, names.
template <> std::span<const char *const> nomesEnum<TCobTipoOcorrencia>() { return NOMES_TCobTipoOcorrencia; }
