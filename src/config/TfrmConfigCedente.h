/*
 * Declares the beneficiary dialog: its field widgets, the loaded accounts with their Pix keys, and
 * two flags. m_alterado records whether anything was edited since loading, and m_terminado records
 * whether salvar or sair has already finished the dialog. The logic object is held by unique_ptr,
 * and the destructor is defined out of line so ConfigCedente can stay forward-declared here.
 */
#pragma once
// "Configurar Cedente": the company's registration data printed on boletos and sent to banks.
#include "config/Cedente.h"
#include <QDialog>
#include <memory>

class ConfigCedente;
class Contexto;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmConfigCedente : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfigCedente(Contexto &ctx, QWidget *pai = nullptr);
    ~TfrmConfigCedente() override;

    DadosCedente dados() const;
    bool alterado() const { return m_alterado; }

    void reject() override;   // Esc presses "Sair"

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar(const DadosCedente &dados);
    void salvar();
    void sair();
    void terminar();

    std::unique_ptr<ConfigCedente> m_cedente;
    QLineEdit *m_cnpj;
    QLineEdit *m_razaoSocial;
    QLineEdit *m_logradouro;
    QLineEdit *m_numero;
    QLineEdit *m_complemento;
    QLineEdit *m_bairro;
    QLineEdit *m_municipio;
    QComboBox *m_uf;
    QLineEdit *m_cep;
    QTableWidget *m_chavesPix;   // the Pix key of each active account
    // The accounts are kept in table-row order; dados copies this list and replaces only the keys.
    std::vector<ChavePixConta> m_contasPix;
    QPushButton *m_salvar;
    QPushButton *m_sair;
    bool m_alterado = false;
    bool m_terminado = false;
};
