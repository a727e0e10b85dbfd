/*
 * Builds a boleto page in two stages. First, montar turns a collection title and its bank into a
 * PaginaBoleto of ready-made strings, a checked 44-digit barcode and an optional Pix QR matrix,
 * and throws ErroCobranca before anything is drawn. Then descrever lays that struct out in
 * millimetres on any TelaBoleto: the head row and grid (cabecalho, grade) serve both the payer's
 * receipt and the ficha de compensação. Desenho measures text with the fonts' own widths so it can
 * shrink or elide text to fit a box, and Fixo marks title-independent layout through the surface's
 * fixo flag for a scope. TelaPintor converts millimetres to a QPainter's device pixels, and
 * desenhar runs descrever on it.
 */
#include "boleto/impressao/PaginaBoleto.h"
#include "base/Textos.h"

#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/MensagensPadrao.h"
#include "boleto/RotinasTexto.h"
#include "boleto/impressao/CodigoBarrasI25.h"
#include "boleto/impressao/TelaBoleto.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace paginaBoleto {

QString tituloInstrucoes()
{
    return QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)");
}

QString enderecoSacado(const QString &logradouro, const QString &numero, const QString &complemento,
                       const QString &bairro, const QString &cidade, const QString &uf, const QString &cep)
{
    // No address at all prints nothing, rather than a line of separators.
    if ((logradouro + numero + complemento + bairro + cidade + uf + cep).trimmed().isEmpty())
        return {};
    // Empty parts still get their separators, so a missing complemento leaves two spaces before "
    // - "; only a wholly blank address collapses to an empty string.
    return logradouro + QLatin1Char(' ') + numero + QLatin1Char(' ') + complemento + QStringLiteral(" - ") + bairro +
           QStringLiteral(", ") + cidade + QStringLiteral(" / ") + uf + QStringLiteral(" - ") + cep;
}

QString enderecoCedente(const TCobBoleto &cobBoleto)
{
    const TCobCedente &c = cobBoleto.Cedente();
    // The telephone counts in the blank test, so a cedente with only a phone number still gets a
    // full line of separators ending in " Fone: ".
    if ((c.Logradouro + c.NumeroRes + c.Complemento + c.Bairro + c.Cidade + c.UF + c.CEP + c.Telefone).trimmed().isEmpty())
        return {};
    // Only the complemento drops its trailing space when empty; every other part keeps its
    // separator whether filled or not.
    return c.Logradouro + QLatin1Char(',') + c.NumeroRes + QLatin1Char(' ') +
           (c.Complemento.isEmpty() ? QString() : c.Complemento + QLatin1Char(' ')) + c.Bairro + QStringLiteral(", ") +
           c.Cidade + QLatin1Char('/') + c.UF + QLatin1Char(' ') + c.CEP + QStringLiteral(" Fone: ") + c.Telefone;
}

namespace {

QString prefixoDocumento(TCobPessoa pessoa)
{
    // Any TCobPessoa other than pFisica or pJuridica gets the generic "DOC.: " label.
    switch (pessoa) {
    case pFisica: return QStringLiteral("CPF: ");
    case pJuridica: return QStringLiteral("CNPJ: ");
    default: return QStringLiteral("DOC.: ");
    }
}

// A zero date leaves the field blank instead of being formatted.
QString data(DataHora d) { return d.ehZero() ? QString() : d.paraTexto(); }

// The lines of a text, whatever its line breaks.
QStringList linhasDoTexto(const QString &texto)
{
    // Built once and shared by every call. "\r\n" is tried first, so a Windows break splits once
    // instead of leaving an empty line between "\r" and "\n".
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    return texto.split(quebra);
}

} // namespace

// Every bank-specific field (barcode, digitable line, agency/code, nosso número, carteira) comes
// from cob's TCobBanco. The rest is copied or formatted from the title, its payer and the cedente,
// so all validation happens before descrever draws anything.
PaginaBoleto montar(TCobBoleto &cob, TCobTitulo &t, const QImage &logo)
{
    TCobBanco &banco = cob.Banco();
    const TCobCedente &ced = cob.Cedente();
    PaginaBoleto pg;

    pg.codigoBarras = banco.MontarCodigoBarras(t);
    // The bars are drawn for exactly 44 digits: anything else would print a boleto no bank reads.
    if (pg.codigoBarras.size() != 44 || !IsDigitsOnly(pg.codigoBarras))
        throw ErroCobranca(QStringLiteral("Código de barras do documento %1 deve ter 44 dígitos: \"%2\"")
                               .arg(t.NumeroDocumento, pg.codigoBarras));
    // The digitable line is derived from the barcode that has just been validated, so it never
    // sees a malformed one.
    pg.linhaDigitavel = banco.MontarLinhaDigitavel(pg.codigoBarras, t);
    // A boleto híbrido carries the QR of its Pix copia e cola, checked before anything is drawn.
    if (!t.PixCopiaECola.trimmed().isEmpty()) {
        try {
            // The trimmed text is both checked and encoded, so surrounding spaces never reach the
            // QR.
            BrCode::exigirValido(t.PixCopiaECola.trimmed());
        } catch (const ErroCobranca &e) {
            // The bank's message is rethrown with the document number so a batch failure names the
            // title that caused it.
            throw ErroCobranca(QStringLiteral("Documento %1: %2").arg(t.NumeroDocumento, e.mensagem()));
        }
        // qrPix is set only here; without a Pix text it keeps its default, and descrever skips the
        // QR when its lado is not above zero.
        pg.qrPix = CodigoQr::codificar(t.PixCopiaECola.trimmed());
    }

    // One message entry may hold several lines: "a\nb" becomes two separate instruction lines.
    for (const QString &linha : t.Mensagem)
        pg.instrucoes += linhasDoTexto(linha);
    // The standard messages are appended after the title's own lines in the same list.
    AdicionarMensagensPadroes(cob, t, pg.instrucoes);

    pg.logo = logo;
    pg.nomeBanco = banco.Nome();
    const int digito = banco.Digito();
    // The bank number is zero-padded to three digits, and a check digit of 10 or more prints as X:
    // bank 1 with digit 10 gives "001-X".
    pg.codigoBanco = QStringLiteral("%1-%2")
                         .arg(banco.Numero(), 3, 10, QLatin1Char('0'))
                         .arg(digito >= 10 ? QStringLiteral("X") : QString::number(digito));
    pg.localPagamento = t.LocalPagamento;
    pg.vencimento = data(t.Vencimento());
    pg.beneficiario = ced.Nome + QStringLiteral(" - ") + prefixoDocumento(ced.TipoInscricao) + ced.CNPJCPF();
    pg.enderecoBeneficiario = enderecoCedente(cob);
    pg.agenciaCodigo = banco.MontarCampoCodigoCedente(t);
    pg.dataDocumento = data(t.DataDocumento);
    pg.numeroDocumento = t.NumeroDocumento;
    pg.especieDoc = t.EspecieDoc;
    // Any Aceite value other than atSim prints "N".
    pg.aceite = t.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N");
    // The title's own processing date comes first, then cob.Agora, then today's date; each is used
    // only when the one before it is zero.
    const DataHora processamento = !t.DataProcessamento.ehZero() ? t.DataProcessamento
                                   : !cob.Agora.ehZero()         ? cob.Agora
                                                                 : DataHora::deData(QDate::currentDate());
    pg.dataProcessamento = data(processamento);
    pg.nossoNumero = banco.MontarCampoNossoNumero(t);
    pg.usoBanco = t.UsoBanco;
    pg.carteira = banco.MontarCampoCarteira(t);
    // A blank currency species defaults to "R$".
    pg.especie = t.EspecieMod.trimmed().isEmpty() ? QStringLiteral("R$") : t.EspecieMod;
    // A value not greater than Dinheiro() leaves the document-value box empty.
    pg.valorDocumento = t.ValorDocumento() > Dinheiro() ? t.ValorDocumento().paraTextoBR(2) : QString();

    const TCobSacado &s = t.Sacado;
    pg.pagador = s.NomeSacado;
    pg.enderecoPagador = enderecoSacado(s.Logradouro, s.Numero, s.Complemento, s.Bairro, s.Cidade, s.UF, s.CEP);
    // The payer's number is formatted by Textos::formatarInscricao, unlike the guarantor's below,
    // which is printed as stored after its prefix.
    pg.documentoPagador = Textos::formatarInscricao(s.CNPJCPF);
    const TCobSacadoAvalista &a = s.SacadoAvalista;
    // Without a guarantor name, both guarantor fields stay empty and Desenho::texto draws nothing
    // for them.
    if (!a.NomeAvalista.isEmpty()) {
        pg.avalista = a.NomeAvalista + QStringLiteral(" - ") + prefixoDocumento(a.Pessoa) + QLatin1Char(' ') + a.CNPJCPF;
        pg.enderecoAvalista = enderecoSacado(a.Logradouro, a.Numero, a.Complemento, a.Bairro, a.Cidade, a.UF, a.CEP);
    }
    // A bank may give one text of several lines (Caixa's service numbers): one printed line each.
    for (const QString &texto : banco.OrientacoesBanco())
        pg.orientacoes += linhasDoTexto(texto);
    return pg;
}

namespace {

// The page's drawing in millimetres, with text laid out from the fonts' own widths.
class Desenho {
public:
    explicit Desenho(TelaBoleto &t) : m_t(t) {}

    TelaBoleto &tela() { return m_t; }

    static FonteBoleto fonte(FonteBoleto::Familia familia, double pt, bool negrito = false)
    {
        FonteBoleto f;
        f.familia = familia;
        f.pt = pt;
        f.negrito = negrito;
        return f;
    }
    static FonteBoleto arial(double pt, bool negrito = false) { return fonte(FonteBoleto::Sans, pt, negrito); }

    // The result is compared against box widths in texto, so it is in layout millimetres.
    static double largura(const QString &t, const FonteBoleto &f) { return FaceTrueType::de(f).largura(t, f.pt); }
    // 72 points to the inch and 25.4 mm to the inch: 8 pt is 8 × 25.4 / 72 ≈ 2.82 mm.
    static double mmDoPonto(double pt) { return pt * 25.4 / 72.0; }

    void linha(double x1, double y1, double x2, double y2, double espessura = 0.2) { m_t.linha(x1, y1, x2, y2, espessura); }

    // Text inside a box: shrunk (down to 60 %) when it does not fit, and only then elided.
    void texto(const QRectF &alvo, const QString &t, FonteBoleto f, Qt::Alignment a)
    {
        // An empty value draws nothing, which lets callers pass blank fields freely.
        if (t.isEmpty())
            return;
        double largo = largura(t, f);
        QString final = t;
        if (largo > alvo.width()) {
            const double fator = std::max(0.6, alvo.width() / largo);
            f.pt = f.pt * fator * 0.98;
            largo = largura(t, f);
            if (largo > alvo.width()) {
                final = elidir(t, f, alvo.width());
                largo = largura(final, f);
            }
        }
        const FaceTrueType &face = FaceTrueType::de(f);
        // Ascent and descent are font-unit ratios scaled by the point size in millimetres;
        // together they define the glyph box used for vertical alignment, and y is the baseline
        // passed to the surface.
        const double asc = mmDoPonto(f.pt) * face.ascendente(), desc = mmDoPonto(f.pt) * face.descendente();
        double x = alvo.left();
        if (a & Qt::AlignRight)
            x = alvo.right() - largo;
        else if (a & Qt::AlignHCenter)
            x = alvo.left() + (alvo.width() - largo) / 2;
        // Top alignment puts the baseline one ascent below the top. VCenter centres the
        // ascent-plus-descent box in the rectangle and then puts the baseline one ascent below
        // that box's top.
        double y = alvo.top() + asc;
        if (a & Qt::AlignBottom)
            y = alvo.bottom() - desc;
        else if (a & Qt::AlignVCenter)
            y = alvo.top() + (alvo.height() - asc - desc) / 2 + asc;
        m_t.texto(x, y, final, f);
    }

    // The longest start of `t` that fits `largo` with an ellipsis after it.
    static QString elidir(const QString &t, const FonteBoleto &f, double largo)
    {
        const QString reticencias(QChar(0x2026));
        const double resto = largo - largura(reticencias, f);
        double soma = 0;
        qsizetype n = 0;
        while (n < t.size()) {
            // A surrogate pair is taken whole, so a character outside the Basic Multilingual Plane
            // is never cut in half.
            const qsizetype passo = t.at(n).isHighSurrogate() && n + 1 < t.size() ? 2 : 1;
            const double w = largura(t.mid(n, passo), f);
            if (soma + w > resto)
                break;
            soma += w;
            n += passo;
        }
        // When even the first character does not fit, the result is empty rather than a lone
        // ellipsis.
        return n > 0 ? t.left(n) + reticencias : QString();
    }

    // A box of the grid: a small caption at the top (part of the layout) and the value below it.
    void caixa(double x, double y, double w, double h, const QString &legenda, const QString &valor,
               Qt::Alignment a = Qt::AlignLeft, bool negrito = false)
    {
        // The frame and caption are drawn with fixo on and the previous state is restored before
        // the value, so the value stays title-dependent unless the caller had fixo on.
        const bool antes = m_t.fixo();
        m_t.setFixo(true);
        m_t.moldura(x, y, w, h);
        // The caption band is 2.4 mm high, 0.3 mm below the top; the value fills from 2.7 mm down
        // to 0.3 mm above the bottom, both inset 0.8 mm on each side.
        texto(QRectF(x + 0.8, y + 0.3, w - 1.6, 2.4), legenda, arial(5.5), Qt::AlignLeft | Qt::AlignVCenter);
        m_t.setFixo(antes);
        texto(QRectF(x + 0.8, y + 2.7, w - 1.6, h - 3.0), valor, arial(8, negrito), a | Qt::AlignVCenter);
    }

private:
    TelaBoleto &m_t;
};

// Marks the layout drawn in a scope as the same on every page.
class Fixo {
public:
    // Restores the previous flag on destruction, so nested scopes, and exceptions thrown inside
    // them, leave the surface as they found it.
    explicit Fixo(TelaBoleto &t) : m_t(t), m_antes(t.fixo()) { m_t.setFixo(true); }
    ~Fixo() { m_t.setFixo(m_antes); }

private:
    TelaBoleto &m_t;
    bool m_antes;
};

constexpr double X0 = 9.0;   // left edge of the grid (the software-house text runs left of it)
constexpr double W = 198.0;  // grid width: up to the right margin
constexpr double RC = 48.0;  // right column
// The left columns take 198 − 48 = 150 mm, so the right column starts at X0 + 150 = 159 mm.
constexpr double L = W - RC;

// Captions that differ between the receipt and the ficha (accents, the payer's colon).
struct Legendas {
    QString numeroDocumento, especieDoc, especie, pagador;
};

// The shared grid of both blocks; returns the y below it.
double grade(Desenho &d, double y, const PaginaBoleto &pg, const Legendas &leg)
{
    const double xR = X0 + L;
    // Row 1
    d.caixa(X0, y, L, 7, QStringLiteral("Local de Pagamento"), pg.localPagamento);
    d.caixa(xR, y, RC, 7, QStringLiteral("Vencimento"), pg.vencimento, Qt::AlignRight, true);
    y += 7;
    // Row 2: beneficiary with its address below
    d.caixa(X0, y, L, 10, QStringLiteral("Beneficiário"), QString());
    d.texto(QRectF(X0 + 0.8, y + 2.7, L - 1.6, 3.5), pg.beneficiario, Desenho::arial(8), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 0.8, y + 6.2, L - 1.6, 3.3), pg.enderecoBeneficiario, Desenho::arial(7), Qt::AlignLeft | Qt::AlignVCenter);
    d.caixa(xR, y, RC, 10, QStringLiteral("Agência / Código Beneficiário"), pg.agenciaCodigo, Qt::AlignRight);
    y += 10;
    // Row 3
    double x = X0;
    // The widths 28 + 38 + 22 + 14 + 48 add up to 150 = L, so the last box ends exactly where the
    // right column begins.
    const struct { double w; QString legenda, valor; Qt::Alignment a; } linha3[] = {
        {28, QStringLiteral("Data do Documento"), pg.dataDocumento, Qt::AlignLeft},
        {38, leg.numeroDocumento, pg.numeroDocumento, Qt::AlignLeft},
        {22, leg.especieDoc, pg.especieDoc, Qt::AlignHCenter},
        {14, QStringLiteral("Aceite"), pg.aceite, Qt::AlignHCenter},
        {48, QStringLiteral("Data do Processamento"), pg.dataProcessamento, Qt::AlignLeft},
    };
    for (const auto &c : linha3) {
        d.caixa(x, y, c.w, 7, c.legenda, c.valor, c.a);
        x += c.w;
    }
    d.caixa(xR, y, RC, 7, QStringLiteral("Nosso Número"), pg.nossoNumero, Qt::AlignRight);
    y += 7;
    // Row 4 (the bank-use value is not printed in this layout)
    x = X0;
    // The widths add up to 150 again (28 + 22 + 16 + 38 + 46), keeping the right column aligned.
    const struct { double w; QString legenda, valor; Qt::Alignment a; } linha4[] = {
        {28, QStringLiteral("Uso do Banco"), QString(), Qt::AlignLeft},
        {22, QStringLiteral("Carteira"), pg.carteira, Qt::AlignHCenter},
        {16, leg.especie, pg.especie, Qt::AlignHCenter},
        {38, QStringLiteral("Quantidade"), QString(), Qt::AlignLeft},
        {46, QStringLiteral("Valor"), QString(), Qt::AlignLeft},
    };
    for (const auto &c : linha4) {
        d.caixa(x, y, c.w, 7, c.legenda, c.valor, c.a);
        x += c.w;
    }
    d.caixa(xR, y, RC, 7, QStringLiteral("( = ) Valor do Documento"), pg.valorDocumento, Qt::AlignRight, true);
    y += 7;
    // Row 5: instructions beside the five value boxes
    const double hValor = 6.0, hInstr = 5 * hValor;
    d.caixa(X0, y, L, hInstr, tituloInstrucoes(), QString());
    {
        // Six lines of fixed-pitch text; more lines, or longer ones, shrink the font so that
        // nothing the beneficiary wrote is lost.
        FonteBoleto f = Desenho::fonte(FonteBoleto::Mono, 8);
        const FaceTrueType &face = FaceTrueType::de(f);
        const double altura = hInstr - 3.3, largura = L - 1.6;
        // At least six lines' worth of height is always reserved, even for fewer instructions.
        const int n = std::max<int>(6, int(pg.instrucoes.size()));
        double maior = 0;
        for (const QString &l : pg.instrucoes)
            maior = std::max(maior, face.largura(l, f.pt));
        const double entreLinhas = Desenho::mmDoPonto(f.pt) * (face.ascendente() + face.descendente() + face.entrelinha());
        // The scale is the smaller of the vertical fit and the horizontal fit of the longest line,
        // never above 1. If a line at 8 pt spanned 3.5 mm, ten lines in 26.7 mm give 2.67 / 3.5 ≈
        // 0.76, so about 5.97 pt.
        double fator = std::min(1.0, (altura / n) / entreLinhas);
        if (maior > 0)
            fator = std::min(fator, largura / maior);
        // The result never goes below 4.5 pt; Desenho::texto still shrinks or elides each line on
        // its own if that floor is too wide.
        f.pt = std::max(4.5, f.pt * fator * 0.98);
        // Since n is at least six, this is altura / n: 26.7 / 6 = 4.45 mm per line for up to six
        // lines, and less when there are more.
        const double passo = std::min(altura / 6.0, altura / n);
        for (int i = 0; i < pg.instrucoes.size(); ++i)
            d.texto(QRectF(X0 + 0.8, y + 3.0 + i * passo, largura, passo), pg.instrucoes[i], f, Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QString valores[] = {QStringLiteral("( - ) Desconto / Abatimento"), QStringLiteral("( - ) Outras Deducoes"),
                               QStringLiteral("( + ) Mora / Multa / Juros"), QStringLiteral("( + ) Outros Acrescimos"),
                               QStringLiteral("( = ) Valor Cobrado")};
    // The five deduction and addition boxes carry captions only; their values are left blank on
    // the form.
    for (int i = 0; i < 5; ++i)
        d.caixa(xR, y + i * hValor, RC, hValor, valores[i], QString());
    y += hInstr;
    // Row 6: payer
    d.caixa(X0, y, L, 10, leg.pagador, QString());
    d.texto(QRectF(X0 + 0.8, y + 2.7, L - 1.6, 3.5), pg.pagador, Desenho::arial(8), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 0.8, y + 6.2, L - 1.6, 3.3), pg.enderecoPagador, Desenho::arial(7), Qt::AlignLeft | Qt::AlignVCenter);
    d.caixa(xR, y, RC, 10, QStringLiteral("CPF / CNPJ"), pg.documentoPagador, Qt::AlignRight);
    y += 10;
    // Row 7: guarantor
    d.caixa(X0, y, L, 8, QString(), QString());
    {
        Fixo fixo(d.tela());
        d.texto(QRectF(X0 + 0.8, y + 0.6, 14, 3.2), QStringLiteral("Sacador/"), Desenho::arial(5.5), Qt::AlignLeft | Qt::AlignVCenter);
        d.texto(QRectF(X0 + 0.8, y + 3.8, 14, 3.2), QStringLiteral("Avalista:"), Desenho::arial(5.5), Qt::AlignLeft | Qt::AlignVCenter);
    }
    d.texto(QRectF(X0 + 15, y + 0.6, L - 16, 3.4), pg.avalista, Desenho::arial(7), Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(QRectF(X0 + 15, y + 4.0, L - 16, 3.4), pg.enderecoAvalista, Desenho::arial(7), Qt::AlignLeft | Qt::AlignVCenter);
    d.caixa(xR, y, RC, 8, QStringLiteral("Código de Baixa"), QString());
    return y + 8;
}

// Logo, bank code box and the text at the right of the head row (the digitable line is the
// title's own; the receipt's caption is part of the layout).
double cabecalho(Desenho &d, double y, const PaginaBoleto &pg, const QString &direita, double ptDireita, bool direitaFixa)
{
    // The head row is 9 mm tall, and its top 1.5 mm is left empty above the logo, code and text.
    const double h = 9.0;
    {
        Fixo fixo(d.tela());
        if (!pg.logo.isNull()) {
            const QRectF caixa(X0, y + 0.5, 40, h - 1.5);
            // The logo is scaled to fit 40 × 7.5 mm keeping its aspect ratio, then centred
            // vertically and kept at the left edge.
            QSizeF tam = QSizeF(pg.logo.size()).scaled(caixa.size(), Qt::KeepAspectRatio);
            d.tela().imagem(QRectF(caixa.topLeft() + QPointF(0, (caixa.height() - tam.height()) / 2), tam), pg.logo);
        } else {
            // Without a logo file the bank is still named where its logo goes.
            d.texto(QRectF(X0, y + 1.5, 39, h - 1.5), pg.nomeBanco, Desenho::arial(11, true), Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The two 0.5 mm strokes at 40 and 62 mm frame the 22 mm bank-code cell, which gets the
        // centred code.
        d.linha(X0 + 40, y + 1.5, X0 + 40, y + h, 0.5);
        d.linha(X0 + 62, y + 1.5, X0 + 62, y + h, 0.5);
        d.texto(QRectF(X0 + 40, y + 1.5, 22, h - 1.5), pg.codigoBanco, Desenho::arial(15, true), Qt::AlignCenter);
        d.linha(X0, y + h, X0 + W, y + h, 0.5);
    }
    const bool antes = d.tela().fixo();
    // The receipt's caption is fixed layout while the digitable line depends on the title; the
    // flag is restored afterwards either way.
    d.tela().setFixo(direitaFixa);
    d.texto(QRectF(X0 + 63, y + 2.5, W - 63, h - 2.5), direita, Desenho::arial(ptDireita, true), Qt::AlignRight | Qt::AlignVCenter);
    d.tela().setFixo(antes);
    return y + h;
}

// A QPainter as the page's surface: the preview, the printer and page pictures.
class TelaPintor : public TelaBoleto {
public:
    // Device pixels per millimetre from the logical horizontal DPI, used for both axes: 300 dpi
    // gives 300 / 25.4 ≈ 11.81.
    explicit TelaPintor(QPainter &p) : m_p(p) { m_k = p.device()->logicalDpiX() / 25.4; }

    void linha(double x1, double y1, double x2, double y2, double espessura, bool tracejada) override
    {
        QPen pen(Qt::black, mm(espessura), tracejada ? Qt::DashLine : Qt::SolidLine);
        pen.setCapStyle(tracejada ? Qt::SquareCap : Qt::FlatCap);
        m_p.setPen(pen);
        m_p.drawLine(QPointF(mm(x1), mm(y1)), QPointF(mm(x2), mm(y2)));
    }
    void moldura(double x, double y, double largura, double altura, double espessura) override
    {
        QPen pen(Qt::black, mm(espessura));
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(QRectF(mm(x), mm(y), mm(largura), mm(altura)));
    }
    void texto(double x, double y, const QString &t, const FonteBoleto &f) override
    {
        // The glyphs where the layout measured them (the font's own widths), as the PDF places
        // them: Qt's own text layout would round the size and the advances to device pixels.
        QGlyphRun run;
        // The point size becomes device pixels through millimetres: 10 pt at 300 dpi is 10 × 11.81
        // × 25.4 / 72 ≈ 41.7 px.
        run.setRawFont(FaceTrueType::de(f).fonteQt(f.pt * m_k * 25.4 / 72.0));
        const FaceTrueType::Glifos g = FaceTrueType::de(f).glifos(t, f.pt * m_k * 25.4 / 72.0);
        run.setGlyphIndexes(g.indices);
        run.setPositions(g.posicoes);
        m_p.setPen(Qt::black);
        m_p.drawGlyphRun(QPointF(mm(x), mm(y)), run);
    }
    void textoVertical(double x, double y, const QString &t, const FonteBoleto &f) override
    {
        m_p.save();
        m_p.translate(mm(x), mm(y));
        // Rotating by −90° makes the baseline run upwards from (x, y); save and restore keep the
        // transform local to this call.
        m_p.rotate(-90);
        texto(0, 0, t, f);
        m_p.restore();
    }
    void imagem(const QRectF &area, const QImage &img) override
    {
        m_p.drawImage(QRectF(mm(area.x()), mm(area.y()), mm(area.width()), mm(area.height())), img);
    }
    void codigoBarras(double x, double y, const QString &digitos, double comprimento, double altura) override
    {
        CodigoBarrasI25::desenhar(m_p, digitos, QPointF(mm(x), mm(y)), mm(comprimento), mm(altura));
    }
    void codigoQr(double x, double y, const CodigoQr::Matriz &qr, double lado) override
    {
        // Module size is the symbol side in pixels divided by the modules per side. Each run of
        // dark modules in a row is filled as one rectangle.
        const double modulo = mm(lado) / qr.lado;
        m_p.save();
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(Qt::black);
        for (const CodigoQr::Trecho &t : CodigoQr::trechos(qr))
            m_p.drawRect(QRectF(mm(x) + t.coluna * modulo, mm(y) + t.linha * modulo, t.comprimento * modulo, modulo));
        m_p.restore();
    }

private:
    double mm(double v) const { return v * m_k; }
    QPainter &m_p;
    double m_k = 1;
};

} // namespace

// Draws in a fixed top-down order: the software-house text, the receipt, the cut line, the ficha,
// the bars and the QR. y carries the running vertical position from block to block.
void descrever(TelaBoleto &tela, const PaginaBoleto &pg)
{
    Desenho d(tela);
    const FonteBoleto pequena = Desenho::arial(6);
    {
        Fixo fixo(tela);
        if (!pg.softwareHouse.isEmpty()) {
            // Upwards along the left margin, its top against the margin.
            const FonteBoleto f = Desenho::arial(6);
            // Shifting x by one ascent puts the rotated glyph tops 0.5 mm right of the left
            // margin, and the text starts at the bottom margin and runs up.
            tela.textoVertical(MARGEM_ESQUERDA_MM + 0.5 + Desenho::mmDoPonto(f.pt) * FaceTrueType::de(f).ascendente(),
                               ALTURA_MM - MARGEM_INFERIOR_MM, pg.softwareHouse, f);
        }
    }

    // Payer's receipt.
    double y = MARGEM_SUPERIOR_MM;
    y = cabecalho(d, y, pg, QStringLiteral("Recibo do Pagador"), 10, true);
    y = grade(d, y, pg, {QStringLiteral("Numero do Documento"), QStringLiteral("Especie Doc."), QStringLiteral("Especie"),
                         QStringLiteral("Pagador:")});
    {
        Fixo fixo(tela);
        // The second line opens with 40 spaces, leaving room to write the bank's name by hand.
        const QString cheque[] = {QStringLiteral("Recebimento através do cheque número"),
                                  QString(40, QLatin1Char(' ')) + QStringLiteral("do banco."),
                                  QStringLiteral("Esta quitação só terá validade após o "),
                                  QStringLiteral("pagamento do cheque pelo banco sacado.")};
        for (int i = 0; i < 4; ++i)
            d.texto(QRectF(X0, y + 1 + i * 2.8, 55, 2.8), cheque[i], pequena, Qt::AlignLeft | Qt::AlignVCenter);
        // The bank's own guidance is the same on every boleto of the bank.
        if (!pg.orientacoes.isEmpty()) {
            d.linha(X0 + 58, y + 1, X0 + L - 2, y + 1, 0.15);
            // At most five guidance lines are shown; any further lines are not printed.
            for (int i = 0; i < pg.orientacoes.size() && i < 5; ++i)
                d.texto(QRectF(X0 + 58, y + 1.5 + i * 2.6, L - 60, 2.6), pg.orientacoes[i], Desenho::arial(5.5),
                        Qt::AlignHCenter | Qt::AlignVCenter);
        }
        d.texto(QRectF(X0 + L, y + 1, RC, 3), QStringLiteral("Autenticação Mecânica"), pequena, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The receipt footer always takes 16 mm, whatever it contains.
    y += 16;

    // Cut line.
    y += 3;
    {
        Fixo fixo(tela);
        tela.linha(X0, y, X0 + W, y, 0.2, true);
        d.texto(QRectF(X0 + W - 60, y - 3, 60, 2.6), QStringLiteral("Corte na linha pontilhada"), pequena,
                Qt::AlignRight | Qt::AlignVCenter);
    }
    // The ficha starts 5 mm below the dashed line, whose caption sits 3 mm above it.
    y += 5;

    // Ficha de compensação.
    y = cabecalho(d, y, pg, pg.linhaDigitavel, 11.5, false);
    y = grade(d, y, pg, {QStringLiteral("Número do Documento"), QStringLiteral("Espécie Doc."), QStringLiteral("Espécie Moeda"),
                         QStringLiteral("Pagador")});
    {
        Fixo fixo(tela);
        // The caption reaches 30 mm into the left columns so that it fits on one line.
        d.texto(QRectF(X0 + L - 30, y + 0.5, RC + 30, 3), QStringLiteral("Autenticação - Ficha de Compensação"),
                Desenho::arial(6.5, true), Qt::AlignRight | Qt::AlignVCenter);
    }
    // The bars start after a white quiet zone; nothing else is drawn around them.
    tela.codigoBarras(X0 + CodigoBarrasI25::ZONA_SILENCIO_MM, y + 3, pg.codigoBarras, CodigoBarrasI25::COMPRIMENTO_MM,
                      CodigoBarrasI25::ALTURA_MM);
    // The Pix QR beside the bars, after their quiet zone and its own, left of the mechanical
    // authentication; every field of the slip stays where it was.
    if (pg.qrPix.lado > 0) {
        // Converts the QR's quiet zone from modules to millimetres with the symbol's module size,
        // LADO_MM / lado.
        const double zona = CodigoQr::ZONA_SILENCIO_MODULOS * CodigoQr::LADO_MM / pg.qrPix.lado;
        // Grid edge, then the bars with their quiet zone on both sides, then the QR's own quiet
        // zone.
        const double xQr = X0 + 2 * CodigoBarrasI25::ZONA_SILENCIO_MM + CodigoBarrasI25::COMPRIMENTO_MM + zona;
        const double yQr = y + 3;
        tela.codigoQr(xQr, yQr, pg.qrPix, CodigoQr::LADO_MM);
        // The caption spans the symbol plus both quiet zones, so it is centred under the QR.
        d.texto(QRectF(xQr - zona, yQr + CodigoQr::LADO_MM + zona, CodigoQr::LADO_MM + 2 * zona, 3.5),
                QStringLiteral("Pague com Pix"), Desenho::arial(8, true), Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

void desenhar(QPainter &p, const PaginaBoleto &pg)
{
    p.save();
    // Antialiasing is off for lines, frames and bars while text stays smoothed; save and restore
    // return the caller's painter unchanged.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    TelaPintor tela(p);
    descrever(tela, pg);
    p.restore();
}

} // namespace paginaBoleto
