// A library with a thread-local variable, opened with dlopen: the dynamic linker gives each
// thread that reaches the variable a block of its own from malloc, as it does for the sound,
// voice and Qt plug-in libraries the program opens.
namespace {

thread_local int t_counter = 0;

}  // namespace

extern "C" int* fb24_tls_counter() { return &t_counter; }
