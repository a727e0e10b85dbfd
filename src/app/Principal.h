#pragma once
// The work behind the main screen's buttons: ChamaForm (the choice of the bank account before a
// work screen), the access checks of the buttons, the version key. The screen passes how its
// controls are locked and unlocked (EstadoControles on itself) and the widget dialogs go over.
#include <QString>
#include <functional>

class Contexto;
struct Tela;
class QWidget;

class Principal {
public:
    // `estado(modo)`: EstadoControles on the main screen (1 unlock, 2 lock).
    Principal(Contexto &ctx, QWidget *janela, std::function<void(int)> estado);

    // Makes sure exactly one active bank account is chosen and shows the screen over it;
    // qryBancos stays on that account while the screen shows. False when the accounts could
    // not be read: the program must end (the user was told).
    bool ChamaForm(const Tela &tela);

    bool gerarRemessa();
    bool processarRetorno();
    bool listagem();
    void enviarBoletos();
    void configuracoes();
    // F10.
    void mostrarVersao();
    // The main screen is closing.
    void encerrando();

private:
    Contexto &m_ctx;
    QWidget *m_janela;
    std::function<void(int)> m_estado;
};
