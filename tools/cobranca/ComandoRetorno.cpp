// cobranca retorno ENTRADA.json ARQUIVO.ret: the titles of a return file, read by the bank and
// beneficiary of the input.
#include "Comandos.h"
#include "boleto/CobBanco.h"

namespace {
int comandoRetorno(const QStringList &parametros)
{
    QStringList argumentos = parametros;
    const OpcoesJson opcoes = lerOpcoes(argumentos);
    exigirArgumentos(argumentos, 2, "retorno");
    EntradaCobranca entrada(argumentos[0], opcoes.jsonl);
    // The return does not use the input's titles, but they are checked as every command checks
    // them (one at a time), so a bad input is never taken in silence.
    while (entrada.proximoTitulo()) {
    }
    TCobBoleto &cob = entrada.cob();
    cob.NomeArqRetorno = argumentos[1];
    // The whole file is checked first; then each title goes out as soon as it is read and is let
    // go, so a return file of any size takes the memory of one title.
    SaidaJson saida(opcoes, false);
    cob.EntregarTituloRetorno = [&saida](TCobTitulo &t) {
        const TCobOcorrencia &oc = t.OcorrenciaOriginal;
        saida.escrever({
            {"NumeroDocumento", jsonTexto(t.NumeroDocumento)},
            {"NossoNumero", jsonTexto(t.NossoNumero())},
            {"Ocorrencia", jsonTexto(oc.CodigoBanco())},
            {"OcorrenciaArquivo", jsonTexto(oc.CodigoRetorno)},
            {"TipoOcorrencia", jsonTexto(QString::fromLatin1(nomeEnum(oc.Tipo)))},
            {"DescricaoOcorrencia", jsonTexto(oc.Descricao())},
            jsonLista("MotivoRejeicaoComando", t.MotivoRejeicaoComando),
            jsonLista("DescricaoMotivoRejeicaoComando", t.DescricaoMotivoRejeicaoComando),
            {"DataOcorrencia", jsonData(t.DataOcorrencia)},
            {"DataCredito", jsonData(t.DataCredito)},
            {"DataBaixa", jsonData(t.DataBaixa)},
            {"Vencimento", jsonData(t.Vencimento())},
            {"ValorDocumento", jsonDinheiro(t.ValorDocumento())},
            {"ValorRecebido", jsonDinheiro(t.ValorRecebido)},
            {"ValorDespesaCobranca", jsonDinheiro(t.ValorDespesaCobranca)},
            {"ValorMoraJuros", jsonDinheiro(t.ValorMoraJuros)},
            {"ValorAbatimento", jsonDinheiro(t.ValorAbatimento)},
            {"ValorDesconto", jsonDinheiro(t.ValorDesconto)},
            {"ValorOutrasDespesas", jsonDinheiro(t.ValorOutrasDespesas)},
            {"ValorIOF", jsonDinheiro(t.ValorIOF)},
            {"ValorOutrosCreditos", jsonDinheiro(t.ValorOutrosCreditos)},
        });
    };
    cob.LerRetorno();
    saida.concluir();
    return 0;
}

const RegistroComando registro{"retorno", "ENTRADA.json ARQUIVO.ret", &comandoRetorno, false};
}
