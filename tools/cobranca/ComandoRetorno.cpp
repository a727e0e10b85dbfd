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
        SaidaJson::Objeto o = saida.objeto();
        o.data("DataBaixa", t.DataBaixa);
        o.data("DataCredito", t.DataCredito);
        o.data("DataOcorrencia", t.DataOcorrencia);
        o.lista("DescricaoMotivoRejeicaoComando", t.DescricaoMotivoRejeicaoComando);
        o.texto("DescricaoOcorrencia", oc.Descricao());
        o.lista("MotivoRejeicaoComando", t.MotivoRejeicaoComando);
        o.texto("NossoNumero", t.NossoNumero());
        o.texto("NumeroDocumento", t.NumeroDocumento);
        o.texto("Ocorrencia", oc.CodigoBanco());
        o.texto("OcorrenciaArquivo", oc.CodigoRetorno);
        o.textoLatin1("TipoOcorrencia", nomeEnum(oc.Tipo));
        o.dinheiro("ValorAbatimento", t.ValorAbatimento);
        o.dinheiro("ValorDesconto", t.ValorDesconto);
        o.dinheiro("ValorDespesaCobranca", t.ValorDespesaCobranca);
        o.dinheiro("ValorDocumento", t.ValorDocumento());
        o.dinheiro("ValorIOF", t.ValorIOF);
        o.dinheiro("ValorMoraJuros", t.ValorMoraJuros);
        o.dinheiro("ValorOutrasDespesas", t.ValorOutrasDespesas);
        o.dinheiro("ValorOutrosCreditos", t.ValorOutrosCreditos);
        o.dinheiro("ValorRecebido", t.ValorRecebido);
        o.data("Vencimento", t.Vencimento());
    };
    cob.LerRetorno();
    saida.concluir();
    return 0;
}

const RegistroComando registro{"retorno", "ENTRADA.json ARQUIVO.ret", &comandoRetorno, false};
}
