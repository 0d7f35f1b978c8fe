/*
 * Loads a library with dlopen at construction and resolves its functions with dlsym on behalf of
 * bind, reporting failures unless it is quiet.
 */
#include "platform/sharedlibrary.h"

#include <dlfcn.h>

#include <cstdio>

SharedLibrary::SharedLibrary(const char* soname, IfMissing ifMissing)
    : m_soname(soname),
      m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)),
      m_quiet(ifMissing == IfMissing::Quiet) {
    if (m_handle == nullptr && !m_quiet)
        std::fprintf(stderr, "FB24: %s を開けません: %s\n", soname, dlerror());
}

void* SharedLibrary::symbol(const char* name) {
    // No message here, since the constructor has already dealt with reporting.
    if (m_handle == nullptr) return nullptr;
    dlerror();
    void* address = dlsym(m_handle, name);
    if (address == nullptr && !m_quiet)
        std::fprintf(stderr, "FB24: %s に %s がありません\n", m_soname.c_str(), name);
    return address;
}
