#pragma once
// Locks and unlocks a screen's controls while it works.
//   mode 0: clears the input controls and enables them
//   mode 1: enables them
//   mode 2: disables them
// Input controls are edit boxes, memos, spin boxes, combo boxes, radio buttons and check boxes;
// buttons and grids are enabled and disabled too (a grid is also repainted). The window keeps
// painting between controls. Errors inside are ignored: locking never stops the work.
class QWidget;

void EstadoControles(int modo, QWidget *form);

class QStatusBar;
class QString;

// What a screen that is working says when asked to close (Esc, "&Sair", the window's close
// button): it stays open and tells so in its status bar for a few seconds, without a box that
// would hold the work up.
const QString &TextoTelaOcupada();
void AvisarTelaOcupada(QStatusBar *barra);
