// A process that ends with a thread-local block of a dlopen'ed library at offset 16 of a page,
// the place where the AddressSanitizer of GCC 12 (and LLVM up to 16) takes the two words before
// the block for a header of glibc 2.19 and reads a block address and size from them. At the
// exit, LeakSanitizer's tracer then scans that made-up range and dies of signal 11, though
// nothing leaked: a run of the sanitizer suite fails at random, about once in a hundred
// starts of the program. The suite's options must keep the tracer from it (exit status 0).
// usage: dynamic-tls-at-exit MODULE; 77 when the block could not be put at that offset.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "dynamic-tls-at-exit: %s\n", dlerror());
        return 2;
    }
    using Counter = int* (*)();
    const auto counter = reinterpret_cast<Counter>(dlsym(module, "fb24_tls_counter"));
    if (counter == nullptr) return 2;
    // The allocator hands out small blocks one after another: stop right before offset 16 of
    // a page, so that the dynamic linker's block for this thread, made at the first reach of
    // the variable, lands there. The blocks are kept until then, so none is handed out again.
    std::vector<void*> kept;
    kept.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        void* p = std::malloc(4);
        kept.push_back(p);
        if ((reinterpret_cast<std::uintptr_t>(p) & 4095) == 4096 - 16) break;
    }
    int* value = counter();
    ++*value;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(value);
    for (void* p : kept) std::free(p);
    std::printf("thread-local block at %#lx\n", static_cast<unsigned long>(at));
    return (at & 4095) == 16 ? 0 : 77;
}
