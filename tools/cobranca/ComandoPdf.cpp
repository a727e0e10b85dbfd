// cobranca pdf ENTRADA.json SAIDA.pdf: the boletos of the input as one PDF, a page per title.
#include "Comandos.h"
#include "boleto/CobBanco.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {
int comandoPdf(const QStringList &argumentos)
{
    exigirArgumentos(argumentos, 2, "pdf");
    const EntradaCobranca entrada = lerEntrada(argumentos[0]);
    exigirTitulos(entrada, argumentos[0]);
    TCobBoletoFCRelatorio impressora;
    impressora.MostrarProgresso = false;
    impressora.MostrarPreview = false;
    impressora.MostrarSetup = false;
    // Exactly the file asked for, whatever its extension.
    impressora.Filtro = fiPDF;
    impressora.setNomeArquivo(QFileInfo(argumentos[1]).absoluteFilePath());
    impressora.setCobBoleto(entrada.cob.get());
    // Through the collection: printer attached, bank defined, beneficiary data complete.
    entrada.cob->Imprimir();

    QJsonObject o;
    o.insert(QLatin1String("Arquivo"), impressora.NomeArquivo());
    o.insert(QLatin1String("Paginas"), entrada.cob->ListadeBoletos().Count());
    escreverJson(QJsonArray{o});
    return 0;
}

const RegistroComando registro{"pdf", "ENTRADA.json SAIDA.pdf", &comandoPdf};
}
