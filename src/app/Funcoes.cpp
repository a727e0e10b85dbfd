/*
 * Small helpers for the rest of the program: many delegate to Textos or Sistema, while the others
 * do their own work on CNPJ text, e-mail text, version numbers, receivables and text files.
 * VersaoArquivo packs the four version parts into two 32-bit halves, and TextoVersao unpacks them.
 * ClienteDevedor runs on the shared ctx.qryTmp query and closes it whether it ends normally or
 * through an exception. GravarArquivoTexto replaces a file in one step.
 */
#include "app/Funcoes.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "base/DataHora.h"
#include "base/Texto1252.h"
#include "base/Textos.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "plataforma/Sistema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace Funcoes {

QString ZerosEsquerda(int64_t valor, int largura)
{
    return Textos::zerosEsquerda(valor, largura);
}

QString SomenteNumeros(const QString &texto)
{
    return Textos::somenteDigitos(texto);
}

QString FormatarCNPJ(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    const QString d = Textos::inscricao(texto);
    // QString::mid past the end gives an empty piece, so a short input keeps the separators while
    // its pieces shrink.
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-'
           + d.mid(12, 2);
}

bool CNPJValido(const QString &texto)
{
    const QString formatado = FormatarCNPJ(texto);
    // A length of 18 shows that all 14 characters reached the mask; the all-zero value is refused
    // before the check-digit test.
    if (formatado.size() != 18 || formatado == QLatin1String("00.000.000/0000-00"))
        return false;
    return Textos::cnpjValido(formatado);
}

bool EmailValido(const QString &texto)
{
    return texto.contains(u'@') && texto.indexOf(u'.') >= 1 && texto.size() > 5;
}

QString SelecionarPasta(Contexto &ctx, const QString &titulo, unsigned flags, const QString &inicial)
{
    Q_UNUSED(flags);
    return ctx.interacao.selecionarPasta(titulo, inicial);
}

bool VersaoArquivo(const QString &caminho, uint32_t &mais, uint32_t &menos)
{
    const QString exe = QCoreApplication::applicationFilePath();
    // canonicalFilePath is empty for a path that does not exist, so such a path never equals the
    // running program's path.
    if (caminho.isEmpty() || exe.isEmpty()
        || QFileInfo(caminho).canonicalFilePath() != QFileInfo(exe).canonicalFilePath())
        return false;
    const QStringList partes = Sistema::versaoPrograma().split(u'.');
    if (partes.size() != 4)
        return false;
    uint32_t n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint v = partes[i].toUInt(&ok);
        // Each part must fit in 16 bits, because two parts share one 32-bit half.
        if (!ok || v > 0xFFFF)
            return false;
        n[i] = v;
    }
    mais = (n[0] << 16) | n[1];
    menos = (n[2] << 16) | n[3];
    return true;
}

QString TextoVersao(uint32_t mais, uint32_t menos)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mais >> 16).arg(mais & 0xFFFF).arg(menos >> 16).arg(menos & 0xFFFF);
}

bool ClienteDevedor(Contexto &ctx, const QString &idCliente)
{
    GravarLog(ctx, QStringLiteral("Verificando se lkcli=") + idCliente + QStringLiteral(" está devedor"));
    try {
        bool ok = false;
        // Surrounding blanks are accepted; non-numeric text throws into the catch below, so it is
        // logged and answers false.
        const qint64 id = idCliente.trimmed().toLongLong(&ok);
        if (!ok)
            throw ErroSistema(QStringLiteral("código de cliente inválido: \"%1\"").arg(idCliente));
        if (!ctx.qryTmp)
            throw ErroSistema(QStringLiteral("o banco de dados não está aberto"));
        Consulta &q = *ctx.qryTmp;
        q.limpar();
        q.adicionar(QStringLiteral("select vencimento from tabcr1 where lkcliente=:pCliente"));
        q.setInteiro(QStringLiteral("pCliente"), id);
        q.abrir();
        const QDate hoje = ctx.relogio.hoje();
        bool devedor = false;
        // Stops at the first overdue row. processEvents keeps the window responsive while a
        // customer with many rows is scanned.
        for (q.primeiro(); !q.fim(); q.proximo()) {
            const DataHora venc = q.campo(QStringLiteral("vencimento")).paraDataHora();
            // A receivable without a due date is not overdue.
            if (!venc.ehZero()) {
                const int dia = venc.diaDaSemana();
                const int tolerancia = dia == 1 ? 4 : dia == 7 ? 3 : 1;
                // The receivable is overdue when today is more than the tolerance past the due
                // date. Due on a Sunday the 1st (tolerance 4), it is overdue from the 6th; due on
                // a Wednesday the 3rd (tolerance 1), it is overdue from the 5th.
                if (hoje.addDays(-tolerancia) > venc.paraData()) {
                    devedor = true;
                    break;
                }
            }
            QCoreApplication::processEvents();
        }
        q.fechar();
        return devedor;
    } catch (const std::exception &e) {
        // The query is closed on the error path too, so the next user of qryTmp finds it closed.
        if (ctx.qryTmp)
            ctx.qryTmp->fechar();
        GravarLogErro(ctx, QStringLiteral("Erro na função ClienteDevedor: ") + Textos::aparar(TextoDoErro(e)));
        return false;
    }
}

QString NaPasta(const QString &pasta, const QString &nome)
{
    return Sistema::naPasta(pasta, nome);
}

QString ArquivoNaPasta(const QString &pasta, const QString &nome)
{
    return Sistema::arquivoNaPasta(pasta, nome);
}

void GravarArquivoTexto(const QString &caminho, const QStringList &linhas)
{
    QByteArray bytes;
    for (const QString &l : linhas) {
        // Every line, the last included, ends with CR LF; an empty list writes an empty file.
        bytes.append(Texto1252::codificar(l));
        bytes.append("\r\n");
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErroSistema(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

} // namespace Funcoes
