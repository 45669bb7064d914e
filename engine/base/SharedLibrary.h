#pragma once
#include <string>
#include <type_traits>

namespace eng {

// SharedLibrary: a system library opened on first use instead of at program start, so what only
// some sessions need (HTTP, sound devices, online play) costs the others nothing. Opened once
// with its own symbol scope and kept until the program ends; a missing library leaves every
// symbol null and says why once on standard error.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string name) : _name(std::move(name)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Null when the library or the symbol is missing.
    void* symbol(const char* name);
    bool isLoaded() const { return _handle != nullptr; }

    template <class Fn>
    Fn* function(const char* name)
    {
        return reinterpret_cast<Fn*>(symbol(name));
    }

private:
    bool open();

    std::string _name;
    void* _handle = nullptr;
    bool _tried = false;
};

// For a forwarding definition `Own` of a library function: the library's own `name`, looked up
// once and of the same type.
template <SharedLibrary& (*Library)(), auto Own>
auto* realFunction(const char* name)
{
    static auto* real = Library().template function<std::remove_pointer_t<decltype(Own)>>(name);
    return real;
}

} // namespace eng
