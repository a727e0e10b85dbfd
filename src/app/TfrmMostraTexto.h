#pragma once
// A text window: the caller sets the caption, fills the memo and shows it modally. "&Salvar"
// saves the lines as a text file named after the caption by default.
#include <QDialog>
#include <QStringList>

class Contexto;
class QPlainTextEdit;
class QPushButton;

class TfrmMostraTexto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMostraTexto(Contexto &ctx, QWidget *pai = nullptr);

    void definirLinhas(const QStringList &linhas);
    QStringList linhas() const;

    QPlainTextEdit *mmTexto;
    QPushButton *btnFechar;
    QPushButton *btnSalvar;

private:
    void btnSalvarClick();

    Contexto &m_ctx;
};

// Shows the lines in the text window with the caption (the return run shows ErrosExecucao
// this way, caption "Erros").
void MostrarTexto(Contexto &ctx, const QString &titulo, const QStringList &linhas, QWidget *pai = nullptr);

// The work of "&Salvar": asks for the file (title "Salvar", text files, proposing `nomeProposto`)
// and writes the lines. False when the user cancelled or the file could not be written (told).
bool SalvarLinhasComo(Contexto &ctx, const QString &nomeProposto, const QStringList &linhas);
