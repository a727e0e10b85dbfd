// cobranca retorno ENTRADA.json ARQUIVO.ret: the titles of a return file, read by the bank and
// beneficiary of the input.
#include "Comandos.h"
#include "boleto/CobBanco.h"

#include <QJsonObject>

namespace {
int comandoRetorno(const QStringList &argumentos)
{
    exigirArgumentos(argumentos, 2, "retorno");
    const EntradaCobranca entrada = lerEntrada(argumentos[0]);
    TCobBoleto &cob = *entrada.cob;
    cob.NomeArqRetorno = argumentos[1];
    cob.LerRetorno();
    QJsonArray saida;
    for (const auto &t : cob.ListadeBoletos()) {
        const TCobOcorrencia &oc = t->OcorrenciaOriginal;
        QJsonObject o;
        o.insert(QLatin1String("NumeroDocumento"), t->NumeroDocumento);
        o.insert(QLatin1String("NossoNumero"), t->NossoNumero());
        o.insert(QLatin1String("Ocorrencia"), oc.CodigoBanco());
        o.insert(QLatin1String("OcorrenciaArquivo"), oc.CodigoRetorno);
        o.insert(QLatin1String("TipoOcorrencia"), QString(nomeEnum(oc.Tipo)));
        o.insert(QLatin1String("DescricaoOcorrencia"), oc.Descricao());
        o.insert(QLatin1String("MotivoRejeicaoComando"), QJsonArray::fromStringList(t->MotivoRejeicaoComando));
        o.insert(QLatin1String("DescricaoMotivoRejeicaoComando"),
                 QJsonArray::fromStringList(t->DescricaoMotivoRejeicaoComando));
        o.insert(QLatin1String("DataOcorrencia"), jsonData(t->DataOcorrencia));
        o.insert(QLatin1String("DataCredito"), jsonData(t->DataCredito));
        o.insert(QLatin1String("DataBaixa"), jsonData(t->DataBaixa));
        o.insert(QLatin1String("Vencimento"), jsonData(t->Vencimento()));
        o.insert(QLatin1String("ValorDocumento"), jsonDinheiro(t->ValorDocumento()));
        o.insert(QLatin1String("ValorRecebido"), jsonDinheiro(t->ValorRecebido));
        o.insert(QLatin1String("ValorDespesaCobranca"), jsonDinheiro(t->ValorDespesaCobranca));
        o.insert(QLatin1String("ValorMoraJuros"), jsonDinheiro(t->ValorMoraJuros));
        o.insert(QLatin1String("ValorAbatimento"), jsonDinheiro(t->ValorAbatimento));
        o.insert(QLatin1String("ValorDesconto"), jsonDinheiro(t->ValorDesconto));
        o.insert(QLatin1String("ValorOutrasDespesas"), jsonDinheiro(t->ValorOutrasDespesas));
        o.insert(QLatin1String("ValorIOF"), jsonDinheiro(t->ValorIOF));
        o.insert(QLatin1String("ValorOutrosCreditos"), jsonDinheiro(t->ValorOutrosCreditos));
        saida.append(o);
    }
    escreverJson(saida);
    return 0;
}

const RegistroComando registro{"retorno", "ENTRADA.json ARQUIVO.ret", &comandoRetorno, false};
}
