// Boletos rendered to PDF per second: N boletos (default 1000) in one file, and one file per
// boleto. Bradesco titles with full payer data and instruction lines, as the delivery makes them.
//   pdf_bench [N] [PASTA]
#include "../tests/nucleo/BancoFicticio.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

// Fills the set with n Bradesco titles under one beneficiary, each title's fields varied by i so
// every page differs; for i=1 the nosso número is 100001, the document 000001, the due date June 2
// (1 % 60 = 1 day later) and the value 10037 cents.
void preencher(TCobBoleto &cob, int n)
{
    cob.Banco().setTipoCobranca(cobBradesco);
    TCobCedente &c = cob.Cedente();
    ficticio::preencherBeneficiario(c);
    c.Nome = QStringLiteral("Comércio de Alimentos Ávila Ltda");
    c.Logradouro = QStringLiteral("Av. Paulista");
    c.NumeroRes = QStringLiteral("1000");
    c.Bairro = QStringLiteral("Bela Vista");
    c.Cidade = QStringLiteral("São Paulo");
    c.UF = QStringLiteral("SP");
    c.CEP = QStringLiteral("01310-100");
    c.Telefone = QStringLiteral("(11) 3333-4444");
    cob.ListadeBoletos().reserve(n);
    for (int i = 1; i <= n; ++i) {
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setCarteira(QStringLiteral("09"));
        t.setNossoNumero(QString::number(100000 + i));
        t.NumeroDocumento = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        // Due dates cycle over 60 days, so i=60 falls on June 1 again and i=61 on June 2.
        t.setVencimento(DataHora::deData(2026, 6, 1).maisDias(i % 60));
        t.DataDocumento = DataHora::deData(2026, 5, 1);
        t.setValorDocumento(Dinheiro::deCentavos(10000 + i * 37));
        t.Aceite = atNao;
        t.PercentualMulta = 2;
        t.ValorMoraJuros = Dinheiro::deCentavos(5);
        t.Mensagem << QStringLiteral("Referente ao pedido %1").arg(i) << QStringLiteral("Não aceitar pagamento em cheque");
        TCobSacado &s = t.Sacado;
        s.NomeSacado = QStringLiteral("Cliente Número %1 da Silva").arg(i);
        s.CNPJCPF = QStringLiteral("529.982.247-25");
        s.Logradouro = QStringLiteral("Rua São João");
        s.Numero = QString::number(i);
        s.Bairro = QStringLiteral("Centro");
        s.Cidade = QStringLiteral("Campinas");
        s.UF = QStringLiteral("SP");
        s.CEP = QStringLiteral("13010-000");
    }
}

// Processor time of this process, to tell the work from the waiting on a shared machine.
double segundosCpu() { return double(std::clock()) / CLOCKS_PER_SEC; }

} // namespace

int main(int argc, char **argv)
{
    // Offscreen rendering unless the caller chose a platform, so the bench also runs with no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A count below 1, or one atoi cannot read (it gives 0), becomes 1; this keeps the first title
    // below present and every division by n nonzero.
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    QTemporaryDir temporaria;
    // Without a folder argument the PDFs go into the temporary folder, which is removed when main
    // returns.
    const QString pasta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporaria.path();
    QDir().mkpath(pasta);

    TCobBoleto cob;
    preencher(cob, n);
    TCobBoletoFCRelatorio impressora;
    // No progress display, so only the rendering is timed.
    impressora.MostrarProgresso = false;
    impressora.setCobBoleto(&cob);

    // Warm-up: fonts loaded and cached once, as in a running program.
    impressora.setNomeArquivo(pasta + QStringLiteral("/aquecimento.pdf"));
    // Renders only the first title, untimed, to the warm-up file.
    cob.ListadeBoletos()[0].GerarPDF();

    QElapsedTimer relogio;
    // The printer's file name is set before each timed part, so the whole set goes to lote.pdf and
    // its returned path gives the size.
    impressora.setNomeArquivo(pasta + QStringLiteral("/lote.pdf"));
    relogio.start();
    // Read right after the wall clock starts so both figures cover the same span.
    double cpu = segundosCpu();
    const QString lote = cob.GerarPDF();
    const double sLote = relogio.nsecsElapsed() / 1e9;
    const double cpuLote = segundosCpu() - cpu;
    const qint64 bytesLote = QFileInfo(lote).size();

    // Every single boleto uses this one name; each size is read as soon as its GerarPDF returns,
    // before the next is made.
    impressora.setNomeArquivo(pasta + QStringLiteral("/Boleto.pdf"));
    qint64 bytesAvulsos = 0;
    relogio.restart();
    cpu = segundosCpu();
    for (int i = 0; i < n; ++i)
        bytesAvulsos += QFileInfo(cob.ListadeBoletos()[i].GerarPDF()).size();
    const double sAvulsos = relogio.nsecsElapsed() / 1e9;
    const double cpuAvulsos = segundosCpu() - cpu;

    std::printf("boletos: %d\n", n);
    // Rates divide n by seconds: 1000 boletos in 2.5 s print 400.0 boletos/s, and the per-boleto
    // size is the one file's KiB over n.
    std::printf("um arquivo com %d paginas: %.2f s, %.1f boletos/s (CPU %.2f s: %.1f boletos/s), %.1f KiB (%.1f KiB por boleto)\n",
                n, sLote, n / sLote, cpuLote, n / cpuLote, bytesLote / 1024.0, bytesLote / 1024.0 / n);
    // The size here is the sum of all single files divided by n, an average per file.
    std::printf("um arquivo por boleto:     %.2f s, %.1f boletos/s (CPU %.2f s: %.1f boletos/s), %.1f KiB por arquivo\n",
                sAvulsos, n / sAvulsos, cpuAvulsos, n / cpuAvulsos, bytesAvulsos / 1024.0 / n);
    return 0;
}
