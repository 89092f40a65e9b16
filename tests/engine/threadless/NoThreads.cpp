#include <pthread.h>

#include <cerrno>

// This program cannot start a thread, as a build without threads cannot: every library it links
// that asks for one is refused the way the system refuses when it has none to give.
extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) noexcept {
    return EAGAIN;
}
