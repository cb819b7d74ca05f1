#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Zandrix {

/// The unqualified class name of T ("CoroutineRunner" for Zandrix::CoroutineRunner), used to
/// name objects made on demand.
template <class T>
std::string TypeName() {
    const char* mangled = typeid(T).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces, but not the "::" inside template arguments.
    const size_t args = name.find('<');
    const size_t colon = name.rfind("::", args);
    if (colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

}  // namespace Zandrix
