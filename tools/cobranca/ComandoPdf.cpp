// cobranca pdf ENTRADA.json SAIDA.pdf: the boletos of the input as one PDF, a page per title.
#include "Comandos.h"
#include "boleto/CobBanco.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"

#include <QFileInfo>

namespace {
int comandoPdf(const QStringList &parametros)
{
    QStringList argumentos = parametros;
    const OpcoesJson opcoes = lerOpcoes(argumentos);
    exigirArgumentos(argumentos, 2, "pdf");
    // The pages are laid out together, so every title is read first.
    EntradaCobranca entrada(argumentos[0], opcoes.jsonl);
    entrada.primeiroTitulo();
    entrada.lerTodos();
    TCobBoletoFCRelatorio impressora;
    impressora.MostrarProgresso = false;
    impressora.MostrarPreview = false;
    impressora.MostrarSetup = false;
    // Exactly the file asked for, whatever its extension.
    impressora.Filtro = fiPDF;
    impressora.setNomeArquivo(QFileInfo(argumentos[1]).absoluteFilePath());
    impressora.setCobBoleto(&entrada.cob());
    // Through the collection: printer attached, bank defined, beneficiary data complete.
    entrada.cob().Imprimir();

    SaidaJson saida(opcoes, false);
    saida.escrever({{"Arquivo", TextoJson::texto(impressora.NomeArquivo())},
                    {"Paginas", jsonInteiro(entrada.cob().ListadeBoletos().Count())}});
    saida.concluir();
    return 0;
}

const RegistroComando registro{"pdf", "ENTRADA.json SAIDA.pdf", &comandoPdf};
}
