#pragma once

class QLineEdit;

namespace zov::platform {

// The box shows in capitals what is typed or pasted into it, the cursor where it was: a cell whose
// field is kept in capitals shows, while it is typed, the text that will be stored.
void MaiusculasAoDigitar(QLineEdit& caixa);

} // namespace zov::platform
