#pragma once
// Why the page will not take a file in or out, in the page's words: the
// file's name and sptconv's reason, without the converter's options.

#include <stdexcept>
#include <string>

#include "tools/sptconv/conversion_error.h"

namespace web {

struct Refusal : std::runtime_error {
    Refusal(const std::string& message, bool nearest) : std::runtime_error(message), nearest_helps(nearest) {}
    bool nearest_helps;  // the page's choice of the nearest of the 16 colours would take the picture
};

// Runs one step; sptconv's refusal becomes the page's, under the name of
// the file at fault (sptconv::concerning keeps the options).
template <class Step>
auto as_refusal(const std::string& name, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const sptconv::ConversionError& error) {
        throw Refusal(name + ": " + error.reason + ".", error.remedy == sptconv::Remedy::nearest_colours);
    }
}

}  // namespace web
