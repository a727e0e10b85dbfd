#pragma once
// A PDF of boleto pages written straight to a device, page by page. What every page shares is
// written once: the layout drawn while the surface is `fixo` becomes one form that each page
// shows (a layout that differs becomes a form of its own), a picture is stored once, and each
// typeface is embedded once with only the glyphs the document uses. Text stays text (with its
// characters for searching and copying) and the bars are rectangles of one path.
#include "boleto/impressao/TelaBoleto.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <array>
#include <vector>

class DocumentoPdf : public TelaBoleto {
public:
    // Writes the file's head at once; raises ErroCobranca when the device fails.
    DocumentoPdf(QIODevice &saida, const QString &titulo, const QString &criador);
    ~DocumentoPdf() override = default;

    // Pages are A4 portrait; everything drawn between these two calls is one page.
    void iniciarPagina();
    void concluirPagina();
    // The fonts, the page tree and the cross-reference table; the file is complete after it.
    void concluir();

    void linha(double x1, double y1, double x2, double y2, double espessura, bool tracejada = false) override;
    void moldura(double x, double y, double largura, double altura, double espessura = 0.2) override;
    void texto(double x, double y, const QString &texto, const FonteBoleto &fonte) override;
    void textoVertical(double x, double y, const QString &texto, const FonteBoleto &fonte) override;
    void imagem(const QRectF &area, const QImage &imagem) override;
    void codigoBarras(double x, double y, const QString &digitos, double comprimento, double altura) override;
    void codigoQr(double x, double y, const CodigoQr::Matriz &qr, double lado) override;

private:
    // One content stream being written, with the graphics state it has set.
    struct Conteudo {
        QByteArray ops;
        bool emTexto = false;
        int fonte = -1;
        double tamanho = 0;
        double espessura = -1;
        bool tracejada = false;
        void limpar() { *this = Conteudo(); }
    };
    // An embedded face: its glyphs as the document numbers them, and their characters.
    struct FonteUsada {
        const FaceTrueType *face = nullptr;
        int objeto = 0;
        std::vector<quint16> glifos{0};          // document number → face glyph
        std::vector<char32_t> caracteres{0};     // document number → character
        std::vector<quint16> numero;             // face glyph → document number (0: not yet)
        QHash<char32_t, quint16> semGlifo;       // character the face lacks → document number
    };

    Conteudo &atual() { return fixo() ? m_fixo : m_variavel; }
    void traco(Conteudo &c, double espessura, bool tracejada);
    void sairDoTexto(Conteudo &c);
    void textoEm(const QString &texto, const FonteBoleto &fonte, const QByteArray &matriz);
    int fonteDe(const FonteBoleto &fonte);

    int novoObjeto();
    void iniciarObjeto(int numero);
    void escrever(const QByteArray &dados);
    void escreverFluxo(int numero, const QByteArray &dicionario, const QByteArray &dados, bool comprimir = true);
    void escreverFonte(FonteUsada &f);

    QIODevice &m_saida;
    qint64 m_posicao = 0;
    std::vector<qint64> m_offsets{0};
    int m_catalogo = 0, m_arvore = 0, m_info = 0, m_recursos = 0;
    QList<int> m_paginas;
    Conteudo m_fixo, m_variavel;
    bool m_emPagina = false;
    std::array<FonteUsada, 4> m_fontes;
    QHash<QByteArray, int> m_formas;            // fixed layout → its form's number
    QHash<qint64, int> m_imagens;               // picture → its object
    QByteArray m_nomesImagens;                  // "/Im<n> <obj> 0 R" of the resources
    QByteArray m_nomesFormas;
};
