/*
 * Writes a PDF 1.4 straight to a QIODevice while pages are drawn, with callers measuring in
 * millimetres from the top-left of an A4 page. novoObjeto hands out object numbers in advance,
 * iniciarObjeto records each object's byte offset, and escrever keeps the running position those
 * offsets come from. Each page gathers operators in a fixed and a variable buffer; the fixed ones
 * become a form XObject shared by identical pages. Fonts, the shared resources, the page tree and
 * the cross-reference table are written only in concluir, after the pages drawn between
 * iniciarPagina calls.
 */
#include "boleto/impressao/DocumentoPdf.h"

#include "boleto/ErroCobranca.h"
#include "boleto/impressao/CodigoBarrasI25.h"

#include <QCryptographicHash>
#include <cmath>
#include <QPainter>
#include <cstdio>

namespace {

constexpr double PT_POR_MM = 72.0 / 25.4;
constexpr double LARGURA_PT = 595.2756;   // A4
constexpr double ALTURA_PT = 841.8898;
constexpr const char *CAIXA_PAGINA = "[0 0 595.28 841.89]";

// A number as PDF writes it: at most two decimals, no trailing zeros.
void numero(QByteArray &b, double v)
{
    // The value is rounded once, in hundredths. So 12.5 becomes 1250 and is written "12.5", 3.07
    // is written "3.07", and -0.004 rounds to 0 and prints "0" with no sign.
    long long c = std::llround(v * 100.0);
    if (c < 0) {
        b.append('-');
        c = -c;
    }
    char tmp[32];
    const long long inteiro = c / 100, fracao = c % 100;
    int n;
    if (fracao == 0)
        n = std::snprintf(tmp, sizeof tmp, "%lld", inteiro);
    else if (fracao % 10 == 0)
        n = std::snprintf(tmp, sizeof tmp, "%lld.%lld", inteiro, fracao / 10);
    else
        n = std::snprintf(tmp, sizeof tmp, "%lld.%02lld", inteiro, fracao);
    b.append(tmp, n);
}

void numeros(QByteArray &b, std::initializer_list<double> vs)
{
    for (double v : vs) {
        numero(b, v);
        b.append(' ');
    }
}

double xPt(double mm) { return mm * PT_POR_MM; }
// PDF puts the origin at the bottom-left with y going up, while callers measure from the top: 10
// mm becomes 841.89 - 28.35 = 813.54 pt.
double yPt(double mm) { return ALTURA_PT - mm * PT_POR_MM; }

QByteArray inteiro(qint64 v) { return QByteArray::number(v); }
QByteArray ref(int objeto) { return inteiro(objeto) + " 0 R"; }

QByteArray comprimir(const QByteArray &dados)
{
    // qCompress puts the length in four bytes before a zlib stream: the stream is what PDF reads.
    return qCompress(dados, 6).mid(4);
}

// A text of the document's information, in UTF-16 with its byte-order mark.
QByteArray textoInfo(const QString &s)
{
    // Each QChar is one UTF-16 code unit, so a character beyond U+FFFF comes out as its surrogate
    // pair.
    QByteArray b = "<FEFF";
    for (QChar c : s) {
        char tmp[8];
        std::snprintf(tmp, sizeof tmp, "%04X", c.unicode());
        b.append(tmp, 4);
    }
    return b + '>';
}

} // namespace

DocumentoPdf::DocumentoPdf(QIODevice &saida, const QString &titulo, const QString &criador) : m_saida(saida)
{
    escrever("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // The page tree and resources get their numbers now but are written in concluir, once their
    // pages, fonts and images are known; PDF allows references to them before that.
    m_catalogo = novoObjeto();
    m_arvore = novoObjeto();
    m_info = novoObjeto();
    m_recursos = novoObjeto();
    iniciarObjeto(m_catalogo);
    escrever("<< /Type /Catalog /Pages " + ref(m_arvore) + " >>\nendobj\n");
    iniciarObjeto(m_info);
    escrever("<< /Title " + textoInfo(titulo) + " /Creator " + textoInfo(criador) + " /Producer " + textoInfo(criador) +
             " >>\nendobj\n");
}

int DocumentoPdf::novoObjeto()
{
    // A reserved number keeps offset 0 until iniciarObjeto writes it, so every reserved object
    // must be started before concluir builds the table.
    m_offsets.push_back(0);
    return int(m_offsets.size() - 1);
}

void DocumentoPdf::iniciarObjeto(int numero)
{
    // Offsets are right only while every byte goes through escrever, which keeps m_posicao.
    m_offsets[numero] = m_posicao;
    escrever(inteiro(numero) + " 0 obj\n");
}

void DocumentoPdf::escrever(const QByteArray &dados)
{
    if (m_saida.write(dados) != dados.size())
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o PDF: %1").arg(m_saida.errorString()));
    m_posicao += dados.size();
}

void DocumentoPdf::escreverFluxo(int numero, const QByteArray &dicionario, const QByteArray &dados, bool compactar)
{
    // /Length must count the bytes actually stored, so the body is compressed before the
    // dictionary is written.
    const QByteArray corpo = compactar ? comprimir(dados) : dados;
    iniciarObjeto(numero);
    escrever("<< " + dicionario + (compactar ? " /Filter /FlateDecode" : "") + " /Length " + inteiro(corpo.size()) +
             " >>\nstream\n");
    escrever(corpo);
    escrever("\nendstream\nendobj\n");
}

void DocumentoPdf::iniciarPagina()
{
    if (m_emPagina)
        concluirPagina();
    m_emPagina = true;
    m_fixo.limpar();
    m_variavel.limpar();
}

void DocumentoPdf::concluirPagina()
{
    if (!m_emPagina)
        return;
    m_emPagina = false;
    sairDoTexto(m_fixo);
    sairDoTexto(m_variavel);
    QByteArray conteudo;
    if (!m_fixo.ops.isEmpty()) {
        // m_formas maps the exact bytes of a page's fixed operators to a form object, with 0
        // meaning not yet written. The form is written with the first page that uses it, and later
        // identical pages only paint it with Do.
        int &forma = m_formas[m_fixo.ops];
        if (!forma) {
            forma = novoObjeto();
            m_nomesFormas += "/Fx" + inteiro(forma) + ' ' + ref(forma) + ' ';
            escreverFluxo(forma,
                          QByteArray("/Type /XObject /Subtype /Form /BBox ") + CAIXA_PAGINA + " /Resources " + ref(m_recursos),
                          m_fixo.ops);
        }
        conteudo = "/Fx" + inteiro(forma) + " Do\n";
    }
    conteudo += m_variavel.ops;
    // The page object comes before its content stream, and /Contents refers forward to the number
    // reserved here.
    const int pagina = novoObjeto(), fluxo = novoObjeto();
    m_paginas.append(pagina);
    iniciarObjeto(pagina);
    escrever("<< /Type /Page /Parent " + ref(m_arvore) + " /MediaBox " + CAIXA_PAGINA + " /Resources " + ref(m_recursos) +
             " /Contents " + ref(fluxo) + " >>\nendobj\n");
    escreverFluxo(fluxo, {}, conteudo);
    m_fixo.limpar();
    m_variavel.limpar();
}

void DocumentoPdf::sairDoTexto(Conteudo &c)
{
    // Path, image and line-style operators are not allowed inside BT … ET, so every such call
    // closes an open text object first.
    if (c.emTexto) {
        c.ops += "ET\n";
        c.emTexto = false;
    }
}

void DocumentoPdf::traco(Conteudo &c, double espessura, bool tracejada)
{
    sairDoTexto(c);
    // Width and dash are written only when they change in this buffer. Example: 0.2 mm gives "0.57
    // w", and dashed gives "2 J [2.27 1.13] 0 d".
    if (espessura != c.espessura) {
        numero(c.ops, xPt(espessura));
        c.ops += " w\n";
        c.espessura = espessura;
    }
    if (tracejada != c.tracejada) {
        // Dashes four strokes long with gaps of two, and square ends, as a Qt dash line.
        if (tracejada) {
            c.ops += "2 J [";
            numeros(c.ops, {xPt(espessura * 4)});
            numero(c.ops, xPt(espessura * 2));
            c.ops += "] 0 d\n";
        } else {
            c.ops += "0 J [] 0 d\n";
        }
        c.tracejada = tracejada;
    }
}

void DocumentoPdf::linha(double x1, double y1, double x2, double y2, double espessura, bool tracejada)
{
    Conteudo &c = atual();
    traco(c, espessura, tracejada);
    numeros(c.ops, {xPt(x1), yPt(y1)});
    c.ops += "m ";
    numeros(c.ops, {xPt(x2), yPt(y2)});
    c.ops += "l S\n";
}

void DocumentoPdf::moldura(double x, double y, double largura, double altura, double espessura)
{
    Conteudo &c = atual();
    traco(c, espessura, false);
    // re takes the lower-left corner with a height going up, so the rectangle starts at the bottom
    // edge, y + altura.
    numeros(c.ops, {xPt(x), yPt(y + altura), xPt(largura), altura * PT_POR_MM});
    c.ops += "re S\n";
}

int DocumentoPdf::fonteDe(const FonteBoleto &fonte)
{
    // Four slots: 0 regular, 1 bold, 2 monospaced, 3 monospaced bold. Any family other than Mono
    // uses slots 0 and 1.
    const int i = (fonte.familia == FonteBoleto::Mono ? 2 : 0) + (fonte.negrito ? 1 : 0);
    FonteUsada &f = m_fontes[i];
    if (!f.face) {
        f.face = &FaceTrueType::de(fonte);
        // The object number is reserved at first use so that /F<n> can name it now; the font is
        // written in concluir, once all its glyphs are known.
        f.objeto = novoObjeto();
    }
    return i;
}

void DocumentoPdf::textoEm(const QString &texto, const FonteBoleto &fonte, const QByteArray &matriz)
{
    if (texto.isEmpty())
        return;
    const int i = fonteDe(fonte);
    FonteUsada &f = m_fontes[i];
    Conteudo &c = atual();
    if (!c.emTexto) {
        c.ops += "BT\n";
        c.emTexto = true;
    }
    // Tf is written only when the slot or size changes, and Tm is written for every text because
    // it sets an absolute position.
    if (c.fonte != i || c.tamanho != fonte.pt) {
        c.ops += "/F" + inteiro(i) + ' ';
        numero(c.ops, fonte.pt);
        c.ops += " Tf\n";
        c.fonte = i;
        c.tamanho = fonte.pt;
    }
    c.ops += matriz;
    c.ops += " Tm (";
    paraCadaCaractere(texto, [&](char32_t ch) {
        const quint16 g = f.face->glifo(ch);
        if (f.numero.empty())
            f.numero.assign(65536, 0);
        // A character the face lacks shows its missing-glyph box, under a number of its own so
        // that it still reads back as itself.
        quint16 &num = g ? f.numero[g] : f.semGlifo[ch];
        // Zero means not numbered yet. Numbers follow first use and index glifos and caracteres
        // together, which /W and ToUnicode rely on. Once 0xFFFF glyphs are numbered, new ones keep
        // 0.
        if (!num && f.glifos.size() < 0xFFFF) {
            num = quint16(f.glifos.size());
            f.glifos.push_back(g);
            f.caracteres.push_back(ch);
        }
        // Two bytes a glyph, escaped where a literal string needs it.
        for (const char b : {char(num >> 8), char(num & 0xFF)}) {
            switch (b) {
            case '(': c.ops += "\\("; break;
            case ')': c.ops += "\\)"; break;
            case '\\': c.ops += "\\\\"; break;
            // A bare end-of-line byte in a literal string is read back as a line feed, so both
            // kinds are escaped.
            case '\r': c.ops += "\\r"; break;
            case '\n': c.ops += "\\n"; break;
            default: c.ops += b;
            }
        }
    });
    c.ops += ") Tj\n";
}

void DocumentoPdf::texto(double x, double y, const QString &texto, const FonteBoleto &fonte)
{
    QByteArray m = "1 0 0 1 ";
    numeros(m, {xPt(x)});
    numero(m, yPt(y));
    textoEm(texto, fonte, m);
}

void DocumentoPdf::textoVertical(double x, double y, const QString &texto, const FonteBoleto &fonte)
{
    // This matrix turns the text 90 degrees counterclockwise, so it runs upward from (x, y).
    QByteArray m = "0 1 -1 0 ";
    numeros(m, {xPt(x)});
    numero(m, yPt(y));
    textoEm(texto, fonte, m);
}

void DocumentoPdf::imagem(const QRectF &area, const QImage &imagem)
{
    if (imagem.isNull())
        return;
    // Keyed by cacheKey, the same picture drawn on several pages is stored once and listed as
    // /Im<n> in the shared resources.
    int &objeto = m_imagens[imagem.cacheKey()];
    if (!objeto) {
        objeto = novoObjeto();
        QImage rgb(imagem.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        {
            // Transparent parts print as the paper.
            QPainter p(&rgb);
            p.drawImage(0, 0, imagem);
        }
        QByteArray pixels;
        pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
        escreverFluxo(objeto,
                      "/Type /XObject /Subtype /Image /Width " + inteiro(rgb.width()) + " /Height " + inteiro(rgb.height()) +
                          " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                      pixels);
        m_nomesImagens += "/Im" + inteiro(objeto) + ' ' + ref(objeto) + ' ';
    }
    Conteudo &c = atual();
    sairDoTexto(c);
    c.ops += "q ";
    // cm maps the unit square onto the area, with its origin at the bottom-left corner, yPt(y +
    // height); q and Q confine the transform to this picture.
    numeros(c.ops, {xPt(area.width()), 0, 0, area.height() * PT_POR_MM, xPt(area.x()), yPt(area.y() + area.height())});
    c.ops += "cm /Im" + inteiro(objeto) + " Do Q\n";
}

void DocumentoPdf::codigoBarras(double x, double y, const QString &digitos, double comprimento, double altura)
{
    const QList<int> e = CodigoBarrasI25::elementos(digitos);
    int total = 0;
    for (int w : e)
        total += w;
    Conteudo &c = atual();
    sairDoTexto(c);
    // In units of one narrow module across and the bars' height up: whole numbers only.
    c.ops += "q ";
    char tmp[48];
    // The x unit is one narrow module, 103 mm over 405 modules giving 0.7209 pt. Two decimals
    // would be off by up to 0.005 pt a module, about 2 pt over the whole code.
    c.ops.append(tmp, std::snprintf(tmp, sizeof tmp, "%.4f", comprimento * PT_POR_MM / total));
    c.ops += " 0 0 ";
    numeros(c.ops, {altura * PT_POR_MM, xPt(x), yPt(y + altura)});
    c.ops += "cm\n";
    int pos = 0;
    bool barra = true;
    for (int w : e) {
        if (barra) {
            // Each bar is an integer rectangle one unit high, and the single f below fills them
            // all at once.
            c.ops += inteiro(pos) + " 0 " + inteiro(w) + " 1 re\n";
        }
        pos += w;
        barra = !barra;
    }
    c.ops += "f Q\n";
}

void DocumentoPdf::codigoQr(double x, double y, const CodigoQr::Matriz &qr, double lado)
{
    Conteudo &c = atual();
    sairDoTexto(c);
    // In units of one module, rows downwards from the symbol's top-left corner: each run of dark
    // modules of a row is one rectangle of whole numbers, all filled as one path.
    const double modulo = lado * PT_POR_MM / qr.lado;
    char tmp[48];
    c.ops += "q ";
    c.ops.append(tmp, std::snprintf(tmp, sizeof tmp, "%.4f 0 0 %.4f ", modulo, -modulo));
    numeros(c.ops, {xPt(x), yPt(y)});
    c.ops += "cm\n";
    for (const CodigoQr::Trecho &t : CodigoQr::trechos(qr))
        c.ops += inteiro(t.coluna) + ' ' + inteiro(t.linha) + ' ' + inteiro(t.comprimento) + " 1 re\n";
    c.ops += "f Q\n";
}

void DocumentoPdf::escreverFonte(FonteUsada &f)
{
    const FaceTrueType &face = *f.face;
    // The subset's tag: six capitals from the glyphs it holds, the same for the same glyphs.
    QByteArray chave(reinterpret_cast<const char *>(f.glifos.data()), qsizetype(f.glifos.size() * sizeof(quint16)));
    const QByteArray resumo = QCryptographicHash::hash(chave, QCryptographicHash::Md5);
    QByteArray nome;
    for (int k = 0; k < 6; ++k)
        nome += char('A' + uchar(resumo[k]) % 26);
    nome += '+' + face.nomePostScript().toLatin1();

    const QByteArray ttf = face.subconjunto(f.glifos);
    const int arquivo = novoObjeto(), descritor = novoObjeto(), cid = novoObjeto(), unicode = novoObjeto();
    escreverFluxo(arquivo, "/Length1 " + inteiro(ttf.size()), ttf);

    iniciarObjeto(descritor);
    // Flag 32 marks a nonsymbolic font, and 33 adds the fixed-pitch bit for a monospaced face.
    escrever("<< /Type /FontDescriptor /FontName /" + nome + " /Flags " + inteiro(face.monoespacada() ? 33 : 32) +
             " /FontBBox [" + inteiro(face.caixaMilesimos(0)) + ' ' + inteiro(face.caixaMilesimos(1)) + ' ' +
             inteiro(face.caixaMilesimos(2)) + ' ' + inteiro(face.caixaMilesimos(3)) + "] /ItalicAngle 0 /Ascent " +
             inteiro(std::lround(face.ascendente() * 1000)) + " /Descent " + inteiro(-std::lround(face.descendente() * 1000)) +
             " /CapHeight " + inteiro(face.alturaMaiusculas()) + " /StemV 80 /FontFile2 " + ref(arquivo) + " >>\nendobj\n");

    // Widths, in thousandths of the em, are listed for consecutive CIDs starting at 0, in the
    // order textoEm numbered the glyphs.
    QByteArray larguras = "[0 [";
    for (size_t k = 0; k < f.glifos.size(); ++k) {
        larguras += inteiro(face.avancoMilesimos(f.glifos[k]));
        larguras += k + 1 < f.glifos.size() ? " " : "]]";
    }
    iniciarObjeto(cid);
    escrever("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome +
             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " + ref(descritor) +
             " /CIDToGIDMap /Identity /W " + larguras + " >>\nendobj\n");

    // Each glyph back to its character, for searching and copying.
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Starts at CID 1, leaving CID 0 out of the map, and puts at most 100 entries in each
    // beginbfchar block.
    for (size_t k = 1; k < f.glifos.size(); k += 100) {
        const size_t fim = std::min(f.glifos.size(), k + 100);
        cmap += inteiro(qint64(fim - k)) + " beginbfchar\n";
        for (size_t j = k; j < fim; ++j) {
            char tmp[40];
            const char32_t ch = f.caracteres[j];
            if (ch >= 0x10000)
                std::snprintf(tmp, sizeof tmp, "<%04X> <%04X%04X>\n", unsigned(j), unsigned(QChar::highSurrogate(ch)),
                              unsigned(QChar::lowSurrogate(ch)));
            else
                std::snprintf(tmp, sizeof tmp, "<%04X> <%04X>\n", unsigned(j), unsigned(ch));
            cmap += tmp;
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    escreverFluxo(unicode, {}, cmap);

    iniciarObjeto(f.objeto);
    escrever("<< /Type /Font /Subtype /Type0 /BaseFont /" + nome + " /Encoding /Identity-H /DescendantFonts [" + ref(cid) +
             "] /ToUnicode " + ref(unicode) + " >>\nendobj\n");
}

void DocumentoPdf::concluir()
{
    concluirPagina();
    QByteArray fontes;
    // Only slots that textoEm used have a face, so unused fonts are neither embedded nor listed.
    for (size_t i = 0; i < m_fontes.size(); ++i) {
        if (!m_fontes[i].face)
            continue;
        escreverFonte(m_fontes[i]);
        fontes += "/F" + inteiro(qint64(i)) + ' ' + ref(m_fontes[i].objeto) + ' ';
    }
    iniciarObjeto(m_recursos);
    // One resource dictionary serves every page and form, listing all fonts, forms and images of
    // the document.
    escrever("<< /ProcSet [/PDF /Text /ImageC] /Font << " + fontes + ">> /XObject << " + m_nomesFormas + m_nomesImagens +
             ">> >>\nendobj\n");
    QByteArray filhos;
    for (int p : m_paginas)
        filhos += ref(p) + ' ';
    iniciarObjeto(m_arvore);
    escrever("<< /Type /Pages /Kids [" + filhos + "] /Count " + inteiro(m_paginas.size()) + " >>\nendobj\n");

    const qint64 xref = m_posicao;
    // Entry 0 heads the free list with generation 65535. Every other entry is exactly 20 bytes: a
    // ten-digit offset, the generation, "n" and CR LF.
    QByteArray tabela = "xref\n0 " + inteiro(qint64(m_offsets.size())) + "\n0000000000 65535 f\r\n";
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        char tmp[24];
        std::snprintf(tmp, sizeof tmp, "%010lld 00000 n\r\n", static_cast<long long>(m_offsets[i]));
        tabela.append(tmp, 20);
    }
    tabela += "trailer\n<< /Size " + inteiro(qint64(m_offsets.size())) + " /Root " + ref(m_catalogo) + " /Info " + ref(m_info) +
              " >>\nstartxref\n" + inteiro(xref) + "\n%%EOF\n";
    escrever(tabela);
}
