#pragma once
// The boleto printer: one A4 page per title (payer's receipt above the ficha de compensação),
// to a print preview, straight to a printer, or exported as PDF, HTML or page pictures.
// Attach it to a collection with setCobBoleto(&cob); the collection's Imprimir/GerarPDF check
// the beneficiary data and hand over to it.
#include "boleto/CobBoleto.h"
#include "boleto/impressao/PaginaBoleto.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QPrinter;

enum TCobBoletoFCFiltro { fiNenhum, fiPDF, fiHTML, fiJPG };

class TCobBoletoFCRelatorio : public TCobBoletoFCClass {
public:
    TCobBoletoFCRelatorio() = default;
    ~TCobBoletoFCRelatorio() override = default;

    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    int NumCopias() const { return m_numCopias; }
    void setNumCopias(int n) { m_numCopias = n < 1 ? 1 : n; }
    TCobBoletoFCFiltro Filtro = fiNenhum;
    QString SoftwareHouse;   // printed upright along the left margin
    QString PrinterName;     // empty: the default printer
    // Stored without surrounding blanks or a trailing delimiter; read as the program's folder
    // followed by "Logos" when empty.
    QString DirLogo() const;
    void setDirLogo(const QString &pasta);
    // Output file. Read: the stored folder (or the program's folder) and file (or "boleto").
    QString NomeArquivo() const;
    void setNomeArquivo(const QString &nome);
    QString PdfSenha;              // kept; this layout does not encrypt
    bool AlterarEscalaPadrao = false; // kept; the layout is drawn in millimetres at any resolution
    int NovaEscala = 96;
    QString TituloPreview;
    // Supplies the bank logo instead of the logo file.
    std::function<void(QImage &logo, int numeroBanco)> OnObterLogo;

    // DirLogo, the bank number in three digits and ".bmp".
    QString ArquivoLogo() const;
    // OnObterLogo when set; otherwise the logo file when it exists, else the same name in the
    // installed package's logos (share/quitanor/Logos beside the program's bin folder);
    // otherwise an empty picture.
    void CarregaLogo(QImage &logo, int numeroBanco) const;
    // "Boleto - <bank> Ag:<agency>-<digit> Conta:<account>-<digit>": print job and PDF title.
    QString TituloRelatorio() const;

    // All titles, or IndiceImprimirIndividual only, through the chosen Filtro.
    void Imprimir() override;
    // Each writes its file and returns its name (one title: "<name>_<document number>.pdf").
    QString GerarPDF() override;
    QString GerarHTML() override;
    void GerarJPG() override;

    // The texts of every page of the current print, worked out before any output is made.
    QList<PaginaBoleto> MontarPaginas() const;

    // Called with the number of pages done, for a progress window.
    using AvisoPagina = std::function<void(int paginasProntas)>;

    // Writers used by Imprimir; the file appears whole or not at all.
    static void GravarPDF(const QList<PaginaBoleto> &paginas, const QString &arquivo, const QString &titulo,
                          const AvisoPagina &aviso = {});
    static void GravarHTML(const QList<PaginaBoleto> &paginas, const QString &arquivo, const QString &titulo,
                           const AvisoPagina &aviso = {});
    // Page pictures: `base` followed by the page number in three digits and ".bmp".
    static QStringList GravarImagens(const QList<PaginaBoleto> &paginas, const QString &base, const AvisoPagina &aviso = {});
    // One page on a white 32-bit picture at `dpi`.
    static QImage RenderizarPagina(const PaginaBoleto &pagina, int dpi = 200);

protected:
    // The screens of printing; tests replace them. The preview shows the pages (drawn by
    // `desenhar`) and prints from its own button; returns false when closed without printing.
    virtual void executarPreview(QPrinter &impressora, const QList<PaginaBoleto> &paginas);
    // The print dialog; false when cancelled.
    virtual bool executarDialogoImpressao(QPrinter &impressora);
    // Draws the pages on a printer.
    static void imprimirEm(QPrinter &impressora, const QList<PaginaBoleto> &paginas, const AvisoPagina &aviso = {});

private:
    QString gerarArquivo(TCobBoletoFCFiltro filtro, const QString &extensao);
    void exigirColecao() const;

    int m_numCopias = 1;
    QString m_dirLogo;
    QString m_nomeArquivo;
    mutable QString m_nomeCalculado;
};
