/*
 * Shared enumerations for the collection engine, each with a fixed underlying int, so a value
 * converts to and from its stored ordinal with a plain static_cast. A count constant follows each
 * enumeration and is written as a literal equal to its last ordinal plus one. Each enumeration has
 * its own explicit specialization of nomesEnum, a table of names indexed by ordinal. nomeEnum
 * reads that table by index and enumDeNome searches it from the start. The static_asserts at the
 * end stop the build if the bank count, the occurrence count or three occurrence boundaries move.
 */
#pragma once
// Enumerations shared by the whole collection engine. The ordinal of each value is what is
// stored and compared (CobStatus codes, JSON files, bank tables), so the order never changes:
// new values are never inserted, and every list below is in its fixed order.
//
// Each enumeration has its value names as text (nomeEnum / enumDeNome) for the engine's
// command line and for messages.
#include <QLatin1StringView>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>

// TCobTipoCobranca: bank kind; the nine with a layout here: cobBancoDoBrasil, cobSantander, cobCaixaEconomica, cobBradesco, cobItau, cobBancoob, cobHSBC, cobBancoSafra, cobBancoCECRED.
enum TCobTipoCobranca : int {
    // cobNenhum takes ordinal 0, so a zero-initialized TCobTipoCobranca means no bank. Each later
    // value counts up by one from here: cobBancoDoBrasil is 1 and cobBradesco is 5.
    cobNenhum = 0,
    cobBancoDoBrasil,
    cobSantander,
    cobCaixaEconomica,
    cobCaixaSicob,
    cobBradesco,
    cobItau,
    cobBancoMercantil,
    cobSicred,
    cobBancoob,
    cobBanrisul,
    cobBanestes,
    cobHSBC,
    cobBancoDoNordeste,
    cobBRB,
    cobBicBanco,
    cobBradescoSICOOB,
    // cobBancoSafra is 17 and cobSafraBradesco is 18. These are separate kinds with separate
    // ordinals, and neither is a variant flag on the other.
    cobBancoSafra,
    cobSafraBradesco,
    cobBancoCECRED,
    cobBancoDaAmazonia,
    cobBancoDoBrasilSICOOB,
    cobUniprime,
    cobUnicredRS,
    cobBanese,
    cobCrediSIS,
    cobUnicredES,
    cobBancoCresolSCRS,
    cobCitiBank,
    cobBancoABCBrasil,
    cobDaycoval,
    cobUniprimeNortePR,
    cobBancoPine,
    cobBancoPineBradesco,
    // cobUnicredSC is the last value, at ordinal 34, which is where the count of 35 below comes
    // from.
    cobUnicredSC,
};
// The count is a literal and is not derived from the enumeration, so it must be kept equal to the
// last ordinal plus one by hand: 34 + 1 = 35. A loop from 0 to this count covers every bank kind,
// including cobNenhum.
inline constexpr int QUANTIDADE_TCobTipoCobranca = 35;

// TCobLayoutRemessa: file layout.
enum TCobLayoutRemessa : int {
    // c400 is ordinal 0, so a zero-initialized layout reads as c400 and never as c240.
    c400 = 0,
    c240,
};
inline constexpr int QUANTIDADE_TCobLayoutRemessa = 2;

// TCobTipoCarteira: portfolio kind.
enum TCobTipoCarteira : int {
    // tctSimples is 0 and is therefore the portfolio kind of a zero-initialized value.
    tctSimples = 0,
    tctRegistrada,
    tctEletronica,
};
inline constexpr int QUANTIDADE_TCobTipoCarteira = 3;

// TCobResponEmissao: who issues the boleto.
enum TCobResponEmissao : int {
    // tbCliEmite is 0: a zero-initialized value means the client issues the boleto.
    tbCliEmite = 0,
    tbBancoEmite,
    tbBancoReemite,
    tbBancoNaoReemite,
    tbBancoPreEmite,
};
inline constexpr int QUANTIDADE_TCobResponEmissao = 5;

// TCobCaracTitulo: title characteristic.
enum TCobCaracTitulo : int {
    // The nine characteristics run from tcSimples at 0 to tcDiretaEspecial at 8, matching the
    // count of 9 below.
    tcSimples = 0,
    tcVinculada,
    tcCaucionada,
    tcDescontada,
    tcVendor,
    tcDireta,
    tcSimplesRapComReg,
    tcCaucionadaRapComReg,
    tcDiretaEspecial,
};
inline constexpr int QUANTIDADE_TCobCaracTitulo = 9;

// TCobPessoa: kind of person (the beneficiary uses only pFisica..pJuridica).
enum TCobPessoa : int {
    // pFisica is 0 and pJuridica is 1. pOutras at 2 lies outside the two values the beneficiary
    // takes, and the alias TCobPessoaCedente gives the compiler no way to keep it out.
    pFisica = 0,
    pJuridica,
    pOutras,
};
inline constexpr int QUANTIDADE_TCobPessoa = 3;

// TCobIdentDistribuicao: who distributes the boleto.
enum TCobIdentDistribuicao : int {
    tbBancoDistribui = 0,
    tbClienteDistribui,
};
inline constexpr int QUANTIDADE_TCobIdentDistribuicao = 2;

// TCobAceiteTitulo: acceptance.
enum TCobAceiteTitulo : int {
    // atSim is 0 and atNao is 1, so a zero-initialized acceptance means yes. Any code that stores
    // a true or false flag as this ordinal gets the opposite meaning.
    atSim = 0,
    atNao,
};
inline constexpr int QUANTIDADE_TCobAceiteTitulo = 2;

// TCobTipoDiasIntrucao: how day counts are counted: calendar or business days.
enum TCobTipoDiasIntrucao : int {
    // diCorridos is 0, so a zero-initialized count is in calendar days.
    diCorridos = 0,
    diUteis,
};
inline constexpr int QUANTIDADE_TCobTipoDiasIntrucao = 2;

// TCobTipoImpressao: printing kind.
enum TCobTipoImpressao : int {
    tipCarne = 0,
    tipNormal,
};
inline constexpr int QUANTIDADE_TCobTipoImpressao = 2;

// TCobCarteiraEnvio: who sends the boleto to the payer.
enum TCobCarteiraEnvio : int {
    tceCedente = 0,
    tceBanco,
    tceBancoEmail,
};
inline constexpr int QUANTIDADE_TCobCarteiraEnvio = 3;

// TCobCodigoDesconto: discount code.
enum TCobCodigoDesconto : int {
    // cdSemDesconto is 0, so a zero-initialized discount code grants no discount.
    cdSemDesconto = 0,
    cdValorFixo,
};
inline constexpr int QUANTIDADE_TCobCodigoDesconto = 2;

// TCobCodigoJuros: interest code.
enum TCobCodigoJuros : int {
    // cjValorDia is 0, so a zero-initialized interest code is a value per day. cjIsento, the
    // exemption, sits at ordinal 2 and is not the zero value.
    cjValorDia = 0,
    cjTaxaMensal,
    cjIsento,
    cjValorMensal,
    cjTaxaDiaria,
};
inline constexpr int QUANTIDADE_TCobCodigoJuros = 5;

// TCobCodigoMulta: fine code.
enum TCobCodigoMulta : int {
    // cmValorFixo is 0 and cmPercentual is 1. A zero-initialized fine code reads as a fixed value.
    cmValorFixo = 0,
    cmPercentual,
};
inline constexpr int QUANTIDADE_TCobCodigoMulta = 2;

// TCobCodigoNegativacao: protest / credit-bureau code.
enum TCobCodigoNegativacao : int {
    // cnNenhum is 0. Protest and credit-bureau codes start at 1.
    cnNenhum = 0,
    cnProtestarCorrido,
    cnProtestarUteis,
    cnNaoProtestar,
    cnNegativar,
    cnNaoNegativar,
};
inline constexpr int QUANTIDADE_TCobCodigoNegativacao = 6;

// TCobTipoDesconto: discount kind.
enum TCobTipoDesconto : int {
    // tdNaoConcederDesconto is 0, and tdCancelamentoDesconto is the last value at 7, which gives
    // the count of 8.
    tdNaoConcederDesconto = 0,
    tdValorFixoAteDataInformada,
    tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido,
    tdValorAntecipacaoDiaUtil,
    tdPercentualSobreValorNominalDiaCorrido,
    tdPercentualSobreValorNominalDiaUtil,
    tdCancelamentoDesconto,
};
inline constexpr int QUANTIDADE_TCobTipoDesconto = 8;

// TCobBolLayOut: page layout of the boleto printer.
enum TCobBolLayOut : int {
    // lPadrao is 0, the printer layout of a zero-initialized value. lTermica80mm is last at 7.
    lPadrao = 0,
    lCarne,
    lFatura,
    lPadraoEntrega,
    lReciboTopo,
    lPadraoEntrega2,
    lFaturaDetal,
    lTermica80mm,
};
inline constexpr int QUANTIDADE_TCobBolLayOut = 8;

// TCobCalcDigFormula: formula of the check-digit calculator.
enum TCobCalcDigFormula : int {
    // frModulo11 is 0. Both modulo-10 formulas follow it, frModulo10PIS at 1 and frModulo10 at 2.
    frModulo11 = 0,
    frModulo10PIS,
    frModulo10,
};
inline constexpr int QUANTIDADE_TCobCalcDigFormula = 3;

// TCobTipoOcorrencia: occurrence kinds: 0-73 and 297-299 remittance instructions, 74-284 and 286-296 return events, 285 none.
enum TCobTipoOcorrencia : int {
    // Only this first value has an explicit ordinal, and every later one is reached by counting.
    // The trailing numbers therefore stay true only while no value is added or removed above them.
    // The static_assert below checks 74, 285 and 299.
    toRemessaRegistrar = 0,  // 0
    toRemessaBaixar,  // 1
    toRemessaDebitarEmConta,  // 2
    toRemessaConcederAbatimento,  // 3
    toRemessaCancelarAbatimento,  // 4
    toRemessaConcederDesconto,  // 5
    toRemessaCancelarDesconto,  // 6
    toRemessaAlterarVencimento,  // 7
    toRemessaAlterarVencimentoSustarProtesto,  // 8
    toRemessaProtestar,  // 9
    toRemessaSustarProtesto,  // 10
    toRemessaCancelarInstrucaoProtestoBaixa,  // 11
    toRemessaCancelarInstrucaoProtesto,  // 12
    toRemessaDispensarJuros,  // 13
    toRemessaAlterarNomeEnderecoSacado,  // 14
    toRemessaAlterarNumeroControle,  // 15
    toRemessaOutrasOcorrencias,  // 16
    toRemessaAlterarControleParticipante,  // 17
    toRemessaAlterarSeuNumero,  // 18
    toRemessaTransfCessaoCreditoIDProd10,  // 19
    toRemessaTransferenciaCarteira,  // 20
    toRemessaDevTransferenciaCarteira,  // 21
    toRemessaDesagendarDebitoAutomatico,  // 22
    toRemessaAcertarRateioCredito,  // 23
    toRemessaCancelarRateioCredito,  // 24
    toRemessaAlterarUsoEmpresa,  // 25
    toRemessaNaoProtestar,  // 26
    toRemessaProtestoFinsFalimentares,  // 27
    toRemessaBaixaporPagtoDiretoCedente,  // 28
    toRemessaCancelarInstrucao,  // 29
    toRemessaAlterarVencSustarProtesto,  // 30
    toRemessaCedenteDiscordaSacado,  // 31
    toRemessaCedenteSolicitaDispensaJuros,  // 32
    toRemessaOutrasAlteracoes,  // 33
    toRemessaAlterarModalidade,  // 34
    toRemessaAlterarExclusivoCliente,  // 35
    toRemessaNaoCobrarJurosMora,  // 36
    toRemessaCobrarJurosMora,  // 37
    toRemessaAlterarValorTitulo,  // 38
    toRemessaExcluirSacadorAvalista,  // 39
    toRemessaAlterarNumeroDiasProtesto,  // 40
    toRemessaAlterarPrazoProtesto,  // 41
    toRemessaAlterarPrazoDevolucao,  // 42
    toRemessaAlterarOutrosDados,  // 43
    toRemessaAlterarDadosEmissaoBloqueto,  // 44
    toRemessaAlterarProtestoDevolucao,  // 45
    toRemessaAlterarDevolucaoProtesto,  // 46
    toRemessaNegativacaoSerasa,  // 47
    toRemessaExcluirNegativacaoSerasa,  // 48
    toRemessaAlterarJurosMora,  // 49
    toRemessaAlterarMulta,  // 50
    toRemessaDispensarMulta,  // 51
    toRemessaAlterarDesconto,  // 52
    toRemessaNaoConcederDesconto,  // 53
    toRemessaAlterarValorAbatimento,  // 54
    toRemessaAlterarPrazoLimiteRecebimento,  // 55
    toRemessaDispensarPrazoLimiteRecebimento,  // 56
    toRemessaAlterarNumeroTituloBeneficiario,  // 57
    toRemessaAlterarDadosPagador,  // 58
    toRemessaAlterarDadosSacadorAvalista,  // 59
    toRemessaRecusaAlegacaoPagador,  // 60
    toRemessaAlterarDadosRateioCredito,  // 61
    toRemessaPedidoCancelamentoDadosRateioCredito,  // 62
    toRemessaPedidoDesagendamentoDebietoAutom,  // 63
    toRemessaAlterarEspecieTitulo,  // 64
    toRemessaAlterarContratoCobran,  // 65
    toRemessaNegativacaoSemProtesto,  // 66
    toRemessaBaixaTituloNegativadoSemProtesto,  // 67
    toRemessaAlterarValorMinimo,  // 68
    toRemessaAlterarValorMaximo,  // 69
    toRemessaExcluirNegativacaoSerasaBaixar,  // 70
    toRemessaPedidoNegativacao,  // 71
    toRemessaExcluirNegativacaoBaixar,  // 72
    toRemessaExcluirNegativacaoManterEmCarteira,  // 73
    // toRetornoAbatimentoCancelado opens the return events at 74, right after the last remittance
    // instruction, toRemessaExcluirNegativacaoManterEmCarteira at 73.
    toRetornoAbatimentoCancelado,  // 74
    toRetornoAbatimentoConcedido,  // 75
    toRetornoAcertoControleParticipante,  // 76
    toRetornoAcertoDadosRateioCredito,  // 77
    toRetornoAcertoDepositaria,  // 78
    toRetornoAguardandoAutorizacaoProtestoEdital,  // 79
    toRetornoAlegacaoDoSacado,  // 80
    toRetornoAlteracaoDadosBaixa,  // 81
    toRetornoAlteracaoDadosNovaEntrada,  // 82
    toRetornoAlteracaoDadosRejeitados,  // 83
    toRetornoAlteracaoDataEmissao,  // 84
    toRetornoAlteracaoEspecie,  // 85
    toRetornoAlteracaoInstrucao,  // 86
    toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,  // 87
    toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,  // 88
    toRetornoAlteracaoOutrosDadosRejeitada,  // 89
    toRetornoAlteracaoReemissaoBloquetoConfirmada,  // 90
    toRetornoAlteracaoSeuNumero,  // 91
    toRetornoAlteracaoUsoCedente,  // 92
    toRetornoAlterarDataDesconto,  // 93
    toRetornoAlterarPrazoLimiteRecebimento,  // 94
    toRetornoAlterarSacadorAvalista,  // 95
    toRetornoBaixaAutomatica,  // 96
    toRetornoBaixaCreditoCCAtravesSispag,  // 97
    toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,  // 98
    toRetornoBaixado,  // 99
    toRetornoBaixadoFrancoPagamento,  // 100
    toRetornoBaixadoInstAgencia,  // 101
    toRetornoBaixadoPorDevolucao,  // 102
    toRetornoBaixadoViaArquivo,  // 103
    toRetornoBaixaLiquidadoEdital,  // 104
    toRetornoBaixaManualConfirmada,  // 105
    toRetornoBaixaOuLiquidacaoEstornada,  // 106
    toRetornoBaixaPorProtesto,  // 107
    toRetornoBaixaPorTerSidoLiquidado,  // 108
    toRetornoBaixaRejeitada,  // 109
    toRetornoBaixaSimples,  // 110
    toRetornoBaixaSolicitada,  // 111
    toRetornoBaixaTituloNegativadoSemProtesto,  // 112
    toRetornoBaixaTransferenciaParaDesconto,  // 113
    toRetornoCancelamentoDadosRateio,  // 114
    toRetornoChequeCompensado,  // 115
    toRetornoChequeDevolvido,  // 116
    toRetornoChequePendenteCompensacao,  // 117
    toRetornoCobrancaContratual,  // 118
    toRetornoCobrancaCreditar,  // 119
    toRetornoComandoRecusado,  // 120
    toRetornoConfCancelamentoNegativacaoExpressaTarifa,  // 121
    toRetornoConfEntradaNegativacaoExpressaTarifa,  // 122
    toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,  // 123
    toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca,  // 124
    toRetornoConfirmacaoAlteracaoBancoSacado,  // 125
    toRetornoConfirmacaoAlteracaoJurosMora,  // 126
    toRetornoConfirmacaoEmailSMS,  // 127
    toRetornoConfirmacaoEntradaCobrancaSimples,  // 128
    toRetornoConfirmacaoExclusaoBancoSacado,  // 129
    toRetornoConfirmacaoInclusaoBancoSacado,  // 130
    toRetornoConfirmacaoPedidoExclNegativacao,  // 131
    toRetornoConfirmacaoRecebPedidoNegativacao,  // 132
    toRetornoConfirmaRecebimentoInstrucaoNaoNegativar,  // 133
    toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,  // 134
    toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,  // 135
    toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,  // 136
    toRetornoCustasCartorio,  // 137
    toRetornoCustasCartorioDistribuidor,  // 138
    toRetornoCustasEdital,  // 139
    toRetornoCustasIrregularidade,  // 140
    toRetornoCustasProtesto,  // 141
    toRetornoCustasSustacao,  // 142
    toRetornoCustasSustacaoJudicial,  // 143
    toRetornoDadosAlterados,  // 144
    toRetornoDebitoCustasAntecipadas,  // 145
    toRetornoDebitoDiretoAutorizado,  // 146
    toRetornoDebitoDiretoNaoAutorizado,  // 147
    toRetornoDebitoEmConta,  // 148
    toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,  // 149
    toRetornoDebitoMensalTarifasExtradoPosicao,  // 150
    toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,  // 151
    toRetornoDebitoMensalTarifasOutrasInstrucoes,  // 152
    toRetornoDebitoMensalTarifasOutrasOcorrencias,  // 153
    toRetornoDebitoMensalTarifasProtestos,  // 154
    toRetornoDebitoMensalTarifasSustacaoProtestos,  // 155
    toRetornoDebitoTarifas,  // 156
    toRetornoDesagendamentoDebitoAutomatico,  // 157
    toRetornoDescontoCancelado,  // 158
    toRetornoDescontoConcedido,  // 159
    toRetornoDescontoRetificado,  // 160
    toRetornoDespesaCartorio,  // 161
    toRetornoDespesasProtesto,  // 162
    toRetornoDespesasSustacaoProtesto,  // 163
    toRetornoDevolvidoPeloCartorio,  // 164
    toRetornoDispensarIndexador,  // 165
    toRetornoDispensarPrazoLimiteRecebimento,  // 166
    toRetornoEmailSMSRejeitado,  // 167
    toRetornoEmissaoBloquetoBancoSacado,  // 168
    toRetornoEncaminhadoACartorio,  // 169
    toRetornoEnderecoSacadoAlterado,  // 170
    toRetornoEntradaBorderoManual,  // 171
    toRetornoEntradaConfirmadaRateioCredito,  // 172
    toRetornoEntradaEmCartorio,  // 173
    toRetornoEntradaRegistradaAguardandoAvaliacao,  // 174
    toRetornoEntradaRejeitaCEPIrregular,  // 175
    toRetornoEntradaRejeitadaCarne,  // 176
    toRetornoEntradaTituloBancoSacadoRejeitada,  // 177
    toRetornoEqualizacaoVendor,  // 178
    toRetornoEstornoBaixaLiquidacao,  // 179
    toRetornoEstornoPagamento,  // 180
    toRetornoEstornoProtesto,  // 181
    toRetornoInstrucaoCancelada,  // 182
    toRetornoInstrucaoNegativacaoExpressaRejeitada,  // 183
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,  // 184
    toRetornoInstrucaoRejeitada,  // 185
    toRetornoIOFInvalido,  // 186
    toRetornoJurosDispensados,  // 187
    toRetornoLiquidado,  // 188
    toRetornoLiquidadoAposBaixaOuNaoRegistro,  // 189
    toRetornoLiquidadoEmCartorio,  // 190
    toRetornoLiquidadoParcialmente,  // 191
    toRetornoLiquidadoPorConta,  // 192
    toRetornoLiquidadoSaldoRestante,  // 193
    toRetornoLiquidadoSemRegistro,  // 194
    toRetornoManutencaoBancoSacadoRejeitada,  // 195
    toRetornoManutencaoSacadoRejeitada,  // 196
    toRetornoManutencaoTituloVencido,  // 197
    toRetornoNegativacaoExpressaInformacional,  // 198
    toRetornoNomeSacadoAlterado,  // 199
    toRetornoOcorrenciasDoSacado,  // 200
    toRetornoOutrasOcorrencias,  // 201
    toRetornoOutrasTarifasAlteracao,  // 202
    toRetornoPagadorDDA,  // 203
    toRetornoPrazoDevolucaoAlterado,  // 204
    toRetornoPrazoProtestoAlterado,  // 205
    toRetornoProtestado,  // 206
    toRetornoProtestoImediatoFalencia,  // 207
    toRetornoProtestoOuSustacaoEstornado,  // 208
    toRetornoProtestoSustado,  // 209
    toRetornoRecebimentoInstrucaoAlterarDados,  // 210
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,  // 211
    toRetornoRecebimentoInstrucaoAlterarJuros,  // 212
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,  // 213
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,  // 214
    toRetornoRecebimentoInstrucaoAlterarValorTitulo,  // 215
    toRetornoRecebimentoInstrucaoAlterarVencimento,  // 216
    toRetornoRecebimentoInstrucaoBaixar,  // 217
    toRetornoRecebimentoInstrucaoCancelarAbatimento,  // 218
    toRetornoRecebimentoInstrucaoCancelarDesconto,  // 219
    toRetornoRecebimentoInstrucaoConcederAbatimento,  // 220
    toRetornoRecebimentoInstrucaoConcederDesconto,  // 221
    toRetornoRecebimentoInstrucaoDispensarJuros,  // 222
    toRetornoRecebimentoInstrucaoNaoProtestar,  // 223
    toRetornoRecebimentoInstrucaoProtestar,  // 224
    toRetornoRecebimentoInstrucaoSustarProtesto,  // 225
    toRetornoReembolsoDevolucaoDescontoVendor,  // 226
    toRetornoReembolsoNaoEfetuado,  // 227
    toRetornoReembolsoTransferenciaDescontoVendor,  // 228
    toRetornoRegistroConfirmado,  // 229
    toRetornoRegistroRecusado,  // 230
    toRetornoRelacaoDeTitulos,  // 231
    toRetornoRemessaRejeitada,  // 232
    toRetornoReservado,  // 233
    toRetornoRetiradoDeCartorio,  // 234
    toRetornoSegundaViaInstrumentoProtesto,  // 235
    toRetornoSegundaViaInstrumentoProtestoCartorio,  // 236
    toRetornoSolicitacaoImpressaoTituloConfirmada,  // 237
    toRetornoSustacaoEnvioCartorio,  // 238
    toRetornoSustadoJudicial,  // 239
    toRetornoTarifaAvisoCobranca,  // 240
    toRetornoTarifaDeManutencaoDeTitulosVencidos,  // 241
    toRetornoTarifaDeRelacaoDasLiquidacoes,  // 242
    toRetornoTarifaEmailCobrancaAtivaEletronica,  // 243
    toRetornoTarifaEmissaoAvisoMovimentacaoTitulos,  // 244
    toRetornoTarifaEmissaoBoletoEnvioDuplicata,  // 245
    toRetornoTarifaExtratoPosicao,  // 246
    toRetornoTarifaInstrucao,  // 247
    toRetornoTarifaMensalBaixasBancosCorrespCarteira,  // 248
    toRetornoTarifaMensalBaixasCarteira,  // 249
    toRetornoTarifaMensalCancelamentoNegativacaoExpressa,  // 250
    toRetornoTarifaMensalEmailCobrancaAtivaEletronica,  // 251
    toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,  // 252
    toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,  // 253
    toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,  // 254
    toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,  // 255
    toRetornoTarifaMensalLiquidacoesCarteira,  // 256
    toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,  // 257
    toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,  // 258
    toRetornoTarifaMensalSMSCobrancaAtivaEletronica,  // 259
    toRetornoTarifaOcorrencias,  // 260
    toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,  // 261
    toRetornoTarifaSMSCobrancaAtivaEletronica,  // 262
    toRetornoTipoCobrancaAlterado,  // 263
    toRetornoTituloDDANaoReconhecidoPagador,  // 264
    toRetornoTituloDDAReconhecidoPagador,  // 265
    toRetornoTituloDDARecusadoCIP,  // 266
    toRetornoTituloEmSer,  // 267
    toRetornoTituloJaBaixado,  // 268
    toRetornoTituloNaoExiste,  // 269
    toRetornoTituloPagamentoCancelado,  // 270
    toRetornoTituloPagoEmCheque,  // 271
    toRetornoTituloSustadoJudicialmente,  // 272
    toRetornoTransferenciaCarteira,  // 273
    toRetornoTransferenciaCarteiraBaixa,  // 274
    toRetornoTransferenciaCarteiraEntrada,  // 275
    toRetornoTransferenciaCedente,  // 276
    toRetornoTransitoPagoCartorio,  // 277
    toRetornoVencimentoAlterado,  // 278
    toRetornoRejeicaoSacado,  // 279
    toRetornoAceiteSacado,  // 280
    toRetornoLiquidadoOnLine,  // 281
    toRetornoEstornoLiquidacaoOnLine,  // 282
    toRetornoConfirmacaoAlteracaoValorNominal,  // 283
    toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,  // 284
    // toTipoOcorrenciaNenhum sits at 285, inside the return block and not at 0. A zero-initialized
    // occurrence is toRemessaRegistrar, not "none".
    toTipoOcorrenciaNenhum,  // 285
    // Return events resume at 286 and run through 296. A single test such as ordinal >= 74
    // therefore does not separate returns from remittances.
    toRetornoConfRecPedidoNegativacao,  // 286
    toRetornoConfRecPedidoExclusaoNegativacao,  // 287
    toRetornoConfEntradaNegativacao,  // 288
    toRetornoEntradaNegativacaoRejeitada,  // 289
    toRetornoConfExclusaoNegativacao,  // 290
    toRetornoExclusaoNegativacaoRejeitada,  // 291
    toRetornoExcusaoNegativacaoOutrosMotivos,  // 292
    toRetornoOcorrenciaInfOutrosMotivos,  // 293
    toRetornoInclusaoNegativacao,  // 294
    toRetornoExclusaoNegativacao,  // 295
    toRetornoEmTransito,  // 296
    // The remittance instructions start again at 297 and run to 299. Telling remittance from
    // return takes both ranges: 0 to 73 or 297 to 299 is a remittance, and 74 to 296 except 285 is
    // a return.
    toRemessaSustarProtestoBaixarTitulo,  // 297
    toRemessaSustarProtestoManterCarteira,  // 298
    toRemessaRecusaAlegacaoSacado,  // 299
};
// 299 + 1 = 300 occurrence kinds, counting the "none" value at 285.
inline constexpr int QUANTIDADE_TCobTipoOcorrencia = 300;

// The beneficiary takes only pFisica or pJuridica.
using TCobPessoaCedente = TCobPessoa;

// The bank count is a constant checked against a literal. This assertion fails the build when the
// constant changes, not when an enumerator is added.
static_assert(QUANTIDADE_TCobTipoCobranca == 35);
// The occurrence count is pinned at 300 the same way.
static_assert(QUANTIDADE_TCobTipoOcorrencia == 300);
// These enumerator comparisons do follow the enumeration itself. An enumerator added before
// toRetornoAbatimentoCancelado, before toTipoOcorrenciaNenhum or before
// toRemessaRecusaAlegacaoSacado moves that ordinal and stops compilation.
static_assert(toRetornoAbatimentoCancelado == 74 && toTipoOcorrenciaNenhum == 285 &&
              toRemessaRecusaAlegacaoSacado == 299);

// Names of the values of an enumeration, in ordinal order.
template <class E> std::span<const char *const> nomesEnum();

// The name of a value ("toRetornoLiquidado"); empty for an ordinal out of range.
template <class E> QLatin1StringView nomeEnum(E valor)
{
    // The span comes from the specialization for E, so E must be one of the enumerations declared
    // below for the call to resolve.
    const auto nomes = nomesEnum<E>();
    // A negative value converts to a very large std::size_t, so an out-of-range value on either
    // side fails the bound test. For example, static_cast<TCobPessoa>(-1) gives an empty view, and
    // so does 3 against the three TCobPessoa names.
    const auto i = static_cast<std::size_t>(valor);
    // The view does not own its characters: it points into the table entry nomes[i].
    return i < nomes.size() ? QLatin1StringView(nomes[i]) : QLatin1StringView();
}

// The value of a name, exact and case-sensitive; nullopt when the name is not one of them.
template <class E> std::optional<E> enumDeNome(QStringView nome)
{
    // The search is linear, which means up to 300 comparisons for TCobTipoOcorrencia.
    const auto nomes = nomesEnum<E>();
    // The first match wins. If a table held two equal names, the lower ordinal would be returned.
    // For example, "c240" gives c240 (1), while "C240" and "c240 " give nullopt.
    for (std::size_t i = 0; i < nomes.size(); ++i)
        if (nome == QLatin1StringView(nomes[i])) return static_cast<E>(i);
    return std::nullopt;
}

// These explicit specializations must be declared before nomeEnum or enumDeNome is used with the
// type. Otherwise a use would name the primary template, which has no body, and the program would
// not link.
template <> std::span<const char *const> nomesEnum<TCobTipoCobranca>();
template <> std::span<const char *const> nomesEnum<TCobLayoutRemessa>();
template <> std::span<const char *const> nomesEnum<TCobTipoCarteira>();
template <> std::span<const char *const> nomesEnum<TCobResponEmissao>();
template <> std::span<const char *const> nomesEnum<TCobCaracTitulo>();
template <> std::span<const char *const> nomesEnum<TCobPessoa>();
template <> std::span<const char *const> nomesEnum<TCobIdentDistribuicao>();
template <> std::span<const char *const> nomesEnum<TCobAceiteTitulo>();
template <> std::span<const char *const> nomesEnum<TCobTipoDiasIntrucao>();
template <> std::span<const char *const> nomesEnum<TCobTipoImpressao>();
template <> std::span<const char *const> nomesEnum<TCobCarteiraEnvio>();
template <> std::span<const char *const> nomesEnum<TCobCodigoDesconto>();
template <> std::span<const char *const> nomesEnum<TCobCodigoJuros>();
template <> std::span<const char *const> nomesEnum<TCobCodigoMulta>();
template <> std::span<const char *const> nomesEnum<TCobCodigoNegativacao>();
template <> std::span<const char *const> nomesEnum<TCobTipoDesconto>();
template <> std::span<const char *const> nomesEnum<TCobBolLayOut>();
template <> std::span<const char *const> nomesEnum<TCobCalcDigFormula>();
// Bounds in nomeEnum and the loop in enumDeNome follow the size of this span. A table shorter than
// QUANTIDADE_TCobTipoOcorrencia leaves its highest ordinals without names.
template <> std::span<const char *const> nomesEnum<TCobTipoOcorrencia>();
