#pragma once
// Settings file with the semantics the host's INI files have on Windows: sections and keys match
// without regard to case, every line the program does not change (comments, blank lines, keys it
// does not know) stays where it was, the file is Windows-1252 with CR LF line ends, and every
// write reaches the disk at once. Reads follow the same file: when another program changed it,
// the next read sees the change.
//
// Values read the way the host reads them: an integer that is not a number gives the default;
// a logical is an integer (nonzero is true) and is written "1"/"0"; a number accepts a decimal
// comma or point and is written with a comma; a date is "dd/MM/yyyy". A key whose line has an
// empty value exists and reads as an empty text (and as the default for the other kinds).
#include "base/DataHora.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Failure to write a settings file; the text is the Portuguese message shown to the user.
class ErroIni : public std::runtime_error {
public:
    explicit ErroIni(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class ArquivoIni {
public:
    // The file need not exist: it reads as empty and is created by the first write
    // (its folder is not created).
    explicit ArquivoIni(const QString &caminho);

    const QString &caminho() const { return m_caminho; }

    QString lerTexto(const QString &secao, const QString &chave, const QString &padrao = {}) const;
    int lerInteiro(const QString &secao, const QString &chave, int padrao = 0) const;
    bool lerLogico(const QString &secao, const QString &chave, bool padrao = false) const;
    double lerNumero(const QString &secao, const QString &chave, double padrao = 0.0) const;
    DataHora lerData(const QString &secao, const QString &chave, DataHora padrao = {}) const;

    // Each write rewrites the file; failure (read-only file, missing folder, full disk) throws
    // ErroIni and leaves the file as it was.
    void gravarTexto(const QString &secao, const QString &chave, const QString &valor);
    void gravarInteiro(const QString &secao, const QString &chave, qint64 valor);
    void gravarLogico(const QString &secao, const QString &chave, bool valor);
    void gravarNumero(const QString &secao, const QString &chave, double valor);
    void gravarData(const QString &secao, const QString &chave, DataHora valor); // 0 -> ""

    bool secaoExiste(const QString &secao) const;
    bool chaveExiste(const QString &secao, const QString &chave) const;
    // Names of the section's keys as written in the file, in file order.
    QStringList chaves(const QString &secao) const;
    QStringList secoes() const;
    void apagarChave(const QString &secao, const QString &chave);
    void apagarSecao(const QString &secao);

private:
    void recarregarSeMudou() const;
    int linhaSecao(const QString &secao) const;            // -1 when absent
    int linhaChave(int inicioSecao, const QString &chave) const; // -1 when absent
    int fimSecao(int inicioSecao) const;                     // index after the section's last line
    void salvar(const QStringList &linhas);

    QString m_caminho;
    mutable QStringList m_linhas;
    mutable QDateTime m_modificado;
    mutable qint64 m_tamanho = -1;
    mutable bool m_carregado = false;
};
