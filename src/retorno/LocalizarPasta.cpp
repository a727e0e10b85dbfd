/*
 * Finds the first folder, depth first, that directly holds a matching return file. LocalizarPasta
 * upper-cases the inputs and gives the extension a leading dot; Busca keeps them with the set of
 * folders already read, and procurar walks one folder, recursing into subfolders as it meets them.
 */
#include "retorno/LocalizarPasta.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace {

struct Busca {
    QString parte;
    QString extensao;
    QString excluido;
    bool recursivo;
    // A reference to the caller's function, valid because Busca lives only inside LocalizarPasta.
    const std::function<void()> &processarEventos;
    QSet<QString> visitadas;   // canonical paths: a folder reached twice (bind mounts) is read once

    QString procurar(const QString &pasta)
    {
        // A path that does not exist has no canonical form, so it is not recorded, and the
        // iterator below yields nothing for it.
        const QString canonica = QFileInfo(pasta).canonicalFilePath();
        if (!canonica.isEmpty()) {
            if (visitadas.contains(canonica))
                return {};
            visitadas.insert(canonica);
        }
        QString base = pasta;
        // Example: "/dados//" becomes "/dados", while "/" stays "/".
        while (base.size() > 1 && (base.endsWith(u'/') || base.endsWith(u'\\')))
            base.chop(1);
        // In the order the file system gives them.
        QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString nome = info.fileName();
            if (processarEventos)
                processarEventos();
            const QString maiusculo = nome.toUpper();
            // The entry's name is looked up inside excluido: with excluido "/HOME/U/.LOCAL/SHARE",
            // a folder named "SHARE" is passed over.
            if (!excluido.isEmpty() && excluido.contains(maiusculo))
                continue;
            if (maiusculo.contains(QStringLiteral("$RECYCLE.BIN")))
                continue;
            if (info.isDir()) {
                if (!recursivo || info.isSymLink())
                    continue;
                // At the root this avoids composing "//name".
                const QString sub = (base == QStringLiteral("/") ? QString() : base) + u'/' + nome;
                // The first match found deeper ends the whole search.
                const QString achada = procurar(sub);
                if (!achada.isEmpty())
                    return achada;
                continue;
            }
            const qsizetype ponto = nome.lastIndexOf(u'.');
            // Example: "CN0101.ret" gives ".RET"; a name without a dot has no extension and never
            // matches.
            const QString ext = ponto < 0 ? QString() : nome.mid(ponto).toUpper();
            if (maiusculo.contains(parte) && ext == extensao)
                return pasta;
        }
        return {};
    }
};

} // namespace

QString LocalizarPasta(const QString &parte, const QString &extensao, const QString &inicio, const QString &excluido,
                       bool recursivo, const std::function<void()> &processarEventos)
{
    QString ext = extensao.toUpper();
    // Example: "ret" becomes ".RET", matching the form built for each entry.
    if (!ext.startsWith(u'.'))
        ext.prepend(u'.');
    Busca busca{parte.toUpper(), ext, excluido.toUpper(), recursivo, processarEventos, {}};
    return busca.procurar(inicio);
}
