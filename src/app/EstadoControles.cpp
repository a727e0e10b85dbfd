/*
 * Sets every control of a form to one of three states: cleared and enabled, enabled, or disabled.
 * EstadoControles first copies all descendant widgets into guarded pointers. It keeps only the
 * ones controlado accepts, empties them through limpar in mode 0, and sets their enabled flag,
 * letting non-user events run after each one. TextoTelaOcupada and AvisarTelaOcupada supply the
 * busy notice that a working screen shows in its status bar.
 */
#include "app/EstadoControles.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QString>
#include <QTextEdit>

namespace {
// Empties one widget according to the first of the listed types it casts to. Spin boxes go to 0,
// which Qt clamps to the minimum when 0 is out of range. Push buttons and item views match no
// branch and keep their content.
void limpar(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->clear();
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        m->clear();
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->clear();
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        s->setValue(0);
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
        d->setValue(0);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // Index -1 leaves no item selected, but an editable combo would still show its typed text,
        // hence the second call.
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
        // An exclusive group keeps one button checked unless exclusivity is lifted for a moment.
        const bool auto_ = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(auto_);
    } else if (auto *k = qobject_cast<QCheckBox *>(w)) {
        k->setChecked(false);
    }
}

// Picks the widgets EstadoControles touches: text, spin, combo, button and item-view widgets.
// Labels, frames and containers fail every cast and are never enabled or disabled.
bool controlado(QWidget *w)
{
    // The line edit inside a combo or spin box follows its owner.
    if (qobject_cast<QLineEdit *>(w) && (qobject_cast<QComboBox *>(w->parentWidget())
                                         || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
        return false;
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
           || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
           || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w);
}
}

void EstadoControles(int modo, QWidget *form)
{
    if (!form)
        return;
    try {
        // Guarded: a control may go away while events run between two others.
        QList<QPointer<QWidget>> filhos;
        // findChildren is recursive, so controls inside nested panels and group boxes are
        // included.
        for (QWidget *w : form->findChildren<QWidget *>())
            filhos.append(w);
        for (const QPointer<QWidget> &vivo : std::as_const(filhos)) {
            QWidget *w = vivo.data();
            if (!w || !controlado(w))
                continue;
            // Mode 0 clears and then enables, mode 1 only enables, and mode 2 only disables. Any
            // other value acts like 1, since only 2 turns setEnabled off.
            if (modo == 0)
                limpar(w);
            w->setEnabled(modo != 2);
            // The viewport is repainted explicitly so that the grid's enabled or disabled look
            // shows at once.
            if (auto *grade = qobject_cast<QAbstractItemView *>(w))
                grade->viewport()->update();
            // Keep the window painting; clicks wait until the screen is in its new state.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } catch (...) {
    }
}

const QString &TextoTelaOcupada()
{
    // Built once on the first call; the returned reference stays valid for the whole run.
    static const QString texto = QStringLiteral("Aguarde o término do processamento para fechar esta tela.");
    return texto;
}

void AvisarTelaOcupada(QStatusBar *barra)
{
    // A null bar shows nothing; the message clears itself after 5000 ms.
    if (barra)
        barra->showMessage(TextoTelaOcupada(), 5000);
}
