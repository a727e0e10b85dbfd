#pragma once
// Driving modal screens in tests: a screen shown with exec() blocks the test, so what the user
// does on it is queued before and runs as soon as the screen is up.
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

// Runs `acao` once on the modal dialog of type T as soon as one shows; sets *visto.
template <class T>
void quandoAbrir(std::function<void(T &)> acao, bool *visto)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao, visto] {
        auto *tela = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!tela || !tela->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        *visto = true;
        acao(*tela);
    });
    timer->start();
}
