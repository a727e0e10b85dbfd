/*
 * Turns the boleto list of the associated CobBoleto into pages and then sends them to one output:
 * a PDF, a self-contained HTML file with PNG pages, numbered BMP files, a printer or a print
 * preview. Imprimir checks the collection, builds every page through MontarPaginas and then
 * dispatches on Filtro. GerarPDF, GerarHTML and GerarJPG call gerarArquivo, which sets the filter
 * and the file name, turns off dialogs and calls Imprimir. A guard object restores the caller's
 * settings afterwards. NomeArquivo caches its resolved path until setNomeArquivo clears it. Every
 * file goes through gravarInteiro, so a failed run leaves any earlier file in place.
 */
#include "boleto/impressao/CobBoletoFCRelatorio.h"

#include "base/NomePasta.h"
#include "base/Progresso.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"
#include "boleto/impressao/DocumentoPdf.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <QToolBar>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QString pastaDoPrograma() { return QCoreApplication::applicationDirPath(); }

// The logos an installed package brings: <prefix>/share/quitanor/Logos beside <prefix>/bin.
QString pastaLogosInstalada()
{
    // cleanPath folds the "..": a program in /opt/x/bin yields /opt/x/share/quitanor/Logos.
    return QDir::cleanPath(pastaDoPrograma() + QStringLiteral("/../share/quitanor/Logos"));
}

QString semDelimitadorFinal(QString pasta)
{
    // The size > 1 test keeps a bare root: "/" stays "/", "C:\\logos\\\\" becomes "C:\\logos", and
    // an empty string stays empty.
    while (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))))
        pasta.chop(1);
    return pasta;
}

// The name with its extension (after the last '.' of the file part) replaced by `extensao`,
// or `extensao` appended when there is none.
QString trocarExtensao(const QString &nome, const QString &extensao)
{
    // lastIndexOf returns -1 when there is no match, so the larger of the two positions is the
    // last separator of either style, or -1 when there is none.
    const qsizetype barra = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last separator. "/a.b/boleto" keeps its folder and becomes
    // "/a.b/boleto.pdf". A file part such as ".x" has its dot at 0 > -1, so it becomes ".pdf".
    if (ponto > barra)
        return nome.left(ponto) + extensao;
    return nome + extensao;
}

QString semExtensao(const QString &nome) { return trocarExtensao(nome, QString()); }

// A progress window for long runs, only where there is a screen to show it on: the pages done
// as "n de N".
class JanelaProgresso {
public:
    JanelaProgresso(bool mostrar, int total)
    {
        // There is no window when it is not asked for, when there are fewer than two pages, or
        // when the application has no widgets, as in a command-line run. m_dialogo then stays null
        // and avancar does nothing.
        if (!mostrar || total < 2 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        m_progresso.iniciar(QStringLiteral("Gerando boletos"), total);
        m_dialogo = std::make_unique<QProgressDialog>(m_progresso.texto(), QString(), 0, total);
        m_dialogo->setWindowTitle(QStringLiteral("Boletos"));
        // With no cancel button the run cannot be interrupted from the window, and the page loops
        // have no cancel check.
        m_dialogo->setCancelButton(nullptr);
        // QProgressDialog appears only once the run is estimated to take longer than 800 ms, so
        // quick runs never flash a window.
        m_dialogo->setMinimumDuration(800);
        m_dialogo->setWindowModality(Qt::ApplicationModal);
    }
    void avancar(int i)
    {
        if (!m_dialogo)
            return;
        if (m_progresso.definir(i))
            m_dialogo->setLabelText(m_progresso.texto());
        m_dialogo->setValue(i);
    }

private:
    Progresso m_progresso;
    std::unique_ptr<QProgressDialog> m_dialogo;
};

void prepararPagina(QPagedPaintDevice &d)
{
    // Zero margins together with setFullPage(true) on the printer put page coordinates at the edge
    // of the A4 sheet. The page drawing relies on that origin.
    d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

QString html(const QString &t) { return t.toHtmlEscaped(); }

// Writes a file whole or not at all: into a temporary file of the same folder, renamed over
// the name when complete. Unlike QSaveFile it does not force the data to disk (fsync), which
// costs tens of milliseconds per file; a boleto file is made again from the data at any time.
template <class Escrever> void gravarInteiro(const QString &arquivo, Escrever escrever)
{
    const QFileInfo info(arquivo);
    // The temporary file is kept in the target's own folder so the final rename stays within one
    // file system. The leading dot keeps it hidden on Unix while it is written.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        throw ErroCobranca(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, temp.errorString()));
    escrever(temp);
    if (!temp.flush() || temp.error() != QFileDevice::NoError)
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, temp.errorString()));
    // QTemporaryFile creates its file readable by the owner only. These permissions let the
    // finished file be read like an ordinary one.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temp.close();
    // If anything throws before this point, temp still has auto-remove set and deletes the
    // half-written file when it goes out of scope.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(arquivo).constData()) != 0)
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(arquivo, QString::fromLocal8Bit(std::strerror(errno))));
    // Once renamed, the temporary name no longer exists. Auto-remove is turned off so the
    // destructor does not try to delete the file now living under the final name.
    temp.setAutoRemove(false);
}

} // namespace

QString TCobBoletoFCRelatorio::DirLogo() const
{
    return m_dirLogo.isEmpty() ? pastaDoPrograma() + QStringLiteral("/Logos") : m_dirLogo;
}

void TCobBoletoFCRelatorio::setDirLogo(const QString &pasta)
{
    // Trailing separators are stripped so that DirLogo() + '/' + name always has exactly one
    // separator.
    m_dirLogo = semDelimitadorFinal(pasta.trimmed());
}

QString TCobBoletoFCRelatorio::NomeArquivo() const
{
    // m_nomeCalculado is filled on the first call and kept until setNomeArquivo clears it.
    if (!m_nomeCalculado.isEmpty())
        return m_nomeCalculado;
    const qsizetype barra = std::max(m_nomeArquivo.lastIndexOf(QLatin1Char('/')), m_nomeArquivo.lastIndexOf(QLatin1Char('\\')));
    QString pasta = barra >= 0 ? m_nomeArquivo.left(barra) : QString();
    QString arquivo = m_nomeArquivo.mid(barra + 1);
    // barra == 0 means the name sits at the root, such as "/x": the folder is "/", and no second
    // slash is added below.
    if (barra == 0)
        pasta = QStringLiteral("/");
    if (pasta.isEmpty())
        pasta = pastaDoPrograma();
    if (arquivo.isEmpty())
        arquivo = QStringLiteral("boleto");
    // Examples: "" gives "<program folder>/boleto", "saida/" gives "saida/boleto", "relatorio.pdf"
    // gives "<program folder>/relatorio.pdf", and "/x" gives "/x".
    m_nomeCalculado = (semDelimitadorFinal(pasta) + (pasta == QLatin1String("/") ? QString() : QStringLiteral("/")) + arquivo).trimmed();
    return m_nomeCalculado;
}

void TCobBoletoFCRelatorio::setNomeArquivo(const QString &nome)
{
    m_nomeArquivo = nome.trimmed();
    m_nomeCalculado.clear();
}

QString TCobBoletoFCRelatorio::ArquivoLogo() const
{
    const int banco = CobBoleto() ? CobBoleto()->Banco().Numero() : 0;
    // The bank number is padded to three digits, so bank 1 gives "001.bmp" and no boleto gives
    // "000.bmp". Only DirLogo is used here, not the installed folder that CarregaLogo falls back
    // to.
    return DirLogo() + QLatin1Char('/') + QStringLiteral("%1.bmp").arg(banco, 3, 10, QLatin1Char('0'));
}

void TCobBoletoFCRelatorio::CarregaLogo(QImage &logo, int numeroBanco) const
{
    logo = QImage();
    if (OnObterLogo) {
        // When OnObterLogo is set it replaces the file lookup completely, and whatever it leaves
        // in logo is used, even an empty image.
        OnObterLogo(logo, numeroBanco);
        return;
    }
    const QString nome = QStringLiteral("/%1.bmp").arg(numeroBanco, 3, 10, QLatin1Char('0'));
    QString arquivo = DirLogo() + nome;
    if (!QFileInfo::exists(arquivo))
        arquivo = pastaLogosInstalada() + nome;
    if (QFileInfo::exists(arquivo))
        logo.load(arquivo); // an unreadable file leaves the box empty, as a missing one does
}

QString TCobBoletoFCRelatorio::TituloRelatorio() const
{
    if (!CobBoleto())
        return QStringLiteral("Boleto");
    const TCobBoleto &c = *CobBoleto();
    const TCobCedente &ced = c.Cedente();
    return QStringLiteral("Boleto - ") + c.Banco().Nome() + QStringLiteral(" Ag:") + ced.Agencia() + QLatin1Char('-') +
           ced.AgenciaDigito + QStringLiteral(" Conta:") + ced.Conta() + QLatin1Char('-') + ced.ContaDigito;
}

void TCobBoletoFCRelatorio::exigirColecao() const
{
    if (!CobBoleto())
        throw ErroCobranca(QStringLiteral("Componente não está associado a CobBoleto"));
    if (CobBoleto()->ListadeBoletos().Count() == 0)
        throw ErroCobranca(QStringLiteral("Lista de Boletos está vazia"));
}

QList<PaginaBoleto> TCobBoletoFCRelatorio::MontarPaginas() const
{
    exigirColecao();
    TCobBoleto &cob = *CobBoleto();
    const int total = cob.ListadeBoletos().Count();
    // A negative IndiceImprimirIndividual means every boleto. With 3 boletos, index 1 builds the
    // single page [1, 2), index -1 builds [0, 3), and index 3 throws.
    if (IndiceImprimirIndividual >= total)
        throw ErroCobranca(QStringLiteral("Boleto de índice %1 não existe na lista (%2 boletos)")
                               .arg(IndiceImprimirIndividual)
                               .arg(total));
    QImage logo;
    // The logo is loaded once and shared by every page.
    CarregaLogo(logo, cob.Banco().Numero());
    QList<PaginaBoleto> paginas;
    const int inicio = IndiceImprimirIndividual >= 0 ? IndiceImprimirIndividual : 0;
    const int fim = IndiceImprimirIndividual >= 0 ? IndiceImprimirIndividual + 1 : total;
    paginas.reserve(fim - inicio);
    for (int i = inicio; i < fim; ++i) {
        PaginaBoleto pg = paginaBoleto::montar(cob, cob.ListadeBoletos()[i], logo);
        pg.softwareHouse = SoftwareHouse;
        paginas.append(std::move(pg));
    }
    return paginas;
}

void TCobBoletoFCRelatorio::Imprimir()
{
    exigirColecao();
    // Every page's texts first: a title the bank cannot encode stops the print before any
    // file or print job exists.
    const QList<PaginaBoleto> paginas = MontarPaginas();
    const QString titulo = TituloRelatorio();

    JanelaProgresso progresso(MostrarProgresso, int(paginas.size()));
    const AvisoPagina aviso = [&progresso](int feitas) { progresso.avancar(feitas); };
    // The file filters return before any QPrinter is created. Only fiNenhum reaches the printer
    // path.
    switch (Filtro) {
    case fiPDF:
        GravarPDF(paginas, NomeArquivo(), titulo, aviso);
        return;
    case fiHTML:
        GravarHTML(paginas, NomeArquivo(), titulo, aviso);
        return;
    case fiJPG:
        // The base has no extension, and GravarImagens appends the page number: "/t/boleto.pdf"
        // gives "/t/boleto001.bmp".
        GravarImagens(paginas, semExtensao(NomeArquivo()), aviso);
        return;
    case fiNenhum:
        break;
    }

    QPrinter impressora(QPrinter::HighResolution);
    if (!PrinterName.isEmpty())
        impressora.setPrinterName(PrinterName);
    impressora.setFullPage(true);
    prepararPagina(impressora);
    // copyCount is set only when it differs from m_numCopias.
    if (impressora.copyCount() != m_numCopias)
        impressora.setCopyCount(m_numCopias);
    // The preview paints on its own and ignores MostrarSetup, the progress window and the document
    // name.
    if (MostrarPreview) {
        executarPreview(impressora, paginas);
        return;
    }
    impressora.setDocName(titulo);
    // A cancelled print dialog ends the call quietly, with no error.
    if (MostrarSetup && !executarDialogoImpressao(impressora))
        return;
    imprimirEm(impressora, paginas, aviso);
}

QString TCobBoletoFCRelatorio::gerarArquivo(TCobBoletoFCFiltro filtro, const QString &extensao)
{
    if (NomeArquivo().isEmpty())
        throw ErroCobranca(QStringLiteral("NomeArquivo não especificado"));
    exigirColecao();

    // The caller's settings come back whatever happens.
    struct Guarda {
        TCobBoletoFCRelatorio &r;
        TCobBoletoFCFiltro filtro = r.Filtro;
        bool preview = r.MostrarPreview, setup = r.MostrarSetup;
        QString impressora = r.PrinterName;
        QString nome = r.m_nomeArquivo;
        bool restaurarNome = false;
        ~Guarda()
        {
            r.Filtro = filtro;
            r.MostrarPreview = preview;
            r.MostrarSetup = setup;
            r.PrinterName = impressora;
            if (restaurarNome)
                r.setNomeArquivo(nome);
        }
    } guarda{*this};
    Filtro = filtro;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();

    if (IndiceImprimirIndividual < 0) {
        // This new name is not restored. After GerarPDF on "boleto", NomeArquivo keeps
        // "…/boleto.pdf".
        setNomeArquivo(trocarExtensao(NomeArquivo(), extensao));
    } else {
        if (IndiceImprimirIndividual >= CobBoleto()->ListadeBoletos().Count())
            throw ErroCobranca(QStringLiteral("Boleto de índice %1 não existe na lista").arg(IndiceImprimirIndividual));
        // The document number comes from the host's data: it becomes one file name that stays
        // in the chosen folder, whatever characters it has.
        const QString numero = NomePastaSegura(CobBoleto()->ListadeBoletos()[IndiceImprimirIndividual].NumeroDocumento);
        guarda.restaurarNome = true;
        // m_nomeArquivo is tested raw, before NomeArquivo fills in defaults. Number "123" with no
        // name gives "<program folder>/123.pdf", and with "/t/boleto.pdf" it gives
        // "/t/boleto_123.pdf". The guard puts the caller's name back afterwards.
        if (m_nomeArquivo.isEmpty())
            setNomeArquivo(pastaDoPrograma() + QLatin1Char('/') + numero + extensao);
        else
            setNomeArquivo(semExtensao(NomeArquivo()) + QLatin1Char('_') + numero + extensao);
    }
    // The path is read before Imprimir runs and before the guard restores the name on return.
    const QString arquivo = NomeArquivo();
    Imprimir();
    return arquivo;
}

QString TCobBoletoFCRelatorio::GerarPDF() { return gerarArquivo(fiPDF, QStringLiteral(".pdf")); }

QString TCobBoletoFCRelatorio::GerarHTML() { return gerarArquivo(fiHTML, QStringLiteral(".html")); }

// ".bmp" shapes only the intermediate name, because GravarImagens strips it and adds its own
// number. Index 2 with number "77" and name "/t/boleto.pdf" writes "/t/boleto_77001.bmp". The file
// names are not returned.
void TCobBoletoFCRelatorio::GerarJPG() { gerarArquivo(fiJPG, QStringLiteral(".bmp")); }

void TCobBoletoFCRelatorio::GravarPDF(const QList<PaginaBoleto> &paginas, const QString &arquivo, const QString &titulo,
                                      const AvisoPagina &aviso)
{
    // The whole document goes into the temporary file. An exception thrown partway through leaves
    // any earlier PDF at this path untouched.
    gravarInteiro(arquivo, [&](QIODevice &saida) {
        DocumentoPdf pdf(saida, titulo, QStringLiteral("Quitanor"));
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            pdf.iniciarPagina();
            paginaBoleto::descrever(pdf, paginas[i]);
            pdf.concluirPagina();
            if (aviso)
                aviso(int(i) + 1);
        }
        pdf.concluir();
    });
}

QImage TCobBoletoFCRelatorio::RenderizarPagina(const PaginaBoleto &pagina, int dpi)
{
    // There are 25.4 mm per inch: at 200 dpi this gives about 7.874 pixels per mm, and the
    // dots-per-metre fields become 7874.
    const double pxPorMm = dpi / 25.4;
    QImage img(qRound(paginaBoleto::LARGURA_MM * pxPorMm), qRound(paginaBoleto::ALTURA_MM * pxPorMm), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(pxPorMm * 1000));
    img.setDotsPerMeterY(qRound(pxPorMm * 1000));
    img.fill(Qt::white);
    QPainter p(&img);
    paginaBoleto::desenhar(p, pagina);
    return img;
}

QStringList TCobBoletoFCRelatorio::GravarImagens(const QList<PaginaBoleto> &paginas, const QString &base,
                                                 const AvisoPagina &aviso)
{
    QStringList arquivos;
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // Pages are padded to three digits, 001 to 999. The thousandth page gets four digits.
        const QString arquivo = base + QStringLiteral("%1.bmp").arg(i + 1, 3, 10, QLatin1Char('0'));
        gravarInteiro(arquivo, [&](QIODevice &saida) {
            if (!RenderizarPagina(paginas[i]).save(&saida, "BMP"))
                throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        });
        arquivos << arquivo;
        if (aviso)
            aviso(int(i) + 1);
    }
    return arquivos;
}

void TCobBoletoFCRelatorio::GravarHTML(const QList<PaginaBoleto> &paginas, const QString &arquivo, const QString &titulo,
                                       const AvisoPagina &aviso)
{
    QByteArray h;
    // Each page is embedded as a base64 PNG, so the HTML is one file with no side files. The print
    // rule gives each page its own sheet and hides the digitable-line text.
    h += "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + html(titulo).toUtf8() +
         "</title>\n<style>\nbody{background:#777;margin:0;font-family:Arial,sans-serif}\n"
         ".pagina{width:210mm;margin:8px auto;background:#fff}\n.pagina img{width:210mm;display:block}\n"
         ".linha{padding:2mm 9mm;font-size:11pt}\n"
         "@media print{body{background:#fff}.pagina{margin:0;page-break-after:always}.linha{display:none}}\n"
         "</style>\n</head>\n<body>\n";
    int feitas = 0;
    for (const PaginaBoleto &pg : paginas) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        RenderizarPagina(pg, 200).save(&buffer, "PNG");
        h += "<div class=\"pagina\">\n<img alt=\"" + html(QStringLiteral("Boleto ") + pg.numeroDocumento).toUtf8() +
             "\" src=\"data:image/png;base64," + png.toBase64() + "\">\n";
        // The digitable line as text, so that it can be copied into an internet banking screen.
        h += "<p class=\"linha\">Linha digitável: " + html(pg.linhaDigitavel).toUtf8() + "</p>\n</div>\n";
        if (aviso)
            aviso(++feitas);
    }
    h += "</body>\n</html>\n";
    // The page is built in memory first and written in one piece, so a failure while rendering
    // leaves no partial file.
    gravarInteiro(arquivo, [&](QIODevice &saida) { saida.write(h); });
}

void TCobBoletoFCRelatorio::imprimirEm(QPrinter &impressora, const QList<PaginaBoleto> &paginas, const AvisoPagina &aviso)
{
    QPainter p;
    // begin fails when the printer cannot be opened. The error names the printer.
    if (!p.begin(&impressora))
        throw ErroCobranca(QStringLiteral("Não foi possível iniciar a impressão na impressora %1").arg(impressora.printerName()));
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // newPage is called between pages, not before the first, so the output starts without a
        // blank sheet.
        if (i > 0)
            impressora.newPage();
        paginaBoleto::desenhar(p, paginas[i]);
        if (aviso)
            aviso(int(i) + 1);
    }
    p.end();
}

bool TCobBoletoFCRelatorio::executarDialogoImpressao(QPrinter &impressora)
{
    QPrintDialog dialogo(&impressora);
    dialogo.setWindowTitle(QStringLiteral("Imprimir boleto"));
    return dialogo.exec() == QDialog::Accepted;
}

void TCobBoletoFCRelatorio::executarPreview(QPrinter &impressora, const QList<PaginaBoleto> &paginas)
{
    QPrintPreviewDialog previa(&impressora);
    previa.setWindowTitle(TituloPreview.isEmpty() ? QStringLiteral("Visualizar boleto") : TituloPreview);
    // QPrintPreviewDialog can emit paintRequested more than once, for example when settings
    // change, and each time every page is painted again. The captured references stay valid
    // because exec blocks until this function returns.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&previa, &paginas](QPrinter *pr) {
                         // Errors must not cross Qt's event loop: they are shown here.
                         try {
                             imprimirEm(*pr, paginas);
                         } catch (const ErroCobranca &e) {
                             QMessageBox::critical(&previa, QStringLiteral("ERRO"), e.mensagem());
                         }
                     });
    // Saving as PDF from the preview proposes the printer's output file name.
    if (QToolBar *barra = previa.findChild<QToolBar *>()) {
        QAction *salvar = barra->addAction(QStringLiteral("Salvar PDF"));
        // The proposed name and title are computed once, when the preview opens, and copied into
        // the handler.
        const QString proposto = trocarExtensao(NomeArquivo(), QStringLiteral(".pdf"));
        const QString titulo = TituloRelatorio();
        QObject::connect(salvar, &QAction::triggered, &previa, [&previa, &paginas, proposto, titulo] {
            const QString arquivo = QFileDialog::getSaveFileName(&previa, QStringLiteral("Salvar boleto em PDF"), proposto,
                                                                 QStringLiteral("PDF (*.pdf)"));
            if (arquivo.isEmpty())
                return;
            try {
                GravarPDF(paginas, arquivo, titulo);
            } catch (const ErroCobranca &e) {
                QMessageBox::critical(&previa, QStringLiteral("ERRO"), e.mensagem());
            }
        });
    }
    previa.exec();
}
