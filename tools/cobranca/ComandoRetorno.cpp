// cobranca retorno ENTRADA.json ARQUIVO.ret: the titles of a return file, read by the bank and
// beneficiary of the input.
#include "Comandos.h"
#include "boleto/CobBanco.h"

#include <QHash>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
int comandoRetorno(const QStringList &parametros)
{
    QStringList argumentos = parametros;
    const OpcoesJson opcoes = lerOpcoes(argumentos);
    exigirArgumentos(argumentos, 2, "retorno");
    EntradaCobranca entrada(argumentos[0], opcoes.jsonl);
    // The return does not use the input's titles, but they are checked as every command checks
    // them (one at a time), so a bad input is never taken in silence. The check runs on this
    // thread while the return file is read on another, with a collection of its own set up
    // from the same input; what it writes is held back until the check has passed, and it waits
    // when that grows beyond a bound, so a bad input still writes nothing.
    EntradaCobranca paraRetorno(argumentos[0], opcoes.jsonl);
    TCobBoleto &cob = paraRetorno.cob();
    cob.NomeArqRetorno = argumentos[1];
    // The bound holds the output of about 110,000 return lines, so that reading a file of that
    // size never waits for the check.
    constexpr std::size_t RETIDOS = std::size_t(64) << 20;
    std::mutex mutex;
    std::condition_variable mudou;
    bool verificada = false, recusada = false, liberada = false;
    struct Recusada {};
    // The whole file is checked first; then each title goes out as soon as it is read and is let
    // go, so a return file of any size takes the memory of one title.
    SaidaJson saida(opcoes, true);
    // A file brings a handful of occurrence codes: each description is worked out once.
    QHash<std::pair<int, QString>, QString> descricoes;
    const auto descricao = [&descricoes](const TCobOcorrencia &oc) -> const QString & {
        const std::pair<int, QString> chave(int(oc.Tipo), oc.CodigoRetorno);
        auto it = descricoes.find(chave);
        if (it == descricoes.end()) it = descricoes.insert(chave, oc.Descricao());
        return *it;
    };
    cob.EntregarTituloRetorno = [&](TCobTitulo &t) {
        if (!liberada) {
            std::unique_lock trava(mutex);
            if (!verificada && saida.retidos() >= RETIDOS) mudou.wait(trava, [&] { return verificada || recusada; });
            if (recusada) throw Recusada();
            if (verificada) {
                saida.liberar();
                liberada = true;
            }
        }
        const TCobOcorrencia &oc = t.OcorrenciaOriginal;
        SaidaJson::Objeto o = saida.objeto();
        o.data("DataBaixa", t.DataBaixa);
        o.data("DataCredito", t.DataCredito);
        o.data("DataOcorrencia", t.DataOcorrencia);
        o.lista("DescricaoMotivoRejeicaoComando", t.DescricaoMotivoRejeicaoComando);
        o.texto("DescricaoOcorrencia", descricao(oc));
        o.lista("MotivoRejeicaoComando", t.MotivoRejeicaoComando);
        o.texto("NossoNumero", t.NossoNumero());
        o.texto("NumeroDocumento", t.NumeroDocumento);
        o.texto("Ocorrencia", oc.CodigoBanco());
        o.texto("OcorrenciaArquivo", oc.CodigoRetorno);
        // What the bank sent for the boleto's Pix, only when it sent something.
        if (!t.PixCopiaECola.isEmpty()) o.texto("PixCopiaECola", t.PixCopiaECola);
        if (!t.PixErro.isEmpty()) o.texto("PixErro", t.PixErro);
        if (!t.PixTxId.isEmpty()) o.texto("PixTxId", t.PixTxId);
        if (!t.PixUrl.isEmpty()) o.texto("PixUrl", t.PixUrl);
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
    std::exception_ptr erroRetorno;
    std::thread leitura([&] {
        try {
            cob.LerRetorno();
        } catch (const Recusada &) {
        } catch (...) {
            erroRetorno = std::current_exception();
        }
    });
    try {
        while (entrada.proximoTitulo()) {
        }
    } catch (...) {
        {
            std::lock_guard trava(mutex);
            recusada = true;
        }
        mudou.notify_all();
        leitura.join();
        throw;
    }
    {
        std::lock_guard trava(mutex);
        verificada = true;
    }
    mudou.notify_all();
    leitura.join();
    if (erroRetorno) std::rethrow_exception(erroRetorno);
    saida.concluir();
    return 0;
}

const RegistroComando registro{"retorno", "ENTRADA.json ARQUIVO.ret", &comandoRetorno, false};
}
