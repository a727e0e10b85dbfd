#include "plataforma/Sistema.h"
#include "plataforma/ArquivoIni.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdlib>
#include <unistd.h>

namespace {

// The local time zone named once for the process. Without TZ the C library looks at
// /etc/localtime again (a system call) on every conversion to local time, and a run converts
// the clock for every line it logs; with TZ naming that same file it reads it once. A TZ the
// user set is left as it is.
[[maybe_unused]] const bool fusoFixado = [] {
    if (!std::getenv("TZ") && ::access("/etc/localtime", R_OK) == 0)
        ::setenv("TZ", ":/etc/localtime", 0);
    return true;
}();

} // namespace

#ifndef QUITANOR_VERSAO
#define QUITANOR_VERSAO ""
#endif

RaizesSistema RaizesSistema::doAmbiente()
{
    RaizesSistema r;
    const QString etc = qEnvironmentVariable("QUITANOR_ETC");
    if (!etc.isEmpty())
        r.etc = etc;
    const QString zeziri = qEnvironmentVariable("QUITANOR_ZEZIRI");
    if (!zeziri.isEmpty())
        r.zeziri = zeziri;
    return r;
}

QString RaizesSistema::arquivoRegistro() const
{
    return QDir(etc).filePath(QStringLiteral("ORVANE/registro.ini"));
}

namespace Sistema {

std::optional<QString> lerRegistro(const RaizesSistema &raizes, const QString &chave, const QString &valor)
{
    const QString arquivo = raizes.arquivoRegistro();
    if (!QFileInfo::exists(arquivo))
        return std::nullopt;
    const ArquivoIni ini(arquivo);
    if (!ini.secaoExiste(chave))
        return std::nullopt;
    return ini.lerTexto(chave, valor);
}

QString pastaPrograma()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        throw ErroSistema(QStringLiteral("Erro ao solicitar a pasta."));
    return QDir::cleanPath(base + QStringLiteral("/ORVANE/Quitanor.exe"));
}

QString pastaTemp()
{
    return QDir::cleanPath(QDir::tempPath() + QStringLiteral("/ORVANE/quitanor.exe")) + QLatin1Char('/');
}

void criarPasta(const QString &pasta)
{
    if (QFileInfo(pasta).isDir())
        return;
    if (!QDir().mkpath(pasta))
        throw ErroSistema(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)));
}

QString naPasta(const QString &pasta, const QString &nome)
{
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta + nome;
    return pasta + u'/' + nome;
}

QString arquivoNaPasta(const QString &pasta, const QString &nome)
{
    const QString direto = naPasta(pasta, nome);
    if (QFileInfo(direto).isFile())
        return direto;
    const QDir dir(pasta);
    if (pasta.isEmpty() || !dir.exists())
        return {};
    // Name filters match without regard to case; the comparison keeps wildcards out.
    const QStringList achados = dir.entryList({nome}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &a : achados)
        if (a.compare(nome, Qt::CaseInsensitive) == 0)
            return naPasta(pasta, a);
    return {};
}

QString arquivoDoHost(const QString &pasta, const QString &nome)
{
    const QString achado = arquivoNaPasta(pasta, nome);
    return achado.isEmpty() ? naPasta(pasta, nome) : achado;
}

QString versaoPrograma()
{
    return QStringLiteral(QUITANOR_VERSAO);
}

QString md5Arquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroSistema(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&arquivo))
        throw ErroSistema(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    return QString::fromLatin1(hash.result().toHex()).toUpper();
}

} // namespace Sistema

InstanciaUnica::InstanciaUnica(const QString &nomePrograma, const QString &pasta)
{
    const QString base = pasta.isEmpty() ? QDir::tempPath() : pasta;
    m_arquivo = QDir(base).filePath(nomePrograma + QStringLiteral(".lock"));
    m_trava = std::make_unique<QLockFile>(m_arquivo);
    // Only a lock whose process is gone counts as stale, however old it is.
    m_trava->setStaleLockTime(0);
    m_obtido = m_trava->tryLock(0);
}

InstanciaUnica::~InstanciaUnica()
{
    if (m_obtido)
        m_trava->unlock();
}
