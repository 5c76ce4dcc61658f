#pragma once

namespace zov::shell {

// Gives the core services their windows: the database hooks' warnings, questions and error box,
// the audit log's failures and the schema builder's failures all reach the program's shared error
// box (DBox) or a message box. The core itself shows no window; without these hooks it logs.
void InstalaGanchosJanelas();

} // namespace zov::shell
