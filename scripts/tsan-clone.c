// Linked into every program of the ThreadSanitizer build (scripts/test-sanitizers.sh --fios), ahead
// of the sanitizer's runtime. Qt starts each child process with clone(CLONE_VM | CLONE_VFORK): the
// child runs on the parent's memory until its exec. The runtime's clone interceptor treats every
// clone as a fork and, in the child, does a forked child's bookkeeping; on shared memory that lands
// in the parent: the starting thread is left ignoring its own accesses and synchronisation for the
// rest of the run (its later locks unseen, so fields kept under a mutex look racy, and its real
// races go unreported), and the process is marked as forked while multi-threaded, so its next
// thread start ends it ("starting new threads after multi-threaded fork is not supported").
// A clone that shares the memory goes to the C library's own clone, as glibc's posix_spawn does
// (its child is never seen by the runtime either); any other clone still goes through the runtime.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <sys/types.h>

typedef int (*Clone)(int (*)(void*), void*, int, void*, ...);

int clone(int (*funcao)(void*), void* pilha, int flags, void* argumento, ...) {
    va_list resto;
    va_start(resto, argumento);
    pid_t* tidDoPai = va_arg(resto, pid_t*);
    void* tls = va_arg(resto, void*);
    pid_t* tidDoFilho = va_arg(resto, pid_t*);
    va_end(resto);
    void* origem = (flags & CLONE_VM) ? dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD) : RTLD_NEXT;
    Clone real = (Clone)dlsym(origem, "clone");
    return real(funcao, pilha, flags, argumento, tidDoPai, tls, tidDoFilho);
}
