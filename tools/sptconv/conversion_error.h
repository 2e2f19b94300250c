#pragma once
// Why an input was refused; the message is shown after "sptconv: NAME: ".

#include <stdexcept>
#include <string>

namespace sptconv {

// What would turn a refused picture into a sprite after all.
enum class Remedy { none, nearest_colours, crop_or_scale };

struct ConversionError : std::runtime_error {
    explicit ConversionError(const std::string& message) : std::runtime_error(message), reason(message) {}
    // A refusal an option lifts: the message names the option after the reason.
    ConversionError(const std::string& why, Remedy lifted_by, const std::string& option_words)
        : std::runtime_error(why + "; " + option_words), reason(why), remedy(lifted_by) {}

    std::string reason;  // the message without the options
    Remedy remedy = Remedy::none;
    int scale_hint = 0;  // a scale that makes a picture too large for the field fit, or 0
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
