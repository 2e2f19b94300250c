#pragma once
// Why an input was refused; the message is shown after "sptconv: NAME: ".

#include <stdexcept>
#include <string>

namespace sptconv {

struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs one step; a refusal is reported under the name of the file at fault
// ("NAME: " before the message).
template <class Step>
auto concerning(const std::string& name, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const ConversionError& error) {
        throw ConversionError(name + ": " + error.what());
    }
}

}  // namespace sptconv
