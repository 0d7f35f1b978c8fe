#pragma once
// A shared library opened by name at its first use instead of at exec. The sound, voice and
// barcode libraries bring some fifty more with them (PulseAudio, JACK, GLib, the decoders),
// none of which the board needs for its first paint; opened when a sound or a voice is first
// wanted, the dynamic linker loads them then.
//   SharedLibrary mixer("libSDL2_mixer-2.0.so.0");
//   decltype(&Mix_Init) init = nullptr;
//   if (mixer.bind("Mix_Init", init)) init(0);
// A table of a library's functions is bound once, at its first use, by boundOnce.
// A library that cannot be opened, or lacks a function asked for, is said once on standard
// error; what needs it then behaves as when the device or voice is not there.
#include <optional>
#include <string>

class SharedLibrary final {
public:
    // Quiet: a library the program can do without says nothing when it is missing.
    enum class IfMissing { Say, Quiet };

    // Opened at once, with its functions bound now (so a missing one is found here and not
    // at its first call), and never closed: sound libraries keep threads and exit handlers.
    explicit SharedLibrary(const char* soname, IfMissing ifMissing = IfMissing::Say);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return m_handle != nullptr; }

    // Sets function to the library's function of that name; false (function null) when the
    // library is not open or has none.
    template <class Function>
    bool bind(const char* name, Function& function) {
        void* address = symbol(name);
        function = reinterpret_cast<Function>(address);
        return address != nullptr;
    }

private:
    void* symbol(const char* name);

    std::string m_soname;
    void* m_handle = nullptr;
    bool m_quiet = false;
};

// The table of functions that bindAll(Calls&) fills, bound at the first call and kept for the
// process; null, at that call and every later one, when bindAll returns false. One table for
// each Calls type and bindAll (each lambda is a type of its own).
template <class Calls, class BindAll>
const Calls* boundOnce(BindAll bindAll) {
    static const std::optional<Calls> calls = [&]() -> std::optional<Calls> {
        Calls c;
        if (!bindAll(c)) return std::nullopt;
        return c;
    }();
    return calls ? &*calls : nullptr;
}
