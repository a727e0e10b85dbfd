#pragma once
// One boleto page: the payer's receipt above the ficha de compensação. The texts of a page are
// worked out first from the collection (so that every error comes before any output exists),
// then drawn on any paint device (PDF writer, printer, image) in millimetres of an A4 page.
#include "boleto/impressao/CodigoQr.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QPainter;
class TCobBoleto;
class TelaBoleto;
class TCobTitulo;

struct PaginaBoleto {
    QImage logo;
    QString nomeBanco;            // shown where the logo goes when there is none
    QString codigoBanco;          // "237-2"
    QString linhaDigitavel;
    QString codigoBarras;         // 44 digits
    QString localPagamento;
    QString vencimento;
    QString beneficiario;         // name and tax number
    QString enderecoBeneficiario;
    QString agenciaCodigo;
    QString dataDocumento;
    QString numeroDocumento;
    QString especieDoc;
    QString aceite;
    QString dataProcessamento;
    QString nossoNumero;
    QString usoBanco;
    QString carteira;
    QString especie;
    QString valorDocumento;
    QStringList instrucoes;
    QString pagador;
    QString enderecoPagador;
    QString documentoPagador;
    QString avalista;
    QString enderecoAvalista;
    QStringList orientacoes;
    QString softwareHouse;
    CodigoQr::Matriz qrPix;       // the QR of the title's Pix copia e cola; lado 0 when none
};

namespace paginaBoleto {

// A4 portrait, in millimetres, and the margins of the standard layout.
constexpr double LARGURA_MM = 210.0;
constexpr double ALTURA_MM = 297.0;
constexpr double MARGEM_ESQUERDA_MM = 4.0;
constexpr double MARGEM_SUPERIOR_MM = 5.0;
constexpr double MARGEM_DIREITA_MM = 3.0;
constexpr double MARGEM_INFERIOR_MM = 5.0;

// The caption of the instruction box.
QString tituloInstrucoes();

// The texts of the page of `titulo`. Raises ErroCobranca when the bank gives a barcode that is
// not 44 digits (or fails on its own fields), or the title's Pix copia e cola fails its check.
PaginaBoleto montar(TCobBoleto &cobBoleto, TCobTitulo &titulo, const QImage &logo);

// The address lines of the payer, the guarantor and the beneficiary (empty when every part
// is, rather than a line of separators).
QString enderecoSacado(const QString &logradouro, const QString &numero, const QString &complemento,
                       const QString &bairro, const QString &cidade, const QString &uf, const QString &cep);
QString enderecoCedente(const TCobBoleto &cobBoleto);

// The page on any surface: the one description of the boleto for PDF, preview and printing.
void descrever(TelaBoleto &tela, const PaginaBoleto &pagina);

// Draws the page on `p`, whose device is an A4 page starting at its top-left corner (no
// device margins). Sizes follow the device's resolution, so the same call serves PDF,
// printer and image.
void desenhar(QPainter &p, const PaginaBoleto &pagina);

} // namespace paginaBoleto
